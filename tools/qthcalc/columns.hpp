// The columns of a report, declared once, and the one writer of each table
// form: a report names its columns (name, unit) and gives each row as cells;
// the tsv header and rows and the JSON objects are written from them here,
// so a new table form is added in column_writers.cpp alone.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editions/shortest_text.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

struct Column {
    std::string_view name;  // "qrb"; empty with inUnits: the unit alone ("km")
    bool inUnits = false;   // the name ends in the unit of --units: qrb_km, qrb_mi
    bool jsonOnly = false;  // in the JSON objects only, not a tsv column
    // A group of columns under one name: in JSON one object of them under
    // the name, in tsv a column each, named name_member (best_dx_call).
    std::span<const Column> members = {};
};

// The items of a list cell, appended to out separated by ',' (numbers:
// they are written as they are). A list may be long: the items may hand on
// and clear what out holds so far, as the writers only ever append to it.
using ListItems = std::function<void(std::string& out)>;

// A value of a row. JSON writes a text as a string, a number (and true or
// false) as it is, a group as an object of its members, a list as an array,
// none as null; tsv writes the text, the group's members a cell each, the
// list's items, and nothing for none (a cell for each member of a group).
// An own text is a text of this program's making that is printable ASCII
// without '"' or '\\' (a checked locator, a name of ours): both forms write
// it as a text, as it is, without looking at its bytes.
struct Cell {
    enum class Kind { none, text, ownText, number, group, list };
    Kind kind = Kind::none;
    std::string_view value;
    std::span<const Cell> members = {};  // a group's cells, in the order of its column's members
    const ListItems* items = nullptr;    // a list's items
};

inline Cell textCell(std::string_view value) { return {Cell::Kind::text, value}; }
inline Cell ownTextCell(std::string_view value) { return {Cell::Kind::ownText, value}; }
inline Cell numberCell(std::string_view value) { return {Cell::Kind::number, value}; }
inline Cell noCell() { return {}; }
// A number, or none when the text is empty.
inline Cell numberOrNone(std::string_view value) { return value.empty() ? noCell() : numberCell(value); }
// A text, or none when it is empty.
inline Cell textOrNone(std::string_view value) { return value.empty() ? noCell() : textCell(value); }
// The cells of a group column; noCell() for a group that has no value.
inline Cell groupCell(std::span<const Cell> members) { return {Cell::Kind::group, {}, members}; }
// The items stay the caller's, and must outlive the writing of the row.
inline Cell listCell(const ListItems& items) { return {Cell::Kind::list, {}, {}, &items}; }

// Room for the number texts of one row, so that a row's cells are written
// without a string each. Each text stays valid until clear().
class CellTexts {
public:
    // The shortest decimal that reads back to exactly this value of its width.
    template <class R>
    std::string_view shortest(R value) {
        char* const begin = bytes_.data() + used_;
        char* const end = bytes_.data() + bytes_.size();
        return taken(begin, editions::shortestText(begin, end, value));
    }
    // A text of the row's own making, kept here (cut short where the room
    // ends).
    std::string_view copy(std::string_view text) {
        const std::size_t length = std::min(text.size(), bytes_.size() - used_);
        char* const begin = bytes_.data() + used_;
        std::copy_n(text.data(), length, begin);
        used_ += length;
        return {begin, length};
    }
    void clear() { used_ = 0; }

private:
    std::string_view taken(char* begin, std::to_chars_result result) {
        if (result.ec != std::errc()) return {};
        used_ = static_cast<std::size_t>(result.ptr - bytes_.data());
        return {begin, static_cast<std::size_t>(result.ptr - begin)};
    }

    // Not cleared: only the bytes written are ever read.
    std::array<char, 1024> bytes_;
    std::size_t used_ = 0;
};

// The tsv header line of the columns.
void appendTsvHeader(std::string& out, std::span<const Column> columns, Units units);
// One tsv row: the cells tab-separated; control bytes of a text become '?'
// so that no cell splits the row. Texts are outside bytes as much as ours:
// a sequence that is not UTF-8 becomes U+FFFD, counted in replaced.
void appendTsvRow(std::string& out, std::span<const Column> columns, std::span<const Cell> cells,
                  std::size_t& replaced);
// One JSON object, a line of its own, the columns as its names.
void appendJsonObject(std::string& out, std::span<const Column> columns, std::span<const Cell> cells, Units units,
                      std::size_t& replaced);

// One JSON object, a line of its own, that holds the row's object under
// a name: {"summary":{...}}.
void appendNamedJsonObject(std::string& out, std::string_view name, std::span<const Column> columns,
                           std::span<const Cell> cells, Units units, std::size_t& replaced);

// The two above by the format: the header only for tsv; the row as a tsv
// row or a JSON object. Format::text is each report's own and writes
// nothing here.
void appendTableHeader(std::string& out, Format format, std::span<const Column> columns, Units units);
void appendTableRow(std::string& out, Format format, std::span<const Column> columns, std::span<const Cell> cells,
                    Units units, std::size_t& replaced);
// For rows of our own texts only, where nothing is replaced.
void appendTableRow(std::string& out, Format format, std::span<const Column> columns, std::span<const Cell> cells,
                    Units units);
// The rows of one table in one form, many of them: what the columns decide
// is worked out once rather than once a row (the JSON names with the unit,
// ,"qrb_km":). Each row gives the bytes appendTableRow gives. The columns
// must outlive the writer.
class TableRowWriter {
public:
    TableRowWriter(Format format, std::span<const Column> columns, Units units);
    void append(std::string& out, std::span<const Cell> cells, std::size_t& replaced) const;

    // A column's JSON name as a row writes it, "name": after a ',' (none
    // before the first), at start in all the names; one that fits is kept
    // in a slot of its own too, so that it is copied in two fixed moves.
    struct JsonName {
        std::array<char, 32> slot;
        std::size_t start = 0;
        std::size_t length = 0;
    };

private:
    Format format_;
    std::span<const Column> columns_;
    Units units_;
    bool flat_ = true;      // no group among the columns
    bool allShown_ = true;  // flat, and no JSON-only column: tsv shows every one
    std::string jsonNames_;
    std::vector<JsonName> jsonNameList_;
};

// A row that stands apart from the others (a report's totals): in JSON its
// object under the name, in tsv a row as any other.
void appendNamedTableRow(std::string& out, Format format, std::string_view name, std::span<const Column> columns,
                         std::span<const Cell> cells, Units units, std::size_t& replaced);

}  // namespace qthcalc
