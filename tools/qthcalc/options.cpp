#include "tools/qthcalc/options.hpp"

#include <charconv>
#include <initializer_list>
#include <optional>

#include "geometry/locator_characters.hpp"
#include "geometry/locator_precision.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

// A leading minus followed by a digit or a point is a negative number (a
// coordinate for --locate), not an option.
bool looksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char second = arg[1];
    return !(geometry::isDigit(static_cast<unsigned char>(second)) || second == '.');
}

ParsedOptions refused(std::string error) {
    ParsedOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

// The value of "--name=value" or of "--name value"; false when missing.
bool takeValue(const std::vector<std::string_view>& args, std::size_t& i, std::string_view name,
               std::string_view& value) {
    const std::string_view arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (arg.size() == name.size() && i + 1 < args.size()) {
        value = args[++i];
        return true;
    }
    return false;
}

// Whole or decimal seconds, 1 to 3600.
std::optional<double> parseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(value >= 1 && value <= 3600)) return std::nullopt;
    return value;
}

struct ModeFlag {
    const char* name;
    bool given;
};

// "--a and --b do not go together" for the first two modes given, or empty.
std::string modeClash(std::initializer_list<ModeFlag> flags) {
    const char* first = nullptr;
    for (const ModeFlag& flag : flags) {
        if (!flag.given) continue;
        if (first != nullptr) return std::string(first) + " and " + flag.name + " do not go together";
        first = flag.name;
    }
    return {};
}

bool startsWithName(std::string_view arg, std::string_view name) {
    return arg.substr(0, name.size()) == name && (arg.size() == name.size() || arg[name.size()] == '=');
}

// Whole pixels within the sizes the map is drawn at; false otherwise.
bool parseMapSize(std::string_view text, int& sizePx) {
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < map::minMapSizePx || value > map::maxMapSizePx) return false;
    sizePx = value;
    return true;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string_view>& args) {
    Options options;
    bool help = false, version = false, batch = false, locate = false, operandsOnly = false;
    bool precisionGiven = false, mapSizeGiven = false, edi = false, adif = false, ownGiven = false;
    bool stationGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (operandsOnly || !looksLikeOption(arg)) {
            options.operands.emplace_back(arg);
        } else if (arg == "--") {
            operandsOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == "--locate") {
            locate = true;
        } else if (startsWithName(arg, "--edi") || startsWithName(arg, "--adif")) {
            const std::string_view name = startsWithName(arg, "--edi") ? "--edi" : "--adif";
            std::string_view value;
            if (!takeValue(args, i, name, value) || value.empty()) {
                return refused(std::string(name) + " needs a log file (- for standard input)");
            }
            (name == "--edi" ? edi : adif) = true;
            options.logPath = std::string(value);
        } else if (arg == "--rewrite") {
            options.rewrite = true;
        } else if (arg == "--overwrite") {
            options.overwrite = true;
        } else if (startsWithName(arg, "--own")) {
            std::string_view value;
            if (!takeValue(args, i, "--own", value)) return refused("--own needs a locator");
            options.ownLocator = std::string(value);
            ownGiven = true;
        } else if (arg == "--long-path") {
            options.longPath = true;
        } else if (startsWithName(arg, "--units")) {
            std::string_view value;
            if (!takeValue(args, i, "--units", value)) return refused("--units needs a value: km or mi");
            if (value == "km") {
                options.units = Units::km;
            } else if (value == "mi") {
                options.units = Units::mi;
            } else {
                return refused("unknown units " + quoted(value) + ": use km or mi");
            }
        } else if (startsWithName(arg, "--precision")) {
            std::string_view value;
            if (!takeValue(args, i, "--precision", value)) return refused("--precision needs a value: 2, 4, 6, 8 or 10");
            const int characters = value.size() == 1 && value[0] >= '0' && value[0] <= '9' ? value[0] - '0'
                                   : value == "10"                                        ? 10
                                                                                          : 0;
            if (!geometry::isLocatorPrecision(characters)) {
                return refused("unknown precision " + quoted(value) + ": use 2, 4, 6, 8 or 10 characters");
            }
            options.precision = characters;
            precisionGiven = true;
        } else if (arg == "--rotate") {
            options.rotate = true;  // no separate value: a locator may follow
        } else if (arg.substr(0, 9) == "--rotate=") {
            options.rotate = true;
            options.rotator = std::string(arg.substr(9));
            if (options.rotator.empty()) return refused("--rotate= needs HOST[:PORT]");
        } else if (startsWithName(arg, "--rotate-timeout")) {
            std::string_view value;
            if (!takeValue(args, i, "--rotate-timeout", value)) return refused("--rotate-timeout needs a number of seconds");
            const std::optional<double> seconds = parseSeconds(value);
            if (!seconds) return refused("--rotate-timeout must be a number of seconds from 1 to 3600, not " + quoted(value));
            options.rotateTimeoutSeconds = *seconds;
        } else if (startsWithName(arg, "--rotator-offset") || startsWithName(arg, "--tolerance") ||
                   startsWithName(arg, "--avoid")) {
            const std::string_view name = startsWithName(arg, "--rotator-offset") ? "--rotator-offset"
                                          : startsWithName(arg, "--tolerance")    ? "--tolerance"
                                                                                  : "--avoid";
            std::string_view value;
            if (!takeValue(args, i, name, value)) return refused(std::string(name) + " needs a value");
            rotator::StationSettings station;
            const std::string error =
                rotator::applySetting(station, name == "--rotator-offset" ? "offset" : name.substr(2), value);
            if (!error.empty()) return refused(std::string(name) + ": " + error + ", not " + quoted(value));
            if (name == "--rotator-offset") options.rotatorOffset = station.offset;
            if (name == "--tolerance") options.tolerance = station.tolerance;
            if (name == "--avoid") {
                if (options.avoid.size() == rotator::maxSectors) return refused("--avoid: at most 8 no-go sectors");
                options.avoid.push_back(station.avoid.front());
            }
            stationGiven = true;
        } else if (arg == "--bidirectional") {
            options.bidirectional = true;
            stationGiven = true;
        } else if (startsWithName(arg, "--map-size")) {
            std::string_view value;
            if (!takeValue(args, i, "--map-size", value) || !parseMapSize(value, options.mapSizePx)) {
                return refused("--map-size takes whole pixels from " + std::to_string(map::minMapSizePx) + " to " +
                               std::to_string(map::maxMapSizePx));
            }
            mapSizeGiven = true;
        } else if (startsWithName(arg, "--map")) {
            std::string_view value;
            if (!takeValue(args, i, "--map", value) || value.empty()) {
                return refused("--map needs a file name, or - for standard output");
            }
            options.mapFile = value;
        } else if (startsWithName(arg, "--edition")) {
            std::string_view value;
            if (!takeValue(args, i, "--edition", value)) return refused("--edition needs a value: panel or menu");
            if (value == "panel") {
                options.edition = Edition::panel;
            } else if (value == "menu") {
                options.edition = Edition::menu;
            } else {
                return refused("unknown edition " + quoted(value) + ": use panel or menu");
            }
        } else if (startsWithName(arg, "--format")) {
            std::string_view value;
            if (!takeValue(args, i, "--format", value)) return refused("--format needs a value: text, tsv or json");
            if (value == "text") {
                options.format = Format::text;
            } else if (value == "tsv") {
                options.format = Format::tsv;
            } else if (value == "json") {
                options.format = Format::json;
            } else {
                return refused("unknown format " + quoted(value) + ": use text, tsv or json");
            }
        } else {
            return refused("unknown option " + quoted(arg));
        }
    }

    if (precisionGiven && !locate && !help && !version) return refused("--precision goes with --locate");
    ParsedOptions parsed;
    const std::size_t count = options.operands.size();
    if (help) {
        options.mode = Mode::help;
    } else if (version) {
        options.mode = Mode::version;
    } else if (const std::string clash = modeClash({{"--batch", batch}, {"--locate", locate}, {"--edi", edi},
                                                    {"--adif", adif}});
               !clash.empty()) {
        return refused(clash);
    } else if ((edi || adif) && (options.rotate || !options.mapFile.empty())) {
        return refused(std::string(edi ? "--edi" : "--adif") + (options.rotate ? " and --rotate" : " and --map") +
                       " do not go together");
    } else if (options.rewrite && !edi) {
        return refused("--rewrite goes with --edi");
    } else if ((ownGiven || options.overwrite) && !adif) {
        return refused(std::string(ownGiven ? "--own" : "--overwrite") + " goes with --adif");
    } else if (stationGiven && !options.rotate) {
        return refused("the rotator settings (--rotator-offset, --bidirectional, --tolerance, --avoid) go with --rotate");
    } else if (options.rotate && (batch || locate || count < 2)) {
        return refused("--rotate points at one path: it needs OWN and CORRESPONDENT");
    } else if (mapSizeGiven && options.mapFile.empty()) {
        return refused("--map-size goes with --map");
    } else if (options.rotate && !options.mapFile.empty()) {
        return refused("--rotate and --map do not go together");
    } else if (locate && !options.mapFile.empty()) {
        return refused("--map and --locate do not go together");
    } else if (edi || adif) {
        if (count != 0) return refused(std::string(edi ? "--edi" : "--adif") + " takes no locators");
        options.mode = edi ? Mode::edi : Mode::adif;
    } else if (!options.mapFile.empty() && !batch) {
        if (count < 2) return refused("--map needs OWN and at least one CORRESPONDENT");
        options.mode = Mode::map;
    } else if (batch) {
        if (count != 0) return refused("--batch reads its pairs from standard input and takes no locators");
        options.mode = Mode::batch;
    } else if (locate) {
        if (count != 2) return refused("--locate needs a latitude and a longitude");
        options.mode = Mode::locate;
    } else if (count == 0) {
        return refused("no locator given");
    } else if (count == 1) {
        options.mode = Mode::locator;
    } else if (count == 2 || count == 4) {
        options.mode = Mode::path;
    } else if (count == 3) {
        return refused("altitudes come in pairs: give both OWN_ALT and CORR_ALT, or neither");
    } else {
        return refused("too many arguments");
    }
    parsed.ok = true;
    parsed.options = std::move(options);
    return parsed;
}

}  // namespace qthcalc
