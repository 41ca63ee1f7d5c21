#include "tools/qthcalc/columns.hpp"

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

}  // namespace

void appendTsvHeader(std::string& out, std::span<const Column> columns, Units units) {
    bool first = true;
    appendTsvNames(out, columns, std::string(), units, first);
    out += '\n';
}

void appendTsvRow(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                  std::size_t& replaced) {
    bool first = true;
    appendTsvCells(out, columns.first(std::min(columns.size(), cells.size())), cells, first, replaced);
    out += '\n';
}

void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                      std::size_t& replaced) {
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
