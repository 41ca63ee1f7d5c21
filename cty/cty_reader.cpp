/*
 * Reads the colon-and-comma text of a country file, in pieces of any size, into a CountryFile that
 * lookupCall can search. feed gathers bytes into lines, endLine hands each whole line to takeLine,
 * and that one sends an indented line to takePrefixes and any other to takeHeader. A header line
 * opens a list that must be closed by ';' before the next header, and the aliases in it belong to
 * the entity added last. The first fault is kept in fault_ and stops further lines from being
 * taken. finish must come after the last feed: it takes an unended last line, sorts both alias
 * lists and gives out the result.
 */
#include "cty/cty_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "cty/cty_text.hpp"

namespace cty {

namespace {

// Zero is refused because Overrides uses 0 for "the entity's zone"; takeAlias also relies on it to
// see whether a zone was already given.
std::optional<int> zoneNumber(std::string_view text, int highest) {
    const std::optional<int> zone = wholeNumber(trimmed(text));
    if (!zone || *zone < 1 || *zone > highest) return std::nullopt;
    return zone;
}

bool isContinent(std::string_view text) {
    static constexpr std::string_view known[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
    return std::find(std::begin(known), std::end(known), text) != std::end(known);
}

// The file gives longitudes positive WEST and the hours to add to local
// time for UTC; both are turned here to the east-positive sense the rest of
// the toolkit uses.
std::optional<double> eastLongitude(std::string_view text) {
    const std::optional<double> west = decimalNumber(trimmed(text));
    if (!west || std::fabs(*west) > 180) return std::nullopt;
    // Zero is returned as plain 0.0, since negating it would give -0.0. A file value of 15.85
    // (west) becomes -15.85.
    return *west == 0 ? 0.0 : -*west;
}

std::optional<double> latitudeOf(std::string_view text) {
    const std::optional<double> value = decimalNumber(trimmed(text));
    if (!value || std::fabs(*value) > 90) return std::nullopt;
    return value;
}

std::optional<double> eastUtcOffset(std::string_view text) {
    const std::optional<double> behind = decimalNumber(trimmed(text));
    if (!behind || std::fabs(*behind) > 15) return std::nullopt;
    // A file value of -1.0 (take one hour off local time for UTC) becomes 1.0, so that local time
    // is UTC plus the offset.
    return *behind == 0 ? 0.0 : -*behind;
}

// Knows upper case only: takeAlias raises each character before asking, while takeHeader allows
// lower case beside it.
bool isCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }

// Sorted by text; of one text the entry of a WAE-only entity stands (it is
// the narrower: the Debian file lists Shetland's calls under Scotland too),
// otherwise the first in the file.
void settle(std::vector<Alias>& aliases, const std::vector<Entity>& entities) {
    // The sort must be stable: equal texts stay in file order, which is what lets the loop below
    // keep the first. The order by text is also what the binary search in lookupCall needs.
    std::stable_sort(aliases.begin(), aliases.end(), [](const Alias& a, const Alias& b) { return a.text < b.text; });
    std::vector<Alias> kept;
    kept.reserve(aliases.size());
    for (Alias& alias : aliases) {
        if (!kept.empty() && kept.back().text == alias.text) {
            // Only a WAE-only newcomer replaces an entry that is not one. With the same text under
            // entities A (DXCC), B (WAE only) and C (WAE only), B replaces A and C is dropped.
            if (entities[alias.entity].waeOnly && !entities[kept.back().entity].waeOnly) kept.back() = std::move(alias);
            continue;
        }
        kept.push_back(std::move(alias));
    }
    aliases = std::move(kept);
}

}  // namespace

// The gathered line is whole: take it, or tell that it was too long.
void CountryFileReader::endLine() {
    // Counted before the line is judged, and for lines passed over after a fault too.
    ++lineNumber_;
    if (lineTooLong_) {
        fail("the line is longer than " + std::to_string(maxLineBytes) + " bytes");
    } else if (!fault_.failed) {
        takeLine(line_);
    }
    line_.clear();
    lineTooLong_ = false;
}

// A piece may end anywhere in a line; line_ carries the unfinished part to the next call. "EA8,EA"
// followed by "9;" and a line end is taken as the one line "EA8,EA9;".
void CountryFileReader::feed(std::string_view bytes) {
    bytes_ += bytes.size();
    fault_.checkSize(bytes_, maxFileBytes);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // After a fault, or in the rest of an overlong line, bytes are dropped but line ends are
        // still looked for. line_ therefore never grows past maxLineBytes.
        if (!fault_.failed && !lineTooLong_) {
            // Exactly maxLineBytes still fits. The '\n' is not counted, but a '\r' before it is.
            if (line_.size() + piece.size() > maxLineBytes) {
                lineTooLong_ = true;
                line_.clear();
            } else {
                line_.append(piece);
            }
        }
        if (end == std::string_view::npos) return;
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

void CountryFileReader::takeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) return fail("a NUL byte: this is not a country file");
    if (trimmed(line).empty()) return;
    // The blank test above guarantees a first character here. Indentation alone tells a prefix
    // line from an entity line.
    if (line.front() == ' ' || line.front() == '\t') return takePrefixes(line);
    takeHeader(line);
}

// Cuts the line at its colons and checks each field before the entity is stored. "Canary Islands:
// 33: 36: AF: 28.32: 15.85: 0.0: EA8:" gives CQ zone 33, ITU zone 36, latitude 28.32 and longitude
// -15.85.
void CountryFileReader::takeHeader(std::string_view line) {
    if (listOpen_) {
        return fail("a new entity while the prefixes of " + file_.entities.back().name + " are not ended by ';'");
    }
    std::string_view fields[8];
    std::string_view rest = line;
    for (std::string_view& field : fields) {
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos) {
            // Nine commas, so ten fields or more, and no colon at all mark the CSV form; the
            // message can then name the right file instead of complaining about fields.
            if (std::count(line.begin(), line.end(), ',') >= 9 && line.find(':') == std::string_view::npos) {
                return fail("this is the CSV form of the country file (cty.csv): name the CT form, cty.dat");
            }
            return fail(
                "an entity line needs eight fields each ended by ':' (name, CQ zone, ITU zone, "
                "continent, latitude, longitude, UTC offset, prefix)");
        }
        field = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
    }
    if (!trimmed(rest).empty()) return fail("text after the eighth field of an entity line");
    if (file_.entities.size() >= maxEntities) {
        return fail("more than " + std::to_string(maxEntities) + " entities");
    }
    // Filled as a local and added only when all eight fields have passed, so file_.entities holds
    // no half-checked entity.
    Entity entity;
    entity.name = std::string(trimmed(fields[0]));
    if (entity.name.empty() || entity.name.size() > maxNameBytes) {
        return fail("an entity name of 1 to " + std::to_string(maxNameBytes) + " bytes is needed");
    }
    // The name reaches the terminal as it is: an escape in it would be
    // obeyed there.
    const auto controlByte = [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; };
    // The test compares as unsigned char, because bytes from 0x80 up (accented letters in UTF-8)
    // could be negative as char and would count as control bytes. Later messages use the name
    // unescaped and so depend on this check coming first.
    if (std::any_of(entity.name.begin(), entity.name.end(), controlByte)) {
        return fail("a control byte in the entity name '" + printable(entity.name) + "'");
    }
    const std::optional<int> cq = zoneNumber(fields[1], 40);
    if (!cq) return fail("the CQ zone of " + entity.name + " is not a number from 1 to 40");
    const std::optional<int> itu = zoneNumber(fields[2], 90);
    if (!itu) return fail("the ITU zone of " + entity.name + " is not a number from 1 to 90");
    entity.cqZone = *cq;
    entity.ituZone = *itu;
    entity.continent = std::string(trimmed(fields[3]));
    if (!isContinent(entity.continent)) {
        return fail("the continent of " + entity.name + " is not one of AF AN AS EU NA OC SA");
    }
    const std::optional<double> latitude = latitudeOf(fields[4]);
    if (!latitude) return fail("the latitude of " + entity.name + " is not a number from -90 to 90");
    const std::optional<double> longitude = eastLongitude(fields[5]);
    if (!longitude) return fail("the longitude of " + entity.name + " is not a number from -180 to 180");
    const std::optional<double> offset = eastUtcOffset(fields[6]);
    if (!offset) return fail("the UTC offset of " + entity.name + " is not a number of hours from -15 to 15");
    entity.latitude = *latitude;
    entity.longitude = *longitude;
    entity.utcOffset = *offset;
    std::string_view prefix = trimmed(fields[7]);
    // "*GM/s" becomes a WAE-only entity with the prefix "GM/s"; a lone "*" leaves nothing and is
    // refused below.
    if (!prefix.empty() && prefix.front() == '*') {
        entity.waeOnly = true;
        prefix.remove_prefix(1);
    }
    // The primary prefix is a label ("3D2/c", "SV/a"), not a pattern: its
    // case is kept.
    const bool prefixShape =
        !prefix.empty() && prefix.size() <= maxAliasChars &&
        std::all_of(prefix.begin(), prefix.end(), [](char c) { return isCallCharacter(c) || (c >= 'a' && c <= 'z'); });
    if (!prefixShape) return fail("the primary prefix of " + entity.name + " is missing or not letters and digits");
    entity.primaryPrefix = std::string(prefix);
    file_.entities.push_back(std::move(entity));
    // Lets takePrefixes accept lines. The count starts at zero for each entity, so that a bare ';'
    // can be told from one after a trailing comma.
    listOpen_ = true;
    listAliases_ = 0;
}

void CountryFileReader::takePrefixes(std::string_view line) {
    if (!listOpen_) {
        return fail(file_.entities.empty()
                        ? "a prefix line before the first entity"
                        : "a prefix line after the list of " + file_.entities.back().name + " was ended by ';'");
    }
    std::size_t start = 0;
    // Runs one step past the end, where a made-up ',' closes the last token. Separators are found
    // before overrides are looked at, so an override cannot contain ',' or ';'.
    for (std::size_t at = 0; at <= line.size() && !fault_.failed; ++at) {
        const char c = at < line.size() ? line[at] : ',';
        if (c != ',' && c != ';') continue;
        const std::string_view token = trimmed(line.substr(start, at - start));
        start = at + 1;
        // A line may end with ',' before the next one: nothing after it.
        const bool lineEnd = at == line.size();
        if (token.empty()) {
            // "EA8," leaves an empty token at the line's end: the list stays open and goes on with
            // the next line.
            if (lineEnd) return;
            // A bare ';' is allowed only while the entity has no alias yet; "EA8,;" falls through
            // to the fault below.
            if (c == ';' && listAliases_ == 0) {  // an entity without prefixes
                listOpen_ = false;
                if (!trimmed(line.substr(at + 1)).empty()) fail("text after the ';' that ends a list");
                return;
            }
            return fail("an empty prefix between separators");
        }
        takeAlias(token);
        if (c == ';') {
            listOpen_ = false;
            if (!trimmed(line.substr(at + 1)).empty()) fail("text after the ';' that ends a list");
            return;
        }
        if (lineEnd) return;
    }
}

// Takes one trimmed, non-empty token: an optional '=', the text, then overrides in any order.
// "=G8ERJ(14)[27]" becomes the listed call G8ERJ with CQ zone 14 and ITU zone 27.
void CountryFileReader::takeAlias(std::string_view token) {
    if (aliases_ >= maxAliases) return fail("more than " + std::to_string(maxAliases) + " prefixes and calls");
    Alias alias;
    // The list being open means an entity has been added, so the index of the last one exists.
    alias.entity = static_cast<std::uint32_t>(file_.entities.size() - 1);
    const bool exact = token.front() == '=';
    if (exact) token.remove_prefix(1);
    std::size_t at = 0;
    // Stops at the first character that cannot be in a call, and leaves at there for the override
    // loop.
    while (at < token.size()) {
        const char c = upperCase(token[at]);
        if (!isCallCharacter(c)) break;
        alias.text += c;
        ++at;
    }
    if (alias.text.empty() || alias.text.size() > maxAliasChars) {
        return fail("a prefix of 1 to " + std::to_string(maxAliasChars) + " letters, digits or '/' is needed, not '" +
                    printable(token) + "'");
    }
    const std::string quotedToken = "'" + printable(token) + "'";
    Overrides& o = alias.overrides;
    while (at < token.size()) {
        const char open = token[at];
        char close = 0;
        switch (open) {
            case '(': close = ')'; break;
            case '[': close = ']'; break;
            case '<': close = '>'; break;
            case '{': close = '}'; break;
            case '~': close = '~'; break;
            default: return fail("an unknown mark in " + quotedToken);
        }
        // The search starts after the opening mark because '~' closes with the same character it
        // opens with.
        const std::size_t end = token.find(close, at + 1);
        if (end == std::string_view::npos)
            return fail("an override not closed by '" + std::string(1, close) + "' in " + quotedToken);
        const std::string_view inside = token.substr(at + 1, end - at - 1);
        at = end + 1;
        bool good = true;
        bool twice = false;
        if (open == '(') {
            // Looked at before the new value is stored; afterwards the first override of a kind
            // would look like a second.
            twice = o.cqZone != 0;
            const std::optional<int> zone = zoneNumber(inside, 40);
            good = zone.has_value();
            if (good) o.cqZone = *zone;
        } else if (open == '[') {
            twice = o.ituZone != 0;
            const std::optional<int> zone = zoneNumber(inside, 90);
            good = zone.has_value();
            if (good) o.ituZone = *zone;
        } else if (open == '<') {
            twice = o.hasPoint;
            const std::size_t slash = inside.find('/');
            const std::optional<double> latitude =
                slash == std::string_view::npos ? std::nullopt : latitudeOf(inside.substr(0, slash));
            const std::optional<double> longitude =
                slash == std::string_view::npos ? std::nullopt : eastLongitude(inside.substr(slash + 1));
            // A point needs both halves: without '/' both are empty and the override is refused.
            good = latitude && longitude;
            if (good) {
                o.hasPoint = true;
                o.latitude = *latitude;
                o.longitude = *longitude;
            }
        } else if (open == '{') {
            twice = !o.continent.empty();
            good = isContinent(inside);
            if (good) o.continent = std::string(inside);
        } else {
            twice = o.hasUtcOffset;
            const std::optional<double> offset = eastUtcOffset(inside);
            good = offset.has_value();
            if (good) {
                o.hasUtcOffset = true;
                o.utcOffset = *offset;
            }
        }
        // Both tests return before the alias is stored, so a refused token adds nothing to the
        // lists or the counts.
        if (twice) return fail("an override given twice in " + quotedToken);
        if (!good) return fail("a bad override in " + quotedToken);
    }
    // aliases_ runs over the whole file for the maxAliases bound; listAliases_ covers the current
    // entity only.
    ++aliases_;
    ++listAliases_;
    (exact ? file_.calls : file_.prefixes).push_back(std::move(alias));
}

CountryFileRead CountryFileReader::finish() {
    // Must come first: the last line may hold the ';' that closes the list, or the only header.
    if (!line_.empty() || lineTooLong_) endLine();  // a last line without its line end
    if (!fault_.failed && listOpen_) fail("the prefixes of " + file_.entities.back().name + " are not ended by ';'");
    if (file_.entities.empty()) fault_.wholeFile("no entity in the file: it is empty or not a country file");
    CountryFileRead read;
    if (fault_.failed) {
        read.line = fault_.line;
        read.error = fault_.error;
        return read;
    }
    settle(file_.prefixes, file_.entities);
    settle(file_.calls, file_.entities);
    // Lets the lookup start at the longest length that can match. Listed calls are left out, as
    // they are matched whole.
    for (const Alias& prefix : file_.prefixes) file_.longestPrefix = std::max(file_.longestPrefix, prefix.text.size());
    read.ok = true;
    read.file = std::move(file_);
    // Moving leaves the vectors in an unspecified state and longestPrefix with its old number, so
    // the member is set back to an empty file.
    file_ = CountryFile{};
    return read;
}

CountryFileRead readCountryFile(std::string_view bytes) {
    CountryFileReader reader;
    reader.feed(bytes);
    return reader.finish();
}

}  // namespace cty
