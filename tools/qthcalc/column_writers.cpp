#include "tools/qthcalc/columns.hpp"

#include <algorithm>

#include "logs/log_text.hpp"
#include "tools/qthcalc/units.hpp"

namespace qthcalc {

namespace {

void appendName(std::string& out, const Column& column, Units units) {
    out += column.name;
    if (!column.inUnits) return;
    if (!column.name.empty()) out += '_';
    out += unitSuffix(units);
}

// The tsv names of the columns, a group's members after its name and '_'.
// Groups nest only as deep as the columns are declared.
void appendTsvNames(std::string& out, std::span<const Column> columns, const std::string& prefix, Units units,
                    bool& first) {
    for (const Column& column : columns) {
        if (column.jsonOnly) continue;
        if (!column.members.empty()) {
            appendTsvNames(out, column.members, prefix + std::string(column.name) + '_', units, first);
            continue;
        }
        if (!first) out += '\t';
        first = false;
        out += prefix;
        appendName(out, column, units);
    }
}

// The tsv cells of the columns; a column without a cell (the members of a
// group that has none) an empty one.
void appendTsvCells(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, bool& first,
                    std::size_t& replaced) {
    const Cell none;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].jsonOnly) continue;
        const Cell& cell = i < cells.size() ? cells[i] : none;
        if (!columns[i].members.empty()) {
            const std::span<const Cell> members =
                cell.kind == Cell::Kind::group ? cell.members : std::span<const Cell>();
            appendTsvCells(out, columns[i].members, members, first, replaced);
            continue;
        }
        if (!first) out += '\t';
        first = false;
        switch (cell.kind) {
            case Cell::Kind::text: logs::appendCellText(out, cell.value, replaced); break;
            case Cell::Kind::list:
                if (cell.items != nullptr) (*cell.items)(out);
                break;
            case Cell::Kind::none:
            case Cell::Kind::number:
            case Cell::Kind::group: out += cell.value; break;
        }
    }
}

// One JSON object of the columns, a group's members an object within it.
void appendJsonMembers(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                       std::size_t& replaced) {
    out += '{';
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        appendName(out, columns[i], units);
        out += "\":";
        const Cell& cell = cells[i];
        switch (cell.kind) {
            case Cell::Kind::none: out += "null"; break;
            case Cell::Kind::text: logs::appendJsonText(out, cell.value, replaced); break;
            case Cell::Kind::number: out += cell.value; break;
            case Cell::Kind::group: appendJsonMembers(out, columns[i].members, cell.members, units, replaced); break;
            case Cell::Kind::list:
                out += '[';
                if (cell.items != nullptr) (*cell.items)(out);
                out += ']';
                break;
        }
    }
    out += '}';
}

// Most rows hold only numbers and texts of printable ASCII (locators,
// names of our own), which both forms write as they are. Such a row is
// measured first and then copied into the room made for it at once,
// instead of growing the output a piece at a time; any other row (groups,
// lists, texts to escape) is written piece by piece below.
bool plainTsvText(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

bool plainJsonText(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    }
    return true;
}

template <bool Json>
bool plainRow(std::span<const Column> columns, std::span<const Cell> cells) {
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (!columns[i].members.empty()) return false;
        switch (cells[i].kind) {
            case Cell::Kind::none:
            case Cell::Kind::number: break;
            case Cell::Kind::text:
                if (Json ? !plainJsonText(cells[i].value) : (!columns[i].jsonOnly && !plainTsvText(cells[i].value)))
                    return false;
                break;
            case Cell::Kind::group:
            case Cell::Kind::list: return false;
        }
    }
    return true;
}

// The two passes over a plain row: one counts its bytes, one writes them.
struct ByteCount {
    std::size_t bytes = 0;
    void put(char) { ++bytes; }
    void put(std::string_view text) { bytes += text.size(); }
};

struct ByteCopy {
    char* at;
    void put(char c) { *at++ = c; }
    // std::copy, not memcpy: an empty cell's view may hold no pointer at all.
    void put(std::string_view text) { at = std::copy(text.begin(), text.end(), at); }
};

template <class Sink>
void putPlainTsvRow(Sink& sink, std::span<const Column> columns, std::span<const Cell> cells) {
    bool first = true;
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (columns[i].jsonOnly) continue;
        if (!first) sink.put('\t');
        first = false;
        sink.put(cells[i].value);
    }
    sink.put('\n');
}

template <class Sink>
void putPlainJsonObject(Sink& sink, std::span<const Column> columns, std::span<const Cell> cells, Units units) {
    sink.put('{');
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (i > 0) sink.put(',');
        sink.put('"');
        sink.put(columns[i].name);
        if (columns[i].inUnits) {
            if (!columns[i].name.empty()) sink.put('_');
            sink.put(unitSuffix(units));
        }
        sink.put("\":");
        switch (cells[i].kind) {
            case Cell::Kind::text:
                sink.put('"');
                sink.put(cells[i].value);
                sink.put('"');
                break;
            case Cell::Kind::number: sink.put(cells[i].value); break;
            default: sink.put("null"); break;
        }
    }
    sink.put("}\n");
}

template <class Put>
void appendMeasured(std::string& out, Put put) {
    ByteCount count;
    put(count);
    const std::size_t at = out.size();
    out.resize(at + count.bytes);
    ByteCopy copy{out.data() + at};
    put(copy);
}

}  // namespace

void appendTsvHeader(std::string& out, std::span<const Column> columns, Units units) {
    bool first = true;
    appendTsvNames(out, columns, std::string(), units, first);
    out += '\n';
}

void appendTsvRow(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                  std::size_t& replaced) {
    if (plainRow<false>(columns, cells)) {
        appendMeasured(out, [&](auto& sink) { putPlainTsvRow(sink, columns, cells); });
        return;
    }
    bool first = true;
    appendTsvCells(out, columns.first(std::min(columns.size(), cells.size())), cells, first, replaced);
    out += '\n';
}

void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                      std::size_t& replaced) {
    if (plainRow<true>(columns, cells)) {
        appendMeasured(out, [&](auto& sink) { putPlainJsonObject(sink, columns, cells, units); });
        return;
    }
    appendJsonMembers(out, columns, cells, units, replaced);
    out += '\n';
}

void appendNamedJsonObject(std::string& out, std::string_view name, std::span<const Column> columns,
                           std::span<const Cell> cells, Units units, std::size_t& replaced) {
    out += "{\"";
    out += name;
    out += "\":";
    appendJsonMembers(out, columns, cells, units, replaced);
    out += "}\n";
}

void appendTableHeader(std::string& out, Format format, std::span<const Column> columns, Units units) {
    if (format == Format::tsv) appendTsvHeader(out, columns, units);
}

void appendTableRow(std::string& out, Format format, std::span<const Column> columns, std::span<const Cell> cells,
                    Units units, std::size_t& replaced) {
    switch (format) {
        case Format::tsv: appendTsvRow(out, columns, cells, replaced); break;
        case Format::json: appendJsonObject(out, columns, cells, units, replaced); break;
        case Format::text: break;
    }
}

void appendTableRow(std::string& out, Format format, std::span<const Column> columns, std::span<const Cell> cells,
                    Units units) {
    std::size_t replaced = 0;
    appendTableRow(out, format, columns, cells, units, replaced);
}

void appendNamedTableRow(std::string& out, Format format, std::string_view name, std::span<const Column> columns,
                         std::span<const Cell> cells, Units units, std::size_t& replaced) {
    switch (format) {
        case Format::tsv: appendTsvRow(out, columns, cells, replaced); break;
        case Format::json: appendNamedJsonObject(out, name, columns, cells, units, replaced); break;
        case Format::text: break;
    }
}

}  // namespace qthcalc
