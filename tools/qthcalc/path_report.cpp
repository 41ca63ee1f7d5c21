/*
 * Computes the path between two locators and writes it as a text block or a table row. computePath
 * fills a PathReport, and the path case it finds decides which values the writers show. The text
 * form gathers its pieces in a stack buffer that empties into the caller's string, while the table
 * forms turn the report into cells and hand them to a row writer. Cells and columns are chosen
 * from the same options in separate functions, so their order and count must be changed together.
 */
#include "tools/qthcalc/path_report.hpp"

#include <array>
#include <charconv>
#include <cstring>

#include "editions/edition.hpp"
#include "editions/edition_registry.hpp"
#include "editions/number_format.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator_precision.hpp"
#include "geometry/long_path.hpp"
#include "text/utf8.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/sun_report.hpp"
#include "tools/qthcalc/units.hpp"

namespace qthcalc {

namespace {

// The station at the centre of a checked locator, set in place: a batch
// computes a report a line.
template <class R>
void placeAtCentre(geometry::Station<R>& station, std::string_view locator, int altitudeM) {
    // R is deduced from the station, so the centre is decoded in the edition's own number type.
    const geometry::LatLon<R> centre = geometry::decodeLocatorCentre<R>(locator);
    station.locator = locator;
    station.latitude = centre.latitude;
    station.longitude = centre.longitude;
    station.altitudeM = static_cast<R>(altitudeM);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a path case is added.
const char* caseName(geometry::PathCase pathCase) {
    switch (pathCase) {
        case geometry::PathCase::sameLocator: return "sameLocator";
        case geometry::PathCase::antipodes: return "antipodes";
        case geometry::PathCase::ordinary: break;
    }
    return "ordinary";
}

// Which values a path has.
struct Fields {
    bool ordinary;
    bool ownHorizon;
    bool correspondentHorizon;
};

// The horizon conditions are those under which computePath fills the horizons, so an unfilled one
// is not shown. Altitudes of 120 and 0 on an ordinary path give {true, true, false}.
template <class E>
Fields fieldsOf(const PathReport<E>& r) {
    const bool ordinary = r.solution.pathCase == geometry::PathCase::ordinary;
    return {ordinary, ordinary && r.own.altitudeM > 0, ordinary && r.correspondent.altitudeM > 0};
}

// The text form is appended to the caller's buffer: a block of results
// is built in one string, with no string of its own per value.

// A path's text put together on the stack and appended to the output in
// one piece: its lines are many short pieces, and an append of each cost
// more than their bytes. A piece asks for the room it may take at most;
// what is written is handed on when the room runs short and at the end.
class TextPiece {
public:
    // No request to room() may be larger than this, since a flush can free no more.
    static constexpr std::size_t capacity = 1024;

    // The string is held by reference and must outlive the piece. It lacks the latest bytes until
    // a flush.
    explicit TextPiece(std::string& out) : out_(out) {}
    // A copy would append the same waiting bytes a second time, and its at_ would point into the
    // other object's buffer.
    TextPiece(const TextPiece&) = delete;
    TextPiece& operator=(const TextPiece&) = delete;
    ~TextPiece() { flush(); }

    // Where up to `bytes` (at most capacity) can be written; the end goes
    // back through wrote().
    char* room(std::size_t bytes) {
        // With 1000 bytes waiting, a request for 30 finds 24 left: the 1000 are flushed and
        // writing starts again at the front of the buffer.
        if (static_cast<std::size_t>(text_ + capacity - at_) < bytes) flush();
        return at_;
    }
    // The end must lie within the room last asked for, as nothing is checked here.
    void wrote(char* end) { at_ = end; }

    // The byte is stored before the comma and at_ moves after it, so a flush inside room() has
    // already reset at_ when it is advanced.
    void put(char c) { *room(1) = c, ++at_; }
    void put(std::string_view text) {
        // A text of more than 512 bytes goes straight to the string. What waits is flushed first,
        // or the long text would come out ahead of it.
        if (text.size() > capacity / 2) {
            flush();
            out_.append(text);
            return;
        }
        at_ = putBytes(room(text.size()), text);
    }

private:
    // A few bytes in fixed-size moves: the pieces are short, and a call of
    // memcpy for each cost more than the copying.
    static char* putBytes(char* to, std::string_view text) {
        const char* const from = text.data();
        const std::size_t n = text.size();
        // Two moves of 8 bytes cover 8 to 16 bytes by overlapping in the middle: for 11 bytes the
        // first copies bytes 0 to 7, the second bytes 3 to 10. The bytes copied twice are the
        // same.
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            // The same overlap with moves of 4: 5 bytes are copied as bytes 0 to 3 and 1 to 4.
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            // Left for 1 to 3 bytes and for more than 16. An empty view is skipped because its
            // data pointer may be null, which memcpy does not allow.
            std::memcpy(to, from, n);
        }
        return to + n;
    }

    void flush() {
        out_.append(text_, static_cast<std::size_t>(at_ - text_));
        at_ = text_;
    }

    std::string& out_;
    char text_[capacity];
    // The bytes from text_ up to at_ are written but not yet in the string, and at_ stays between
    // text_ and text_ + capacity.
    char* at_ = text_;
};

// A label padded to the column of the values, put together once when the
// program is built rather than for every path.
struct PaddedLabel {
    // The column is counted in characters but the room in bytes, since a UTF-8 character can take
    // several.
    static constexpr std::size_t column = 26;
    static constexpr std::size_t room = 64;
    char bytes[room] = {};
    std::size_t size = 0;
    // Not explicit, so that a literal converts at the call of putLabel. Being consteval, it makes
    // a label that overruns its room a compile error, because constant evaluation rejects a write
    // past the array.
    consteval PaddedLabel(const char* label) {  // NOLINT: built from the literals below
        const std::string_view text(label);
        for (const char c : text) bytes[size++] = c;
        // "QRB" has 3 characters and gets 23 blanks. A label of 26 characters or more would get
        // none and touch its value.
        for (std::size_t characters = text::utf8::characterCount(text); characters < column; ++characters)
            bytes[size++] = ' ';
    }
};

// All of the label's room is copied, in one fixed move, and the end set
// after its bytes.
void putLabel(TextPiece& out, const PaddedLabel& label) {
    // The full 64 bytes are asked for although a label ends sooner, because the copy writes them
    // all. The next piece overwrites what lies beyond the label's size.
    char* const at = out.room(PaddedLabel::room);
    std::memcpy(at, label.bytes, PaddedLabel::room);
    out.wrote(at + label.size);
}

void putInteger(TextPiece& out, long value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 bytes are enough
    // and to_chars cannot run out of room.
    char* const at = out.room(24);
    out.wrote(std::to_chars(at, at + 24, value).ptr);
}

template <class E>
void putStationLine(TextPiece& out, const PaddedLabel& label, const geometry::Station<typename E::Real>& s) {
    putLabel(out, label);
    out.put(s.locator);
    // The room for both coordinates and the four blanks is taken at once and handed back at the
    // end. Nothing else may be put to the piece in between: it would write over the same bytes.
    char* at = out.room(2 * geometry::dmsTextRoom + 4);
    *at++ = ' ';
    *at++ = ' ';
    at = geometry::putLatitude(at, s.latitude, E::layout);
    *at++ = ' ';
    *at++ = ' ';
    at = geometry::putLongitude(at, s.longitude, E::layout);
    out.wrote(at);
    // A locator of another length than six says which centre was used.
    if (s.locator.size() != 6) {
        // For a locator of 4 characters the line ends with "(centro a 4 caratteri)".
        out.put("  (centro a ");
        putInteger(out, static_cast<long>(s.locator.size()));
        out.put(" caratteri)");
    }
    out.put('\n');
}

template <class E>
void putField(TextPiece& out, typename E::Real value, const editions::FieldPattern& pattern, bool trimmed) {
    char* const at = out.room(editions::fieldTextRoom(pattern, E::digits));
    out.wrote(editions::putFieldText(at, value, pattern, E::digits, trimmed));
}

// An azimuth as a value in a sentence: without the field's padding.
template <class E>
void putAzimuthText(TextPiece& out, typename E::Real azimuth, const editions::FieldPattern& pattern) {
    putField<E>(out, azimuth, pattern, true);
}

// Both patterns are prepared at compile time. The slash one serves the own azimuth, which
// putPathText follows directly with the turned azimuth, writing nothing between the two.
constexpr editions::FieldPattern azimuthField(editions::azimuthPattern);
constexpr editions::FieldPattern azimuthSlashField(editions::azimuthSlashPattern);

template <class R>
void putWholeNumber(TextPiece& out, R value, bool trimmed) {
    char* const at = out.room(editions::wholeNumberTextRoom);
    out.wrote(editions::putWholeNumberText(at, value, trimmed));
}

// A distance in whole units: km as the programs show them, or miles.
template <class E>
void putDistanceText(TextPiece& out, typename E::Real km, Units units) {
    // The distance is converted before it is made whole, so miles do not come from km already
    // rounded.
    putWholeNumber(out, inUnits(km, units), true);
    out.put(' ');
    out.put(unitText(units));
}

// The QRB in km keeps the programs' plain number text.
template <class E>
void putQrbText(TextPiece& out, typename E::Real km, Units units) {
    // Miles have no plain number form here and are written as whole miles.
    if (units != Units::km) {
        putDistanceText<E>(out, km, units);
        return;
    }
    char* const at = out.room(editions::plainNumberTextRoom(E::digits));
    out.wrote(editions::putPlainNumberText(at, km, E::digits, true));
    out.put(" Km");
}

template <class E>
void putLongPathLines(TextPiece& out, const PathReport<E>& r, Units units) {
    putLabel(out, "QRB Percorso Lungo");
    putQrbText<E>(out, r.longPathKm, units);
    out.put(" (");
    putInteger(out, geometry::fullCircleKm);
    out.put(" Km meno il QRB)\n");
    // The special paths have a long distance too, but computePath sets the long azimuth for
    // ordinary paths alone.
    if (r.solution.pathCase == geometry::PathCase::ordinary) {
        putLabel(out, "Azimut Percorso Lungo");
        putAzimuthText<E>(out, r.longPathAzimuth, azimuthField);
        out.put('\n');
    }
}

// The sun is computed in double whatever the edition's number type. The result is not kept in the
// report, so each writing of a path computes it again.
template <class E>
SunReport sunOf(const PathReport<E>& r, const sun::SunRequest& request) {
    return computeSun(request, static_cast<double>(r.own.latitude), static_cast<double>(r.own.longitude),
                      static_cast<double>(r.correspondent.latitude), static_cast<double>(r.correspondent.longitude));
}

// What closes the text of every path: the long path's lines, then the sun's.
template <class E>
void putClosingLines(TextPiece& out, const PathReport<E>& r, const Options& options) {
    if (options.longPath) putLongPathLines(out, r, options.units);
    if (options.sun) out.put(sunText(sunOf(r, *options.sun)));
}

// A special path stops after the QRB: the edition's sentence takes the place of the azimuths,
// horizons and coverage, and the closing lines still follow.
template <class E>
void putPathText(TextPiece& out, const PathReport<E>& r, const Options& options) {
    const Fields f = fieldsOf(r);
    const Units units = options.units;
    putStationLine<E>(out, "Locator Proprio", r.own);
    putStationLine<E>(out, "Locator Corrispondente", r.correspondent);
    putLabel(out, "QRB");
    putQrbText<E>(out, r.solution.qrbKm, units);
    out.put('\n');
    // Returns nothing, so that "return special(...)" both writes the end of the block and leaves
    // the function.
    const auto special = [&](std::string_view text) {
        out.put(text);
        out.put('\n');
        putClosingLines(out, r, options);
    };
    if (r.solution.pathCase == geometry::PathCase::sameLocator) return special(E::sameLocatorText);
    if (r.solution.pathCase == geometry::PathCase::antipodes) return special(E::antipodesText);
    putLabel(out, "Azimut Proprio");
    putAzimuthText<E>(out, r.solution.ownAzimuth, azimuthSlashField);
    putField<E>(out, r.solution.ownAzimuthTurned, azimuthField, false);
    out.put('\n');
    putLabel(out, "Azimut Corrispondente");
    putAzimuthText<E>(out, r.solution.correspondentAzimuth, azimuthField);
    out.put('\n');
    if (f.ownHorizon) {
        putLabel(out, "Orizzonte Proprio");
        putDistanceText<E>(out, r.own.horizonKm, units);
        out.put('\n');
    }
    if (f.correspondentHorizon) {
        putLabel(out, "Orizzonte Corrispondente");
        putDistanceText<E>(out, r.correspondent.horizonKm, units);
        out.put('\n');
    }
    // Coverage exists when both altitudes were given. In sight it is the edition's words alone;
    // out of it the excess distance follows, untrimmed unlike the other whole distances.
    if (r.hasCoverage) {
        if (r.coverage.inSight) {
            out.put(E::inSightText);
        } else {
            out.put(E::outOfCoverageText);
            putWholeNumber(out, inUnits(r.coverage.excessKm, units), false);
            out.put(' ');
            out.put(unitText(units));
        }
        out.put('\n');
    }
    putClosingLines(out, r, options);
}

template <class E>
void appendPathText(std::string& out, const PathReport<E>& r, const Options& options) {
    // The piece is destroyed on return and hands over what still waits, so the caller finds its
    // string complete.
    TextPiece piece(out);
    putPathText(piece, r, options);
}

}  // namespace

template <class E>
std::string azimuthText(typename E::Real azimuth, std::string_view pattern) {
    std::string text;
    {
        // The inner block ends the piece before the return. Without it the text could be returned
        // while its last bytes were still in the buffer.
        TextPiece piece(text);
        putAzimuthText<E>(piece, azimuth, editions::FieldPattern(pattern));
    }
    return text;
}

template <class E>
std::string distanceText(typename E::Real km, Units units) {
    std::string text;
    {
        TextPiece piece(text);
        putDistanceText<E>(piece, km, units);
    }
    return text;
}

template <class E>
std::string qrbText(typename E::Real km, Units units) {
    std::string text;
    {
        // Closed before the return for the same reason as in azimuthText.
        TextPiece piece(text);
        putQrbText<E>(piece, km, units);
    }
    return text;
}

template <class E>
PathReport<E> computePath(std::string_view own, std::string_view correspondent, int ownAltitudeM,
                          int correspondentAltitudeM) {
    PathReport<E> report;
    // Both stations must be placed before solvePath, which works from their coordinates.
    placeAtCentre(report.own, own, ownAltitudeM);
    placeAtCentre(report.correspondent, correspondent, correspondentAltitudeM);
    report.solution = geometry::solvePath(report.own, report.correspondent);
    report.longPathKm = geometry::longPathKm(report.solution.qrbKm);
    if (report.solution.pathCase == geometry::PathCase::ordinary) {
        report.longPathAzimuth = geometry::longPathAzimuth(report.solution.ownAzimuth);
    }
    // The special paths leave here with hasCoverage still false, whatever altitudes were given.
    if (report.solution.pathCase != geometry::PathCase::ordinary) return report;
    if (ownAltitudeM > 0) report.own.horizonKm = geometry::radioHorizonKm(report.own.altitudeM);
    if (correspondentAltitudeM > 0) {
        report.correspondent.horizonKm = geometry::radioHorizonKm(report.correspondent.altitudeM);
    }
    // The verdict needs both horizons, so it comes after them. It is judged on the return QRB, not
    // on the QRB the text form shows.
    if (ownAltitudeM > 0 && correspondentAltitudeM > 0) {
        report.hasCoverage = true;
        report.coverage =
            geometry::assessCoverage(report.solution.returnQrbKm, report.own.horizonKm, report.correspondent.horizonKm);
    }
    return report;
}

template <class E>
std::string pathText(const PathReport<E>& r, const Options& options) {
    std::string out;
    appendPathText(out, r, options);
    return out;
}

namespace {

// The columns of a path; the long path's two follow with --long-path, and
// the sun's with --sun.
constexpr std::array<Column, 13> pathColumnList = {{
    {"own"},
    {"correspondent"},
    {"edition"},
    {"case"},
    {"qrb", true},
    {"own_azimuth"},
    {"own_azimuth_turned"},
    {"correspondent_azimuth"},
    {"return_qrb", true},
    {"own_horizon", true},
    {"correspondent_horizon", true},
    {"excess", true},
    {"in_sight"},
}};
constexpr std::array<Column, 2> longPathColumnList = {{{"long_path", true}, {"long_path_azimuth"}}};

// Joins two column lists at compile time, a's columns first. The order of the arguments is the
// order of the columns in the table.
template <std::size_t A, std::size_t B>
constexpr std::array<Column, A + B> joined(const std::array<Column, A>& a, const std::array<Column, B>& b) {
    std::array<Column, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

// Each combination is a constant array of its own because pathColumns returns spans, which need
// storage that outlives the call.
constexpr auto withLongPath = joined(pathColumnList, longPathColumnList);
constexpr auto withSunDay = joined(pathColumnList, sunDayColumns);
constexpr auto withSunMoment = joined(pathColumnList, sunMomentColumns);
constexpr auto withLongPathSunDay = joined(withLongPath, sunDayColumns);
constexpr auto withLongPathSunMoment = joined(withLongPath, sunMomentColumns);
// The widest row has 13 cells of the path, 2 of the long path and 16 of the sun at a moment, 31 in
// all. A column added to one of these lists stops the build until maxPathCells follows.
static_assert(withLongPathSunMoment.size() == maxPathCells);

}  // namespace

// Fills the cells from the front and returns their count. A missing value still takes a cell, or
// the later ones would slide under the wrong headings.
template <class E>
std::size_t pathCells(const PathReport<E>& r, const Options& options, CellTexts& texts, std::span<Cell> cells) {
    using R = typename E::Real;
    const Fields f = fieldsOf(r);
    // Distances are converted to the chosen units and written with the shortest exact digits, not
    // rounded as in the text form.
    const auto distance = [&texts, &options](R km) { return numberCell(texts.shortest(inUnits(km, options.units))); };
    const auto ordinaryOnly = [&texts, &f](R value) {
        return f.ordinary ? numberCell(texts.shortest(value)) : noCell();
    };
    std::size_t n = 0;
    cells[n++] = ownTextCell(r.own.locator);
    // Must stay the second cell: correspondentCell names index 1 for reports that put something
    // else there.
    cells[n++] = ownTextCell(r.correspondent.locator);
    cells[n++] = ownTextCell(E::name);
    cells[n++] = ownTextCell(caseName(r.solution.pathCase));
    cells[n++] = distance(r.solution.qrbKm);
    cells[n++] = ordinaryOnly(r.solution.ownAzimuth);
    cells[n++] = ordinaryOnly(r.solution.ownAzimuthTurned);
    cells[n++] = ordinaryOnly(r.solution.correspondentAzimuth);
    cells[n++] = distance(r.solution.returnQrbKm);
    cells[n++] = f.ownHorizon ? distance(r.own.horizonKm) : noCell();
    cells[n++] = f.correspondentHorizon ? distance(r.correspondent.horizonKm) : noCell();
    cells[n++] = r.hasCoverage ? distance(r.coverage.excessKm) : noCell();
    cells[n++] = r.hasCoverage ? numberCell(r.coverage.inSight ? "true" : "false") : noCell();
    if (options.longPath) {
        cells[n++] = distance(r.longPathKm);
        cells[n++] = ordinaryOnly(r.longPathAzimuth);
    }
    // The sun's cells start where the path's end: at index 13, or at 15 with the long path.
    if (options.sun) n += sunCells(sunOf(r, *options.sun), texts, cells.subspan(n));
    return n;
}

std::span<const Column> pathColumns(const Options& options) {
    // The two arrays differ in size and so in type. Naming the span on one side lets the other
    // convert to it.
    if (!options.sun) return options.longPath ? std::span<const Column>(withLongPath) : pathColumnList;
    if (options.sun->hasMoment)
        return options.longPath ? std::span<const Column>(withLongPathSunMoment) : withSunMoment;
    return options.longPath ? std::span<const Column>(withLongPathSunDay) : withSunDay;
}

void appendPathHeader(std::string& out, const Options& options) {
    appendTableHeader(out, options.format, pathColumns(options), options.units);
}

// The columns are worked out once here for all the rows. The options are kept by reference, not
// copied.
PathRows::PathRows(const Options& options)
    : options_(options), table_(options.format, pathColumns(options), options.units) {}

template <class E>
void PathRows::append(std::string& out, const PathReport<E>& report) {
    if (options_.format == Format::text) {
        appendPathText(out, report, options_);
        return;
    }
    // The previous row's texts are dropped before this row's are made.
    texts_.clear();
    const std::size_t count = pathCells(report, options_, texts_, cells_);
    std::size_t replaced = 0;
    table_.append(out, std::span<const Cell>(cells_).first(count), replaced);
}

// Sets up a whole PathRows for one path. A caller with many paths should keep a PathRows of its
// own.
template <class E>
void appendPath(std::string& out, const PathReport<E>& report, const Options& options) {
    PathRows rows(options);
    rows.append(out, report);
}

// The templates are defined in this file, so other files can link only to the instances made here.
// A new public template needs its line in the list.
#define INSTANTIATE_PATH_REPORT(E)                                                                        \
    template std::string azimuthText<E>(E::Real, std::string_view);                                       \
    template std::string distanceText<E>(E::Real, Units);                                                 \
    template std::string qrbText<E>(E::Real, Units);                                                      \
    template PathReport<E> computePath<E>(std::string_view, std::string_view, int, int);                  \
    template std::string pathText<E>(const PathReport<E>&, const Options&);                               \
    template std::size_t pathCells<E>(const PathReport<E>&, const Options&, CellTexts&, std::span<Cell>); \
    template void appendPath<E>(std::string&, const PathReport<E>&, const Options&);                      \
    template void PathRows::append<E>(std::string&, const PathReport<E>&);
EDITIONS_EACH(INSTANTIATE_PATH_REPORT)

}  // namespace qthcalc
