// The reader of the country file in its CT form (cty.dat): bytes in, a
// CountryFile or the first damaged line out. It never throws and holds at
// most one line of the input at a time.
//
// The form: an entity is a header line of eight fields, each ended by ':'
//
//   Canary Islands:  33:  36:  AF:   28.32:    15.85:     0.0:  EA8:
//
// (name, CQ zone, ITU zone, continent, latitude north positive, longitude
// WEST positive, hours to add to local time for UTC, primary prefix with a
// leading '*' for an entity of the WAE list only), then indented lines of
// prefixes separated by ',' and ended by ';'. "=CALL" is one whole call;
// a prefix or call may carry (CQ zone), [ITU zone], <lat/lon>, {continent}
// and ~UTC offset~ of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cty/country_file.hpp"
#include "cty/read_fault.hpp"

namespace cty {

struct CountryFileRead {
    bool ok = false;
    CountryFile file;
    std::size_t line = 0;  // of the damage, 1-based; 0 for the file as a whole
    std::string error;     // "line 12: ...", or why the file as a whole is refused
};

class CountryFileReader {
public:
    // Bytes in pieces of any size, in order. After a damaged line the rest
    // is only counted.
    void feed(std::string_view bytes);
    // The end of the file: the file, or the first damage.
    CountryFileRead finish();
    // A damage is found: the rest of the file changes nothing.
    bool failed() const { return fault_.failed; }

private:
    void takeLine(std::string_view line);
    void takeHeader(std::string_view line);
    void takePrefixes(std::string_view line);
    void takeAlias(std::string_view token);
    void fail(const std::string& why) { fault_.atLine(lineNumber_, why); }
    void endLine();

    CountryFile file_;
    std::string line_;          // the line being gathered
    bool lineTooLong_ = false;  // the gathered line passed maxLineBytes
    std::size_t lineNumber_ = 0;
    std::size_t bytes_ = 0;
    bool listOpen_ = false;        // the last entity's prefixes are not yet ended by ';'
    std::size_t aliases_ = 0;      // in the whole file
    std::size_t listAliases_ = 0;  // of the last entity
    ReadFault fault_;
};

// The whole file at once.
CountryFileRead readCountryFile(std::string_view bytes);

}  // namespace cty
