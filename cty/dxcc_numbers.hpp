// The DXCC entity numbers of the country file's CSV form (cty.csv), which
// the CT form lacks. Each line is
//
//   EA8,Canary Islands,29,AF,33,36,28.32,-15.85,0.0,EA8 EE8 ...;
//
// and only its first and third fields are read: the primary prefix (with
// the '*' of the WAE list) and the number. A line may be very long (the USA
// lists thousands of calls); only its first bytes are kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cty/country_file.hpp"
#include "cty/read_fault.hpp"

namespace cty {

struct DxccNumber {
    std::string primaryPrefix;  // as in the file, '*' included
    int dxcc = 0;
};

struct DxccNumbersRead {
    bool ok = false;
    std::vector<DxccNumber> numbers;
    std::size_t line = 0;
    std::string error;  // "line 3: ..."
};

class DxccNumberReader {
public:
    void feed(std::string_view bytes);
    DxccNumbersRead finish();
    // A damage is found: the rest of the file changes nothing.
    bool failed() const { return fault_.failed; }

private:
    void takeLine();
    void fail(const std::string& why) { fault_.atLine(lineNumber_, why); }
    void endLine();

    static constexpr std::size_t keptBytes = 256;
    std::string head_;  // the first keptBytes of the line being read
    bool lineStarted_ = false;
    std::size_t lineNumber_ = 0;
    std::size_t bytes_ = 0;
    std::vector<DxccNumber> numbers_;
    ReadFault fault_;
};

DxccNumbersRead readDxccNumbers(std::string_view bytes);

// Gives each entity of file the number listed for its primary prefix (and
// the same WAE mark); the count of entities that got one.
std::size_t applyDxccNumbers(CountryFile& file, const std::vector<DxccNumber>& numbers);

}  // namespace cty
