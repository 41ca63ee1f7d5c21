#include "logs/adif_fill.hpp"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "geometry/locator_precision.hpp"
#include "logs/log_text.hpp"

namespace logs {

namespace {

// The locator of a square field and its _EXT field; the problem when the
// square is there but is not a locator.
bool onlyBlanks(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string locatorOf(const AdifRecord& record, std::string_view squareName, std::string_view extName,
                      AdifLocators& locators) {
    std::string& problem = locators.problem;
    const AdifField* square = record.find(squareName);
    if (square == nullptr || square->dataEnd == square->dataStart) return {};  // empty: no locator
    if (onlyBlanks(record.data(*square))) {
        locators.blankSquare = true;
        return {};
    }
    std::string locator = upperAscii(record.data(*square));
    if (locator.size() == 8) {
        const std::string ext = upperAscii(record.value(extName));
        if (ext.size() >= 2 && geometry::locatorPrecision(locator + ext.substr(0, 2)) == 10) {
            locator += ext.substr(0, 2);
        }
    }
    if (geometry::locatorPrecision(locator) == 0) {
        if (problem.empty()) {
            problem = std::string(squareName) + " " + shown(record.data(*square)) + " is not a locator";
        }
        return {};
    }
    return locator;
}

struct Edit {
    std::size_t start;
    std::size_t end;
    std::string text;
};

// The separator to put after a new field: the bytes between the last
// field's data and <EOR> when they are a little white space, else a blank.
std::string_view separatorOf(const AdifRecord& record) {
    if (record.fields.empty()) return " ";
    const std::size_t from = record.fields.back().dataEnd;
    if (from > record.eorStart) return " ";
    const std::string_view gap = record.bytes.substr(from, record.eorStart - from);
    if (gap.size() > 4) return " ";
    for (const char c : gap) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return " ";
    }
    return gap;
}

}  // namespace

AdifLocators adifLocators(const AdifRecord& record, std::string_view ownDefault) {
    AdifLocators locators;
    locators.correspondent = locatorOf(record, "GRIDSQUARE", "GRIDSQUARE_EXT", locators);
    const std::string_view ownSquare = record.value("MY_GRIDSQUARE");
    if (!ownSquare.empty() && !onlyBlanks(ownSquare)) {
        locators.own = locatorOf(record, "MY_GRIDSQUARE", "MY_GRIDSQUARE_EXT", locators);
    } else {
        locators.blankSquare = locators.blankSquare || !ownSquare.empty();
        locators.own = upperAscii(ownDefault);
    }
    return locators;
}

std::string adifField(std::string_view name, std::string_view data) {
    const std::string length = std::to_string(data.size());
    std::string out;
    out.reserve(name.size() + length.size() + data.size() + 3);
    out.append(1, '<').append(name).append(1, ':').append(length).append(1, '>').append(data);
    return out;
}

namespace {

void appendLength(std::string& out, std::size_t length) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, length);
    out.append(digits, result.ptr);
}

// One field as ADIF writes it, appended: <NAME:LENGTH>data.
void appendAdifField(std::string& out, std::string_view name, std::string_view data) {
    out += '<';
    out += name;
    out += ':';
    appendLength(out, data.size());
    out += '>';
    out += data;
}

}  // namespace

void appendFilledRecord(std::string& out, const AdifRecord& record, std::string_view distance,
                        std::string_view antennaAzimuth, bool overwrite) {
    // The changes to the record's bytes: a field rewritten where it stands
    // (each of the two), with --overwrite every later copy of it removed (a
    // reader that takes the last copy would read the old value), a stale
    // ANT_AZ removed with its copies, the new fields before <EOR>. They are
    // applied in the order of their place.
    enum class Change { rewrite, remove, add };
    struct Place {
        std::size_t start;
        std::size_t end;
        Change change;
        const AdifField* field;
        std::string_view value;
    };
    std::vector<Place> places;
    const auto removeField = [&](const AdifField& field) {
        std::size_t end = field.dataEnd;
        while (end < record.eorStart && (record.bytes[end] == ' ' || record.bytes[end] == '\t')) ++end;
        places.push_back({field.tagStart, end, Change::remove, nullptr, {}});
    };
    const auto removeCopies = [&](std::string_view name, const AdifField* kept) {
        for (const AdifField& field : record.fields) {
            if (&field != kept && equalNoCase(field.name, name)) removeField(field);
        }
    };
    const std::pair<std::string_view, std::string_view> values[] = {{"DISTANCE", distance}, {"ANT_AZ", antennaAzimuth}};
    bool adds = false;
    for (const auto& [name, value] : values) {
        if (value.empty()) continue;
        const AdifField* field = record.find(name);
        if (field == nullptr) {
            adds = true;
        } else if (overwrite || field->dataEnd == field->dataStart) {  // an empty field has no value to keep
            places.push_back({field->tagStart, field->dataEnd, Change::rewrite, field, value});
            if (overwrite) removeCopies(name, field);
        }
    }
    if (removesAzimuth(record, distance, antennaAzimuth, overwrite)) removeCopies("ANT_AZ", nullptr);
    if (adds) places.push_back({record.eorStart, record.eorStart, Change::add, nullptr, {}});
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.start < b.start; });
    const std::string_view separator = separatorOf(record);
    std::size_t copied = 0;
    for (const Place& place : places) {
        out.append(record.bytes.substr(copied, place.start - copied));
        if (place.change == Change::rewrite) {
            // The name keeps its case and the type indicator stays.
            out += '<';
            out += place.field->name;
            out += ':';
            appendLength(out, place.value.size());
            if (!place.field->type.empty()) {
                out += ':';
                out += place.field->type;
            }
            out += '>';
            out += place.value;
        } else if (place.change == Change::add) {
            for (const auto& [name, value] : values) {
                if (value.empty() || record.find(name) != nullptr) continue;
                appendAdifField(out, name, value);
                out += separator;
            }
        }
        copied = place.end;
    }
    out.append(record.bytes.substr(copied));
}

std::string filledRecord(const AdifRecord& record, const std::string& distance, const std::string& antennaAzimuth,
                         bool overwrite) {
    std::string out;
    out.reserve(record.bytes.size() + 48);
    appendFilledRecord(out, record, distance, antennaAzimuth, overwrite);
    return out;
}

bool removesAzimuth(const AdifRecord& record, std::string_view distance, std::string_view antennaAzimuth,
                    bool overwrite) {
    return overwrite && !distance.empty() && antennaAzimuth.empty() && record.find("ANT_AZ") != nullptr;
}

std::size_t azimuthsRemoved(const AdifRecord& record, std::string_view distance, std::string_view antennaAzimuth,
                            bool overwrite) {
    if (!removesAzimuth(record, distance, antennaAzimuth, overwrite)) return 0;
    return static_cast<std::size_t>(
        std::count_if(record.fields.begin(), record.fields.end(),
                      [](const AdifField& field) { return equalNoCase(field.name, "ANT_AZ"); }));
}

}  // namespace logs
