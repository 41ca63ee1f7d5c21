#include "tools/qthcalc/columns.hpp"

#include <algorithm>
#include <cstring>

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
            case Cell::Kind::ownText:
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
            case Cell::Kind::ownText:
                out += '"';
                out += cell.value;
                out += '"';
                break;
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
// measured first, then written straight into the output, which grows once
// for it and is cut to what was written; a text that needs escaping, a
// group or a list sends the row to the writers above instead.

// n bytes in fixed-size moves, and where they end: a row's pieces are a
// few bytes long, and a call of memcpy for each cost more than the copying.
inline char* putBytes(char* to, std::string_view text) {
    const char* const from = text.data();
    const std::size_t n = text.size();
    if (n <= 8) {
        if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            // An empty cell's view may hold no pointer: it is never read.
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    } else if (n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else {
        std::memcpy(to, from, n);
    }
    return to + n;
}

// Printable ASCII, and for JSON neither '"' nor '\\'.
template <bool Json>
bool isPlainText(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || (Json && (c == '"' || c == '\\'))) return false;
    }
    return true;
}

// The most bytes a cell's value takes in a plain row, or false when the
// cell needs the general writers.
template <bool Json>
bool plainCellBytes(const Cell& cell, std::size_t& bytes) {
    const Cell::Kind kind = cell.kind;
    if (kind == Cell::Kind::group || kind == Cell::Kind::list) return false;
    if (kind == Cell::Kind::text && !isPlainText<Json>(cell.value)) return false;
    bytes += cell.value.size();
    if (Json) bytes += kind == Cell::Kind::none ? 4 : kind == Cell::Kind::number ? 0 : 2;  // null, "text"
    return true;
}

// The bytes of a plain tsv row, or 0 when it is not one. AllShown: the
// columns are known to hold no group and no JSON-only column.
template <bool AllShown>
std::size_t plainTsvBytes(std::span<const Column> columns, std::span<const Cell> cells) {
    const std::size_t count = std::min(columns.size(), cells.size());
    std::size_t bytes = 1 + count;  // the tabs and the line end, at the most
    for (std::size_t i = 0; i < count; ++i) {
        if (!AllShown) {
            if (columns[i].jsonOnly) continue;
            if (!columns[i].members.empty()) return 0;
        }
        if (!plainCellBytes<false>(cells[i], bytes)) return 0;
    }
    return bytes;
}

// The pointers are kept in locals: every byte stored through a char
// pointer might change any object, and the compiler would read the spans
// and the end anew after each.
template <bool AllShown>
char* putPlainTsvRow(char* at, std::span<const Column> columns, std::span<const Cell> cells) {
    const std::size_t count = std::min(columns.size(), cells.size());
    const Column* const column = columns.data();
    const Cell* const cell = cells.data();
    char* const start = at;
    for (std::size_t i = 0; i < count; ++i) {
        if (!AllShown && column[i].jsonOnly) continue;
        at = putBytes(at, cell[i].value);
        *at++ = '\t';
    }
    // The last tab becomes the line end.
    if (at != start) --at;
    *at++ = '\n';
    return at;
}

// The JSON names of the columns, "name": with ',' before all but the
// first, either made ready by a TableRowWriter or put together as a row is
// written.
class JsonNames {
public:
    using Prepared = std::span<const TableRowWriter::JsonName>;
    // A name that fits its slot is copied whole, the slot's bytes past it
    // with it: a row leaves this much room past its end.
    static constexpr std::size_t slotBytes = std::tuple_size_v<decltype(TableRowWriter::JsonName::slot)>;

    JsonNames(std::span<const Column> columns, Units units) : columns_(columns), unit_(unitSuffix(units)) {}
    JsonNames(std::span<const Column> columns, std::string_view names, Prepared prepared)
        : columns_(columns), names_(names), prepared_(prepared) {}

    // The most bytes of the first count names, with the room past the end.
    std::size_t mostBytes(std::size_t count) const {
        if (count == 0) return 0;
        if (!prepared_.empty()) return prepared_[count - 1].start + prepared_[count - 1].length + slotBytes;
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < count; ++i) bytes += columns_[i].name.size() + unit_.size() + 5;  // ,"name_km":
        return bytes;
    }
    char* put(char* at, std::size_t i) const {
        if (!prepared_.empty()) {
            const TableRowWriter::JsonName& name = prepared_[i];
            if (name.length <= slotBytes) {
                std::memcpy(at, name.slot.data(), slotBytes);
                return at + name.length;
            }
            return putBytes(at, names_.substr(name.start, name.length));
        }
        if (i > 0) *at++ = ',';
        *at++ = '"';
        at = putBytes(at, columns_[i].name);
        if (columns_[i].inUnits) {
            if (!columns_[i].name.empty()) *at++ = '_';
            at = putBytes(at, unit_);
        }
        *at++ = '"';
        *at++ = ':';
        return at;
    }

private:
    std::span<const Column> columns_;
    std::string_view unit_;
    std::string_view names_;
    Prepared prepared_;
};

// The bytes of a plain JSON object, or 0 when it is not one. Flat: the
// columns are known to hold no group.
template <bool Flat>
std::size_t plainJsonBytes(std::span<const Column> columns, std::span<const Cell> cells, const JsonNames& names) {
    const std::size_t count = std::min(columns.size(), cells.size());
    std::size_t bytes = 3;  // { } and the line end
    for (std::size_t i = 0; i < count; ++i) {
        if (!Flat && !columns[i].members.empty()) return 0;
        if (!plainCellBytes<true>(cells[i], bytes)) return 0;
    }
    return bytes + names.mostBytes(count);
}

char* putPlainJsonObject(char* at, std::span<const Cell> cells, std::size_t count, const JsonNames& names) {
    const Cell* const cell = cells.data();
    *at++ = '{';
    for (std::size_t i = 0; i < count; ++i) {
        at = names.put(at, i);
        const Cell::Kind kind = cell[i].kind;
        const std::string_view value = cell[i].value;
        if (kind == Cell::Kind::none) {
            at = putBytes(at, "null");
        } else if (kind == Cell::Kind::text || kind == Cell::Kind::ownText) {
            *at++ = '"';
            at = putBytes(at, value);
            *at++ = '"';
        } else {
            at = putBytes(at, value);
        }
    }
    *at++ = '}';
    *at++ = '\n';
    return at;
}

// Room for `bytes` more at the end of out, written by put(first byte) and
// then cut to where put says it stopped.
template <class Put>
void appendMeasured(std::string& out, std::size_t bytes, Put put) {
    const std::size_t start = out.size();
    out.resize(start + bytes);
    char* const first = out.data() + start;
    char* const end = put(first);
    out.resize(start + static_cast<std::size_t>(end - first));
}

template <bool AllShown>
void appendTsvRowWith(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                      std::size_t& replaced) {
    if (const std::size_t bytes = plainTsvBytes<AllShown>(columns, cells); bytes > 0) {
        appendMeasured(out, bytes, [&](char* at) { return putPlainTsvRow<AllShown>(at, columns, cells); });
        return;
    }
    bool first = true;
    appendTsvCells(out, columns.first(std::min(columns.size(), cells.size())), cells, first, replaced);
    out += '\n';
}

template <bool Flat>
void appendJsonObjectWith(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                          const JsonNames& names, Units units, std::size_t& replaced) {
    if (const std::size_t bytes = plainJsonBytes<Flat>(columns, cells, names); bytes > 0) {
        const std::size_t count = std::min(columns.size(), cells.size());
        appendMeasured(out, bytes, [&](char* at) { return putPlainJsonObject(at, cells, count, names); });
        return;
    }
    appendJsonMembers(out, columns, cells, units, replaced);
    out += '\n';
}

}  // namespace

void appendTsvHeader(std::string& out, std::span<const Column> columns, Units units) {
    bool first = true;
    appendTsvNames(out, columns, std::string(), units, first);
    out += '\n';
}

void appendTsvRow(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                  std::size_t& replaced) {
    appendTsvRowWith<false>(out, columns, cells, replaced);
}

void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                      std::size_t& replaced) {
    appendJsonObjectWith<false>(out, columns, cells, JsonNames(columns, units), units, replaced);
}

void appendNamedJsonObject(std::string& out, std::string_view name, std::span<const Column> columns,
                           std::span<const Cell> cells, Units units, std::size_t& replaced) {
    out += "{\"";
    out += name;
    out += "\":";
    appendJsonMembers(out, columns, cells, units, replaced);
    out += "}\n";
}

TableRowWriter::TableRowWriter(Format format, std::span<const Column> columns, Units units)
    : format_(format), columns_(columns), units_(units) {
    flat_ = std::none_of(columns.begin(), columns.end(), [](const Column& c) { return !c.members.empty(); });
    allShown_ = flat_ && std::none_of(columns.begin(), columns.end(), [](const Column& c) { return c.jsonOnly; });
    if (format != Format::json) return;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        JsonName name;
        name.start = jsonNames_.size();
        if (i > 0) jsonNames_ += ',';
        jsonNames_ += '"';
        appendName(jsonNames_, columns[i], units);
        jsonNames_ += "\":";
        name.length = jsonNames_.size() - name.start;
        name.slot.fill(' ');
        if (name.length <= name.slot.size()) jsonNames_.copy(name.slot.data(), name.length, name.start);
        jsonNameList_.push_back(name);
    }
}

void TableRowWriter::append(std::string& out, std::span<const Cell> cells, std::size_t& replaced) const {
    switch (format_) {
        case Format::tsv:
            if (allShown_) {
                appendTsvRowWith<true>(out, columns_, cells, replaced);
            } else {
                appendTsvRowWith<false>(out, columns_, cells, replaced);
            }
            break;
        case Format::json: {
            const JsonNames names(columns_, jsonNames_, jsonNameList_);
            if (flat_) {
                appendJsonObjectWith<true>(out, columns_, cells, names, units_, replaced);
            } else {
                appendJsonObjectWith<false>(out, columns_, cells, names, units_, replaced);
            }
            break;
        }
        case Format::text: break;
    }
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
