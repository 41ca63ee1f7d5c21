// A REG1TEST (EDI) contest log read into its header fields and QSO records.
// The log is bytes, not text: every field is a view into the caller's
// buffer, so that a rewrite can change some fields and keep every other byte.
// A QSO record is a few numbers (where its line lies, and why it was
// refused), so that a log of millions of lines needs little memory beyond
// its own bytes; its fields are split from the line when asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logs {

// The fields of a QSO record line, in their order.
enum EdiField : std::size_t {
    ediDate,
    ediTime,
    ediCall,
    ediMode,
    ediSentRst,
    ediSentNumber,
    ediReceivedRst,
    ediReceivedNumber,
    ediReceivedExchange,
    ediReceivedWwl,
    ediQsoPoints,
    ediNewExchange,
    ediNewWwl,
    ediNewDxcc,
    ediDuplicate,
    ediFieldCount
};

// The most a count or points field holds: nine digits, as the logs' own
// readers take them.
inline constexpr long maxEdiNumber = 999'999'999;

// Why a QSO line was refused.
enum class EdiLineFault : std::uint8_t { none, fieldCount, date, time, call, points };

struct EdiHeaderLine {
    std::size_t lineNumber = 0;
    std::string_view keyword;
    std::string_view value;  // up to the line end, without trailing blanks
};

struct EdiRecord {
    std::uint32_t lineNumber = 0;
    std::uint32_t offset = 0;  // of the line in the log's bytes
    std::uint32_t length = 0;  // of the line, without its end and trailing blanks
    EdiLineFault fault = EdiLineFault::none;
    bool wellFormed() const { return fault == EdiLineFault::none; }
};

struct EdiProblem {
    std::size_t lineNumber = 0;  // 0: the log as a whole
    std::string text;
};

struct EdiLog {
    std::string_view bytes;  // what was read; records point into it
    std::vector<EdiHeaderLine> header;
    std::vector<EdiRecord> records;
    bool hasRecordsSection = false;
    std::size_t recordsLineNumber = 0;
    long declaredRecords = -1;         // N of [QSORecords;N]; -1 when unreadable
    std::vector<EdiProblem> problems;  // malformed header lines, wrong counts
    std::vector<EdiProblem> notes;     // what was taken though not in the form (skipped lines, a misspelt name)
};

// The fields of a QSO line: up to 15 before a 16th, and how many there were.
// A 16th field that is empty (a trailing ';', as several writers end their
// lines) is taken as no field.
struct EdiFields {
    std::array<std::string_view, ediFieldCount> fields{};
    std::size_t count = 0;
};
EdiFields splitRecord(std::string_view line);

// Reads a whole log. Lines end in LF, CR LF or CR alone; a UTF-8 byte-order
// mark and lines above the identifier (mail headers) are skipped. Anything
// may be in the lines. Never fails: what cannot be read is told in problems
// or in a record's fault, and the rest is still read.
EdiLog readEdi(std::string_view bytes);

// A record's line (without its end and trailing blanks), and its fields.
std::string_view recordLine(const EdiLog& log, const EdiRecord& record);
inline EdiFields recordFields(const EdiLog& log, const EdiRecord& record) {
    return splitRecord(recordLine(log, record));
}

// Why the record was refused, as a message; empty when it was not.
std::string recordFault(const EdiLog& log, const EdiRecord& record);

// The first header line with this keyword (compared without case), or null.
const EdiHeaderLine* findHeader(const EdiLog& log, std::string_view keyword);

// The semicolon-separated parts of a header value.
std::vector<std::string_view> splitValue(std::string_view value);

// A field of digits only, at most nine of them: its value, or -1.
long ediNumber(std::string_view text);

}  // namespace logs
