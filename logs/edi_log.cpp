#include "logs/edi_log.hpp"

#include "logs/log_text.hpp"

namespace logs {

namespace {

enum class Section { start, header, remarks, records, after };

bool isDigits(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "[Name;...]" or "[Name]": the name, compared without case.
bool isSection(std::string_view line, std::string_view name) {
    if (line.size() < name.size() + 2 || line[0] != '[') return false;
    if (!equalNoCase(line.substr(1, name.size()), name)) return false;
    const char after = line[name.size() + 1];
    return after == ']' || after == ';';
}

void readRecord(EdiLog& log, std::size_t lineNumber, std::string_view line) {
    EdiRecord record;
    record.lineNumber = lineNumber;
    std::size_t count = 0;
    std::array<std::string_view, ediFieldCount> fields{};
    std::size_t first = 0;
    for (;;) {
        const std::size_t next = line.find(';', first);
        const std::string_view field = line.substr(first, next == std::string_view::npos ? next : next - first);
        if (count < ediFieldCount) fields[count] = field;
        ++count;
        if (next == std::string_view::npos) break;
        first = next + 1;
    }
    if (count != ediFieldCount) {
        record.fault = std::to_string(count) + (count == 1 ? " field" : " fields") + ", expected 15 separated by ';'";
    } else if (!isDigits(fields[ediDate], 6) || fields[ediDate].size() != 6) {
        record.fault = "date " + shown(fields[ediDate]) + " is not YYMMDD";
    } else if (!isDigits(fields[ediTime], 4) || fields[ediTime].size() != 4) {
        record.fault = "time " + shown(fields[ediTime]) + " is not HHMM";
    } else if (fields[ediCall].empty()) {
        record.fault = "no call";
    } else if (!fields[ediQsoPoints].empty() && !isDigits(fields[ediQsoPoints], 9)) {
        record.fault = "QSO points " + shown(fields[ediQsoPoints]) + " are not a whole number";
    } else {
        record.wellFormed = true;
        record.fields = fields;
    }
    log.records.push_back(std::move(record));
}

void readSectionLine(EdiLog& log, Section& section, std::size_t lineNumber, std::string_view line) {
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
        const std::string_view count = semicolon == std::string_view::npos || close == std::string_view::npos ||
                                               close < semicolon
                                           ? std::string_view()
                                           : line.substr(semicolon + 1, close - semicolon - 1);
        if (isDigits(count, 9)) {
            log.declaredRecords = std::stol(std::string(count));
        } else {
            log.problems.push_back({lineNumber, "the record count of " + shown(line) + " is not a number"});
        }
        return;
    }
    log.problems.push_back({lineNumber, "unknown section " + shown(line)});
}

}  // namespace

EdiLog readEdi(std::string_view bytes) {
    EdiLog log;
    Section section = Section::start;
    std::size_t lineNumber = 0;
    std::size_t first = 0;
    while (first < bytes.size()) {
        const std::size_t end = bytes.find('\n', first);
        std::string_view line = bytes.substr(first, end == std::string_view::npos ? end : end - first);
        first = end == std::string_view::npos ? bytes.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (section == Section::start) {
            section = Section::header;
            if (isSection(line, "REG1TEST")) continue;
            log.problems.push_back({lineNumber, "not a REG1TEST log: the first line should be [REG1TEST;1]"});
        }
        if (line.empty()) continue;
        switch (section) {
            case Section::start:
            case Section::header:
                if (line[0] == '[') {
                    readSectionLine(log, section, lineNumber, line);
                } else if (const std::size_t equals = line.find('='); equals == std::string_view::npos || equals == 0) {
                    log.problems.push_back({lineNumber, "header line " + shown(line) + " is not Keyword=value"});
                } else {
                    log.header.push_back({lineNumber, line.substr(0, equals), line.substr(equals + 1)});
                }
                break;
            case Section::remarks:
                if (line[0] == '[') readSectionLine(log, section, lineNumber, line);
                break;
            case Section::records:
                if (line[0] == '[') {
                    section = Section::after;  // a closing section such as [END;...]
                } else {
                    readRecord(log, lineNumber, line);
                }
                break;
            case Section::after: break;
        }
    }
    if (!log.hasRecordsSection) {
        log.problems.push_back({0, "no [QSORecords;N] line: the log has no QSO records"});
    } else if (log.declaredRecords >= 0 && static_cast<std::size_t>(log.declaredRecords) != log.records.size()) {
        log.problems.push_back({log.recordsLineNumber, "[QSORecords;" + std::to_string(log.declaredRecords) +
                                                           "] but " + std::to_string(log.records.size()) +
                                                           " QSO lines follow"});
    }
    return log;
}

const EdiHeaderLine* findHeader(const EdiLog& log, std::string_view keyword) {
    for (const EdiHeaderLine& line : log.header) {
        if (equalNoCase(line.keyword, keyword)) return &line;
    }
    return nullptr;
}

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
