// The REG1TEST (EDI) reader, the contest scoring and the rewrite over any
// bytes: the reader never fails, every field it gives is a view into the
// log, line numbers only grow, and the rewrite of a log gives it back with
// at most the claimed figures changed, line for line; what it writes reads
// back agreeing. Inputs that begin with "\0EDI" are recipes for large logs
// (edi_log_generator.hpp); tests/fuzz/edi.dict holds the format's words.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logs/contest_scoring.hpp"
#include "logs/edi_log.hpp"
#include "logs/edi_rewrite.hpp"
#include "tests/fuzz/edi_log_generator.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

bool inside(std::string_view part, std::string_view whole) {
    if (part.empty()) return true;
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Raw bytes, or a recipe that expands to a whole log of many QSOs.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (fuzz::isEdiRecipe(bytes)) bytes = fuzz::generateEdiLog(data, size);
    const logs::EdiLog log = logs::readEdi(bytes);
    std::size_t lastLine = 0;
    for (const logs::EdiHeaderLine& line : log.header) {
        fuzz::expect(inside(line.keyword, bytes) && inside(line.value, bytes), "a header field outside the log");
        fuzz::expect(line.lineNumber > lastLine, "header line numbers out of order");
        lastLine = line.lineNumber;
        (void)logs::splitValue(line.value);
    }
    lastLine = 0;
    for (const logs::EdiRecord& record : log.records) {
        for (std::string_view field : logs::recordFields(log, record).fields) {
            fuzz::expect(inside(field, bytes), "a record field outside the log");
        }
        fuzz::expect(record.lineNumber > lastLine, "record line numbers out of order");
        fuzz::expect(record.wellFormed() || !logs::recordFault(log, record).empty(),
                     "a refused record without a reason");
        lastLine = record.lineNumber;
    }
    (void)logs::findHeader(log, "PWWLo");

    const logs::EdiScore score = logs::scoreEdi(log);
    (void)logs::claimsAgree(log, score);
    const std::string rewritten = logs::rewriteEdi(bytes, log, score);
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    fuzz::expect(lines(rewritten) == lines(bytes), "the rewrite changed the number of lines");
    // What a rewrite writes reads back agreeing: a second rewrite changes nothing.
    const logs::EdiLog again = logs::readEdi(rewritten);
    const logs::EdiScore rescored = logs::scoreEdi(again);
    fuzz::expect(again.records.size() == log.records.size(), "the rewrite changed the QSO lines");
    fuzz::expect(!score.ownLocatorValid || score.beyondFormat || rescored.differingRows == 0,
                 "a rewritten QSO reads back differing");
    fuzz::expect(logs::rewriteEdi(rewritten, again, rescored) == rewritten, "a second rewrite changed the log");
    return 0;
}
