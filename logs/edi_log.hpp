// A REG1TEST (EDI) contest log read into its header fields and QSO records.
// The log is bytes, not text: every field is a view into the caller's
// buffer, so that a rewrite can change some fields and keep every other byte.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace logs {

// The fields of a QSO record line, in their order.
enum EdiField : std::size_t {
    ediDate, ediTime, ediCall, ediMode, ediSentRst, ediSentNumber, ediReceivedRst, ediReceivedNumber,
    ediReceivedExchange, ediReceivedWwl, ediQsoPoints, ediNewExchange, ediNewWwl, ediNewDxcc, ediDuplicate,
    ediFieldCount
};

struct EdiHeaderLine {
    std::size_t lineNumber = 0;
    std::string_view keyword;
    std::string_view value;  // up to the line end, without a CR
};

struct EdiRecord {
    std::size_t lineNumber = 0;
    bool wellFormed = false;
    std::string fault;  // why the line was refused, when it was
    std::array<std::string_view, ediFieldCount> fields{};  // all empty when the count was wrong
};

struct EdiProblem {
    std::size_t lineNumber = 0;  // 0: the log as a whole
    std::string text;
};

struct EdiLog {
    std::vector<EdiHeaderLine> header;
    std::vector<EdiRecord> records;
    bool hasRecordsSection = false;
    std::size_t recordsLineNumber = 0;
    long declaredRecords = -1;  // N of [QSORecords;N]; -1 when unreadable
    std::vector<EdiProblem> problems;  // malformed header lines, wrong counts
};

// Reads a whole log. Lines end in LF or CR LF; anything may be in them.
// Never fails: what cannot be read is told in problems or in a record's
// fault, and the rest is still read.
EdiLog readEdi(std::string_view bytes);

// The first header line with this keyword (compared without case), or null.
const EdiHeaderLine* findHeader(const EdiLog& log, std::string_view keyword);

// The semicolon-separated parts of a header value.
std::vector<std::string_view> splitValue(std::string_view value);

}  // namespace logs
