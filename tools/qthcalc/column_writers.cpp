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
// names of our own), which both forms write as they are. Such a row is put
// together on the stack and appended at once, instead of growing the output
// a piece at a time. A text that needs escaping, a group, a list or a row
// longer than the room stops it, and the row is written piece by piece
// above.
class PlainRow {
public:
    // Room for `bytes` more, or false.
    bool room(std::size_t bytes) const { return bytes <= capacity - used_; }
    // These take what room() made sure of.
    void put(char c) { bytes_[used_++] = c; }
    void put(std::string_view text) {
        // std::copy, not memcpy: an empty cell's view may hold no pointer.
        std::copy(text.begin(), text.end(), bytes_ + used_);
        used_ += text.size();
    }
    // A text cell: printable ASCII, and for JSON neither '"' nor '\\'.
    template <bool Json>
    bool putText(std::string_view text) {
        for (const char c : text) {
            if (c < 0x20 || c > 0x7E || (Json && (c == '"' || c == '\\'))) return false;
        }
        put(text);
        return true;
    }
    std::string_view text() const { return {bytes_, used_}; }

private:
    static constexpr std::size_t capacity = 1024;
    char bytes_[capacity];  // not cleared: only what was put is read
    std::size_t used_ = 0;
};

bool putPlainTsvRow(PlainRow& row, std::span<const Column> columns, std::span<const Cell> cells) {
    bool first = true;
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (columns[i].jsonOnly) continue;
        const Cell& cell = cells[i];
        if (!columns[i].members.empty() || !row.room(cell.value.size() + 1)) return false;
        if (!first) row.put('\t');
        first = false;
        switch (cell.kind) {
            case Cell::Kind::none:
            case Cell::Kind::number: row.put(cell.value); break;
            case Cell::Kind::text:
                if (!row.putText<false>(cell.value)) return false;
                break;
            case Cell::Kind::group:
            case Cell::Kind::list: return false;
        }
    }
    if (!row.room(1)) return false;
    row.put('\n');
    return true;
}

bool putPlainJsonObject(PlainRow& row, std::span<const Column> columns, std::span<const Cell> cells, Units units) {
    const std::string_view unit = unitSuffix(units);
    if (!row.room(1)) return false;
    row.put('{');
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        const Column& column = columns[i];
        const Cell& cell = cells[i];
        // ,"name_km":"value" at the most
        if (!column.members.empty() || !row.room(column.name.size() + unit.size() + cell.value.size() + 8))
            return false;
        if (i > 0) row.put(',');
        row.put('"');
        row.put(column.name);
        if (column.inUnits) {
            if (!column.name.empty()) row.put('_');
            row.put(unit);
        }
        row.put('"');
        row.put(':');
        switch (cell.kind) {
            case Cell::Kind::none: row.put("null"); break;
            case Cell::Kind::number: row.put(cell.value); break;
            case Cell::Kind::text:
                row.put('"');
                if (!row.putText<true>(cell.value)) return false;
                row.put('"');
                break;
            case Cell::Kind::group:
            case Cell::Kind::list: return false;
        }
    }
    if (!row.room(2)) return false;
    row.put('}');
    row.put('\n');
    return true;
}

}  // namespace

void appendTsvHeader(std::string& out, std::span<const Column> columns, Units units) {
    bool first = true;
    appendTsvNames(out, columns, std::string(), units, first);
    out += '\n';
}

void appendTsvRow(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                  std::size_t& replaced) {
    PlainRow row;
    if (putPlainTsvRow(row, columns, cells)) {
        out += row.text();
        return;
    }
    bool first = true;
    appendTsvCells(out, columns.first(std::min(columns.size(), cells.size())), cells, first, replaced);
    out += '\n';
}

void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                      std::size_t& replaced) {
    PlainRow row;
    if (putPlainJsonObject(row, columns, cells, units)) {
        out += row.text();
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
