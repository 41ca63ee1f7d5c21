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

}  // namespace

void appendTsvHeader(std::string& out, std::span<const Column> columns, Units units) {
    bool first = true;
    for (const Column& column : columns) {
        if (column.jsonOnly) continue;
        if (!first) out += '\t';
        first = false;
        appendName(out, column, units);
    }
    out += '\n';
}

void appendTsvRow(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                  std::size_t& replaced) {
    bool first = true;
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (columns[i].jsonOnly) continue;
        if (!first) out += '\t';
        first = false;
        if (cells[i].kind == Cell::Kind::text) {
            logs::appendCellText(out, cells[i].value, replaced);
        } else {
            out += cells[i].value;
        }
    }
    out += '\n';
}

void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                      std::size_t& replaced) {
    out += '{';
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        appendName(out, columns[i], units);
        out += "\":";
        switch (cells[i].kind) {
            case Cell::Kind::none: out += "null"; break;
            case Cell::Kind::text: logs::appendJsonText(out, cells[i].value, replaced); break;
            case Cell::Kind::number: out += cells[i].value; break;
        }
    }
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

}  // namespace qthcalc
