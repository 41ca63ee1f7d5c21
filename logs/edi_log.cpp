/*
 * Reads the text of a contest log in one forward pass and gives access to its lines and fields.
 * readEdi drives a LineCursor through a small state machine: it looks for the identifier, collects
 * header lines, passes over remarks, then stores a record for each QSO line. A record holds only
 * its line number, offset, length and first fault; its fields are split again from the text
 * whenever they are needed, so that text must stay in place. Faults do not stop the reading but
 * are collected as problems, while oddities that were read anyway become notes.
 */
#include "logs/edi_log.hpp"

#include <algorithm>
#include <limits>

#include "logs/log_text.hpp"
#include "text/digits.hpp"

namespace logs {

namespace {

// The state only moves forward: start to header, then to records directly or through remarks, then
// to after. Nothing leads back to the header.
enum class Section { start, header, remarks, records, after };

// A log with more faulty lines than this has them counted, not each listed:
// a hostile log of millions of bad header lines must not fill the memory
// with messages.
constexpr std::size_t maxListedProblems = 1000;

// At least one and at most `most` digits.
bool isDigits(std::string_view text, std::size_t most) { return text.size() <= most && text::isDigits(text); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view withoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

// "[Name;...]" or "[Name]": the name, compared without case.
bool isSection(std::string_view line, std::string_view name) {
    // The two extra characters are '[' and the one after the name, so the index used for that one
    // is in range. Testing it refuses a longer name such as [REG1TEST2].
    if (line.size() < name.size() + 2 || line[0] != '[') return false;
    if (!equalNoCase(line.substr(1, name.size()), name)) return false;
    const char after = line[name.size() + 1];
    return after == ']' || after == ';';
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The edit distance of two short texts, letters compared without case.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Levenshtein distance held in a single row. Longer texts return 16 without being compared,
    // which is far above the limit of 2 its caller applies and also keeps the fixed array from
    // being overrun.
    constexpr std::size_t most = 16;
    if (a.size() > most || b.size() > most) return most;
    // After round i, row[j] is the distance between the first i letters of a and the first j of b.
    // Before the first round that is j, since all j letters have to be inserted.
    std::array<std::size_t, most + 1> row{};
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, because the next column needs it as
            // its diagonal.
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (upper(a[i - 1]) == upper(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "[REGITEST;1]", "[REG1TST;1]": a bracketed name a slip of the keyboard
// away from the identifier.
bool isMisspeltIdentifier(std::string_view line) {
    // The ']' is required here so that the search below finds an end for the name.
    if (line.size() < 3 || line[0] != '[' || line.find(']') == std::string_view::npos) return false;
    const std::size_t end = line.find_first_of(";]");
    const std::string_view name = line.substr(1, end - 1);
    // Two slips are allowed: [REG1TEST 1] has two characters too many and passes, [REGTXT;1] is
    // three edits away and does not.
    return !name.empty() && editDistance(name, "REG1TEST") <= 2;
}

// A line that belongs to a log rather than to a mail around it: a known
// section, or Keyword=value with a keyword of letters and digits. (A mail's
// "[SPAM] ..." subject is not a section.)
bool looksLikeLogLine(std::string_view line) {
    if (line.empty()) return false;
    // Other bracketed lines do not count, so they are skipped like mail text while the identifier
    // is being looked for.
    if (line[0] == '[') return isSection(line, "Remarks") || isSection(line, "QSORecords");
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    for (const char c : line.substr(0, equals)) {
        // A colon, blank or hyphen before the '=' rules the line out: "Subject: a=b" is mail,
        // "PCall=X" is a log line.
        const bool alphanumeric = (c >= '0' && c <= '9') || (upper(c) >= 'A' && upper(c) <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

// Past the limit only the counter grows; readEdi turns it into one closing message.
void addProblem(EdiLog& log, std::size_t& unlisted, std::size_t lineNumber, std::string text) {
    if (log.problems.size() >= maxListedProblems) {
        ++unlisted;
        return;
    }
    log.problems.push_back({lineNumber, std::move(text)});
}

// Returns the first fault only. The field count comes first, since the other fields have a known
// meaning only when there are 15.
EdiLineFault faultOf(const EdiFields& split) {
    const auto& fields = split.fields;
    if (split.count != ediFieldCount) return EdiLineFault::fieldCount;
    // isDigits sets just an upper limit, so the exact length is tested as well. Only the shape is
    // checked: 991399 passes as a date.
    if (!isDigits(fields[ediDate], 6) || fields[ediDate].size() != 6) return EdiLineFault::date;
    if (!isDigits(fields[ediTime], 4) || fields[ediTime].size() != 4) return EdiLineFault::time;
    if (fields[ediCall].empty()) return EdiLineFault::call;
    // Empty points are allowed. The limit of nine digits is the one ediNumber has, so points of a
    // well-formed record can be converted.
    if (!fields[ediQsoPoints].empty() && !isDigits(fields[ediQsoPoints], 9)) return EdiLineFault::points;
    return EdiLineFault::none;
}

// The lines of the log, each without its end: LF, CR LF or a CR alone.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}
    bool next(std::string_view& line, std::size_t& offset) {
        // A line end at the very end of the text opens no further empty line. For "a", CR LF, "b"
        // the lines are "a" at offset 0 and "b" at offset 3.
        if (position_ >= bytes_.size()) return false;
        offset = position_;
        std::size_t end = position_;
        while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') ++end;
        line = bytes_.substr(position_, end - position_);
        if (end < bytes_.size()) {
            const bool carriageReturn = bytes_[end] == '\r';
            ++end;
            if (carriageReturn && end < bytes_.size() && bytes_[end] == '\n') ++end;
        }
        position_ = end;
        return true;
    }
    // Only the position moves; a caller that counts lines has to reset its own counter.
    void rewind(std::size_t offset) { position_ = offset; }
    std::size_t position() const { return position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// An upper bound of the lines that are left, so that the records are held
// in one block of the size they need.
std::size_t linesLeft(std::string_view bytes, std::size_t from) {
    const std::string_view rest = bytes.substr(from);
    const auto lineFeeds = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n'));
    // CR LF ends are counted by their LF, and CR alone only where there is no LF at all. The extra
    // one is for a last line without an end. The result only sizes a reserve, so it need not be
    // exact.
    if (lineFeeds > 0) return lineFeeds + 1;
    return static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\r')) + 1;
}

void readRecord(EdiLog& log, std::size_t lineNumber, std::size_t offset, std::string_view line) {
    // Trimming at the end leaves the offset right and only shortens the length. Without it, blanks
    // after a final ';' would count as a 16th field.
    line = withoutTrailingBlanks(line);
    EdiRecord record;
    // The 32-bit casts lose nothing, because readEdi refuses texts whose size does not fit.
    record.lineNumber = static_cast<std::uint32_t>(lineNumber);
    record.offset = static_cast<std::uint32_t>(offset);
    record.length = static_cast<std::uint32_t>(line.size());
    record.fault = faultOf(splitRecord(line));
    // Faulty lines are stored too, so the records can be compared with the declared count and the
    // faults reported line by line.
    log.records.push_back(record);
}

// Moves the section on for the two names it knows. An unknown name is reported and leaves the
// section as it was, so header lines after it are still read.
void readSectionLine(EdiLog& log, std::size_t& unlisted, Section& section, std::size_t lineNumber,
                     std::string_view line) {
    if (isSection(line, "Remarks")) {
        section = Section::remarks;
        return;
    }
    if (isSection(line, "QSORecords")) {
        section = Section::records;
        log.hasRecordsSection = true;
        log.recordsLineNumber = lineNumber;
        const std::size_t semicolon = line.find(';');
        const std::size_t close = line.find(']');
        // [QSORecords;12] yields "12". Without a ';' and a ']' in that order the count is empty,
        // which ediNumber turns into -1 and which is reported below.
        const std::string_view count =
            semicolon == std::string_view::npos || close == std::string_view::npos || close < semicolon
                ? std::string_view()
                : line.substr(semicolon + 1, close - semicolon - 1);
        log.declaredRecords = ediNumber(count);
        if (log.declaredRecords < 0) {
            addProblem(log, unlisted, lineNumber, "the record count of " + shown(line) + " is not a number");
        }
        return;
    }
    addProblem(log, unlisted, lineNumber, "unknown section " + shown(line));
}

std::string lineRange(std::size_t first, std::size_t last) {
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

// Returns -1 for anything but one to nine digits, signs and blanks included. Leading zeros use up
// digits, so ten characters fail whatever their value. The check has to come first, because the
// result of wholeNumber is dereferenced without a test.
long ediNumber(std::string_view text) {
    if (!isDigits(text, 9)) return -1;
    return static_cast<long>(*text::wholeNumber(text, 999'999'999));
}

// Fields past the 15th are counted but not stored, so count can exceed the array and must be
// checked before fields are relied on. An empty line has one empty field, and "a;;b" has three.
EdiFields splitRecord(std::string_view line) {
    EdiFields split;
    std::size_t first = 0;
    for (;;) {
        const std::size_t next = line.find(';', first);
        const std::string_view field = line.substr(first, next == std::string_view::npos ? next : next - first);
        if (split.count < ediFieldCount) {
            // Only one empty field at the very end is forgiven: 15 fields and a ';' stay 15, 15
            // fields and ";;" become 17.
            split.fields[split.count] = field;
        } else if (split.count == ediFieldCount && next == std::string_view::npos && field.empty()) {
            break;  // a trailing ';' ends the 15th field: no 16th
        }
        ++split.count;
        if (next == std::string_view::npos) break;
        first = next + 1;
    }
    return split;
}

// The offset is only meaningful in the log the record came from. Blanks trimmed from the end of
// the line are not included.
std::string_view recordLine(const EdiLog& log, const EdiRecord& record) {
    return log.bytes.substr(record.offset, record.length);
}

std::string recordFault(const EdiLog& log, const EdiRecord& record) {
    // The record keeps just the kind of fault, so the fields are split again to quote the
    // offending text. A record without a fault gives an empty string.
    const EdiFields split = recordFields(log, record);
    const auto& fields = split.fields;
    switch (record.fault) {
        case EdiLineFault::none: break;
        case EdiLineFault::fieldCount:
            return std::to_string(split.count) + (split.count == 1 ? " field" : " fields") +
                   ", expected 15 separated by ';'";
        case EdiLineFault::date: return "date " + shown(fields[ediDate]) + " is not YYMMDD";
        case EdiLineFault::time: return "time " + shown(fields[ediTime]) + " is not HHMM";
        case EdiLineFault::call: return "no call";
        case EdiLineFault::points: return "QSO points " + shown(fields[ediQsoPoints]) + " are not a whole number";
    }
    return {};
}

EdiLog readEdi(std::string_view bytes) {
    EdiLog log;
    log.bytes = bytes;
    std::size_t unlisted = 0;
    // Offsets and lengths are stored in 32 bits, so a longer text is refused before any line is
    // read.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        log.problems.push_back({0, "the log is larger than 4 GiB: not read"});
        return log;
    }
    LineCursor lines(bytes);
    // A byte-order mark is the writer's word that the text is UTF-8.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") lines.rewind(3);
    // Taken after the byte-order mark, so that a second pass does not find the mark in front of
    // the first line.
    const std::size_t logStart = lines.position();
    Section section = Section::start;
    std::size_t lineNumber = 0;
    std::size_t firstSkipped = 0;  // the first non-empty line above the identifier
    std::string_view line;
    std::size_t offset = 0;
    while (lines.next(line, offset)) {
        ++lineNumber;
        if (section == Section::start) {
            const bool exact = isSection(line, "REG1TEST");
            if (exact || isMisspeltIdentifier(line)) {
                if (firstSkipped > 0) {
                    log.notes.push_back(
                        {firstSkipped, lineRange(firstSkipped, lineNumber - 1) + " before [REG1TEST;1] skipped"});
                }
                if (!exact) {
                    log.notes.push_back(
                        {lineNumber, "the identifier " + shown(line) + " is misspelt: read as [REG1TEST;1]"});
                }
                section = Section::header;
                continue;
            }
            // Skipping stops at the last line even if it is plain text. A text without any
            // identifier is therefore read again from its top as a log, with a problem, rather
            // than silently skipped.
            if (!looksLikeLogLine(line) && lines.position() < bytes.size()) {
                // A mail header or a greeting above the log.
                if (firstSkipped == 0 && !line.empty()) firstSkipped = lineNumber;
                continue;
            }
            // No identifier before the log begins: every line is read as the log's.
            log.problems.push_back({1, "not a REG1TEST log: the first line should be [REG1TEST;1]"});
            // The section has to change before the second pass, or the same line would send the
            // cursor back for ever. The line number restarts with it so that later messages name
            // the right lines.
            section = Section::header;
            lines.rewind(logStart);
            lineNumber = 0;
            firstSkipped = 0;
            continue;
        }
        // A line of blanks only is an empty line, wherever an editor left it.
        if (withoutTrailingBlanks(line).empty()) continue;
        switch (section) {
            case Section::start:
            case Section::header:
                // The line is known not to be empty here, since blank lines were dropped above.
                if (line[0] == '[') {
                    readSectionLine(log, unlisted, section, lineNumber, line);
                    // Reserving waits until the section has changed, when the cursor stands just
                    // behind the [QSORecords] line and the lines left are mostly records.
                    if (section == Section::records) log.records.reserve(linesLeft(bytes, lines.position()));
                } else if (const std::size_t equals = line.find('='); equals == std::string_view::npos || equals == 0) {
                    addProblem(log, unlisted, lineNumber, "header line " + shown(line) + " is not Keyword=value");
                } else {
                    // Blanks after a value are a hand edit's, not the value's.
                    log.header.push_back(
                        {lineNumber, line.substr(0, equals), withoutTrailingBlanks(line.substr(equals + 1))});
                }
                break;
            case Section::remarks:
                // Every line up to the next known section is a remark, '[' or not.
                if (isSection(line, "QSORecords")) {
                    // Only a [QSORecords] line gets here, so the call ends the remarks and cannot
                    // report an unknown section.
                    readSectionLine(log, unlisted, section, lineNumber, line);
                    log.records.reserve(linesLeft(bytes, lines.position()));
                }
                break;
            case Section::records:
                if (line[0] == '[') {
                    section = Section::after;  // a closing section such as [END;...]
                } else {
                    readRecord(log, lineNumber, offset, line);
                }
                break;
            // Everything after the closing section is ignored, further QSO lines included.
            case Section::after: break;
        }
    }
    // Holds only when there was no line at all, as every other text leaves the start section by
    // its last line.
    if (section == Section::start) {
        log.problems.push_back({1, "not a REG1TEST log: the first line should be [REG1TEST;1]"});
    }
    if (!log.hasRecordsSection) {
        log.problems.push_back({0, "no [QSORecords;N] line: the log has no QSO records"});
    } else if (log.declaredRecords >= 0 && static_cast<std::size_t>(log.declaredRecords) != log.records.size()) {
        log.problems.push_back({log.recordsLineNumber, "[QSORecords;" + std::to_string(log.declaredRecords) + "] but " +
                                                           std::to_string(log.records.size()) + " QSO lines follow"});
    }
    // Added directly, like the checks above, so that a full list cannot hold it back.
    if (unlisted > 0) log.problems.push_back({0, std::to_string(unlisted) + " more problems are not listed"});
    return log;
}

// The first of several lines with the same keyword wins. The pointer refers into log.header and is
// valid only while that list is unchanged.
const EdiHeaderLine* findHeader(const EdiLog& log, std::string_view keyword) {
    for (const EdiHeaderLine& line : log.header) {
        if (equalNoCase(line.keyword, keyword)) return &line;
    }
    return nullptr;
}

// There is at least one part, even for an empty value. Unlike in splitRecord, a trailing ';' adds
// an empty part: "12;1;" gives three.
std::vector<std::string_view> splitValue(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t first = 0;
    for (;;) {
        const std::size_t next = value.find(';', first);
        parts.push_back(value.substr(first, next == std::string_view::npos ? next : next - first));
        if (next == std::string_view::npos) return parts;
        first = next + 1;
    }
}

}  // namespace logs
