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
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) out += '\t';
        appendName(out, columns[i], units);
    }
    out += '\n';
}

void appendTsvRow(std::string& out, std::span<const Cell> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += '\t';
        if (cells[i].kind == Cell::Kind::text) {
            logs::appendCellText(out, cells[i].value);
        } else {
            out += cells[i].value;
        }
    }
    out += '\n';
}

void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units) {
    out += '{';
    for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        appendName(out, columns[i], units);
        out += "\":";
        switch (cells[i].kind) {
            case Cell::Kind::none: out += "null"; break;
            case Cell::Kind::text: logs::appendJsonText(out, cells[i].value); break;
            case Cell::Kind::number: out += cells[i].value; break;
        }
    }
    out += "}\n";
}

void appendTableHeader(std::string& out, Format format, std::span<const Column> columns, Units units) {
    if (format == Format::tsv) appendTsvHeader(out, columns, units);
}

void appendTableRow(std::string& out, Format format, std::span<const Column> columns, std::span<const Cell> cells,
                    Units units) {
    switch (format) {
        case Format::tsv: appendTsvRow(out, cells); break;
        case Format::json: appendJsonObject(out, columns, cells, units); break;
        case Format::text: break;
    }
}

}  // namespace qthcalc
