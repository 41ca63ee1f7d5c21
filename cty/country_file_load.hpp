// The country file from disk: which file, and reading it with the DXCC
// numbers of the cty.csv beside it. The only part of cty/ that touches the
// file system; the file is opened read-only and must be a regular file.
#pragma once

#include <string>
#include <string_view>

#include "cty/country_file.hpp"

namespace cty {

// Where Debian's hamradio-files package puts the file.
inline constexpr std::string_view debianCountryFile = "/usr/share/hamradio-files/cty.dat";
// The environment variable that names another file.
inline constexpr std::string_view countryFileVariable = "RBP_CTY";

struct CountryFileChoice {
    std::string path;
    std::string origin;  // "--cty", "RBP_CTY" or "the default": said in a message
};

// The file named on the command line (not empty), else the one of the
// environment variable (pass its value, nullptr or empty when unset), else
// Debian's.
CountryFileChoice chooseCountryFile(std::string_view commandLinePath, const char* environmentPath);

struct LoadedCountryFile {
    bool ok = false;
    CountryFile file;
    std::string path;
    std::string error;      // names the file, and the line of a damage
    bool numbered = false;  // a cty.csv beside it gave the DXCC numbers
};

// Reads the chosen file and, when a cty.csv lies in the same folder, the
// DXCC numbers from it. A file that cannot be opened names the other ways
// to give one.
LoadedCountryFile loadCountryFile(const CountryFileChoice& choice);

}  // namespace cty
