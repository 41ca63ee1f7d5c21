#include "logs/adif_fill.hpp"

#include <algorithm>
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

std::string filledRecord(const AdifRecord& record, const std::string& distance, const std::string& antennaAzimuth,
                         bool overwrite) {
    std::vector<Edit> edits;
    std::string added;
    const std::string_view separator = separatorOf(record);
    for (const auto& [name, value] : {std::pair<std::string_view, const std::string&>{"DISTANCE", distance},
                                      std::pair<std::string_view, const std::string&>{"ANT_AZ", antennaAzimuth}}) {
        if (value.empty()) continue;
        const AdifField* field = record.find(name);
        if (field == nullptr) {
            added += adifField(name, value);
            added += separator;
        } else if (overwrite || field->dataEnd == field->dataStart) {  // an empty field has no value to keep
            // The name keeps its case and the type indicator stays.
            std::string tag = "<" + field->name + ":" + std::to_string(value.size());
            if (!field->type.empty()) tag += ":" + field->type;
            edits.push_back({field->tagStart, field->dataEnd, tag + ">" + value});
        }
    }
    if (removesAzimuth(record, distance, antennaAzimuth, overwrite)) {
        const AdifField& stale = *record.find("ANT_AZ");
        std::size_t end = stale.dataEnd;
        while (end < record.eorStart && (record.bytes[end] == ' ' || record.bytes[end] == '\t')) ++end;
        edits.push_back({stale.tagStart, end, std::string()});
    }
    if (!added.empty()) edits.push_back({record.eorStart, record.eorStart, added});
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start < b.start; });
    std::string out;
    out.reserve(record.bytes.size() + 48);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        out.append(record.bytes.substr(copied, edit.start - copied));
        out += edit.text;
        copied = edit.end;
    }
    out.append(record.bytes.substr(copied));
    return out;
}

bool removesAzimuth(const AdifRecord& record, const std::string& distance, const std::string& antennaAzimuth,
                    bool overwrite) {
    return overwrite && !distance.empty() && antennaAzimuth.empty() && record.find("ANT_AZ") != nullptr;
}

}  // namespace logs
