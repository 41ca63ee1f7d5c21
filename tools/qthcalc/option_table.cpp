/*
 * Holds the rules of the command line as two constant tables, one of modes and one of options,
 * with the functions that turn an option's value into fields of Options. A mode row names the
 * options that select it and checks the number of operands; an option row names the modes it
 * belongs to, the partner it needs, what it excludes and its help text. An apply function stores
 * the value and returns an empty string, or returns the message that refuses it and leaves the
 * field as it was. Callers reach the tables through modeTable() and optionTable().
 */
#include "tools/qthcalc/option_table.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>
#include <tuple>
#include <type_traits>

#include "map/map_layout.hpp"
#include "rotator/station.hpp"
#include "sun/utc_time.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

using enum Mode;

// The order of the rows is the order of --help; a refusal of two options
// names them in this order too.
constexpr ModeSet everyMode =
    modeSet(help, version, path, locator, locate, batch, map, batchMap, edi, adif, entities, entitiesMap, follow);
// Modes whose results are paths. --long-path takes the set as it is and --units adds edi to it, so
// a mode put in here gains both options at once.
constexpr ModeSet pathModes = modeSet(path, batch, map, batchMap, adif, entities, entitiesMap);
// The modes that turn the rotator.
constexpr ModeSet rotatorModes = modeSet(path, follow);

// One choice for each edition of the registry, the default first.
template <class E>
void setEdition(Options& options) {
    // The edition is kept by name, since Options is one type for all editions and cannot carry E
    // itself.
    options.edition = E::name;
}

// Expands the registry's tuple into one Choice per edition, in the tuple's order. The pointer
// parameter serves to deduce E... and is never read. The last field is true just for the type that
// is DefaultEdition, so the default follows the registry without a change here.
template <class... E>
constexpr std::array<Choice, sizeof...(E)> editionChoicesOf(std::tuple<E...>*) {
    return {Choice{E::name, E::computes, &setEdition<E>, std::is_same_v<E, editions::DefaultEdition>}...};
}

// A null pointer is enough to carry the tuple type, so no edition object has to be built.
constexpr auto editionChoices = editionChoicesOf(static_cast<editions::AllEditions*>(nullptr));

// Each row is the word, its help, the function that stores it and, for one row, the mark of the
// default. The lambdas capture nothing, which lets them turn into plain function pointers inside a
// constexpr table.
constexpr Choice formatChoices[] = {
    {"text", "readable lines", [](Options& o) { o.format = Format::text; }, true},
    {"tsv", "a header line, then one tab-separated row per result", [](Options& o) { o.format = Format::tsv; }},
    {"json", "one JSON object per result (JSON Lines with --batch)", [](Options& o) { o.format = Format::json; }},
};

// The choice stores just the unit; code that prints a distance passes options.units on, as the
// map's labels do through qrbText.
constexpr Choice unitChoices[] = {
    {"km", "every distance in km", [](Options& o) { o.units = Units::km; }, true},
    {"mi",
     "every distance in international miles (1.609344 km); the tsv and json names say so: qrb_mi, "
     "return_qrb_mi, ...",
     [](Options& o) { o.units = Units::mi; }},
};

// The help texts are empty because the words explain themselves; the row of --precision describes
// them together. No entry carries the mark of a default here, unlike the other choice lists.
constexpr Choice precisionChoices[] = {
    {"2", "", [](Options& o) { o.precision = 2; }},   {"4", "", [](Options& o) { o.precision = 4; }},
    {"6", "", [](Options& o) { o.precision = 6; }},   {"8", "", [](Options& o) { o.precision = 8; }},
    {"10", "", [](Options& o) { o.precision = 10; }},
};

// Whole or decimal seconds, 1 to 3600.
std::optional<double> parseSeconds(std::string_view text) {
    // from_chars ignores the locale and takes neither leading blanks nor a plus sign. The end
    // pointer must reach the end of the text, so "90" and "1.5" pass while "90s" stops at the s
    // and is refused.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Written as the negation of the accepted range so that NaN, which from_chars can read from
    // "nan" and which fails every comparison, is refused as well.
    if (!(value >= 1 && value <= 3600)) return std::nullopt;
    return value;
}

// Whole threads, 1 to maxJobs.
std::string applyJobs(std::string_view text, Options& options) {
    // The whole text must be a number: "4x" stops before its end and is refused, and a number too
    // large for int comes back as an error. The test for empty text stands before text[0], which
    // must not be read without a character. The row of --jobs writes its range out in words, so a
    // change of maxJobs has to reach those texts too.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > maxJobs) {
        return "--jobs takes a whole number of threads from 1 to " + std::to_string(maxJobs);
    }
    options.jobs = value;
    return {};
}

// The limits are taken from the map's own constants. The row of --map-size spells its numbers out
// instead, so a change of the constants has to be carried over to its texts.
std::string mapSizeRefusal() {
    return "--map-size takes whole pixels from " + std::to_string(map::minMapSizePx) + " to " +
           std::to_string(map::maxMapSizePx);
}

// Whole pixels within the sizes the map is drawn at.
std::string applyMapSize(std::string_view text, Options& options) {
    // The same strict reading as in applyJobs: "800" passes, while "800px", "+800" and an empty
    // text are refused.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size() ||
        value < map::minMapSizePx || value > map::maxMapSizePx) {
        return mapSizeRefusal();
    }
    options.mapSizePx = value;
    return {};
}

// Both bounds are accepted: "1" and "3600" pass, "0.5" and "3601" do not. The field is written
// after the check, so a refused value leaves the earlier timeout in place.
std::string applyRotateTimeout(std::string_view text, Options& options) {
    const std::optional<double> seconds = parseSeconds(text);
    if (!seconds) return "--rotate-timeout must be a number of seconds from 1 to 3600, not " + quoted(text);
    options.rotateTimeoutSeconds = *seconds;
    return {};
}

// One of the rotator's station settings, read by the same rules as the
// settings of RBP_ROTATOR.
std::string applyStation(std::string_view name, std::string_view value, Options& options) {
    // A fresh scratch object for each call. The shared parser fills it, and then just the one
    // setting that was named is copied, so the scratch object's defaults never overwrite what
    // other options have stored.
    rotator::StationSettings station;
    const std::string error =
        rotator::applySetting(station, name == "--rotator-offset" ? "offset" : name.substr(2), value);
    // The setting's name is the option without its two dashes, "--tolerance" giving "tolerance";
    // --rotator-offset is the exception, as its setting is called "offset".
    if (!error.empty()) return std::string(name) + ": " + error + ", not " + quoted(value);
    if (name == "--rotator-offset") options.rotatorOffset = station.offset;
    if (name == "--tolerance") options.tolerance = station.tolerance;
    // Repeated options add up instead of replacing each other. The scratch object is new each
    // time, so front() is the sector just read, and the count is tested before it is added.
    if (name == "--avoid") {
        if (options.avoid.size() == rotator::maxSectors) return "--avoid: at most 8 no-go sectors";
        options.avoid.push_back(station.avoid.front());
    }
    return {};
}

// --sun, --sun=now, --sun=YYYY-MM-DD or --sun=YYYY-MM-DDTHH:MMZ.
std::string applySun(std::string_view value, Options& options) {
    // A bare --sun arrives as an empty value and means the same as now. The clock is read once,
    // here, so later results share one moment however long the run takes.
    if (value.empty() || value == "now") {
        options.sun = sun::sunRequestAt(static_cast<std::int64_t>(std::time(nullptr)));
        return {};
    }
    const sun::ParsedSunRequest parsed = sun::parseSunRequest(value);
    // The parser's message is passed on unchanged, and options.sun is set just for a value that
    // was understood.
    if (!parsed.ok) return parsed.error;
    options.sun = parsed.request;
    return {};
}

// Shared by the rows of the four options it names, so that each gives the same answer when
// --rotate is absent; a further station setting belongs in this text as well.
constexpr std::string_view stationWithoutRotate =
    "the rotator settings (--rotator-offset, --bidirectional, --tolerance, --avoid) go with --rotate";

// For modes that read a log and take no operands: an empty result accepts the count, and otherwise
// the option's name opens the message.
std::string noOperands(std::string_view option, std::size_t count) {
    return count == 0 ? std::string() : std::string(option) + " takes no locators";
}

// The rewrite writes the log, and the log copy is what --overwrite fills.
constexpr std::string_view rewriteExcludes[] = {"--format"};
// These entries name a value along with the option, so --format=text is not excluded here, while
// --rewrite above excludes --format as a whole.
constexpr std::string_view overwriteExcludes[] = {"--format=tsv", "--format=json"};

constexpr std::string_view batchSelectors[] = {"--batch"};
constexpr std::string_view locateSelectors[] = {"--locate"};
constexpr std::string_view mapSelectors[] = {"--map"};
// Both names are listed, which tells this mode apart from batch and map, whose lists hold one
// each; entitiesMap is built in the same way.
constexpr std::string_view batchMapSelectors[] = {"--batch", "--map"};
constexpr std::string_view ediSelectors[] = {"--edi"};
constexpr std::string_view adifSelectors[] = {"--adif"};
constexpr std::string_view entitiesSelectors[] = {"--entities"};
constexpr std::string_view entitiesMapSelectors[] = {"--entities", "--map"};

// Used by both entities modes. No operand and two or more are refused with the same sentence,
// since it names both mistakes.
std::string ownAlone(std::size_t count) {
    return count == 1 ? std::string() : std::string("--entities needs OWN, the own locator, and nothing else");
}
constexpr std::string_view followSelectors[] = {"--follow"};

// Each row gives the mode, its selecting options, the operands as the help shows them, a summary,
// a name for the operands and a check of their number. The check sees the count alone, not the
// texts, and an empty string means that the count is accepted. path and locator have no selecting
// options: they are the modes of bare operands.
const ModeSpec modes[] = {
    {path,
     {},
     "OWN CORRESPONDENT [OWN_ALT CORR_ALT]",
     "the QRB and the azimuths of a path; with both altitudes the radio horizons",
     "OWN and CORRESPONDENT",
     [](std::size_t count) -> std::string {
         // Two and four operands are the full forms, and 3 gets its own message because one
         // altitude is missing. A count of 1 is let through here; the help of --call asks for OWN
         // alone.
         if (count == 0) return "no locator given";
         if (count == 3) return "altitudes come in pairs: give both OWN_ALT and CORR_ALT, or neither";
         if (count > 4) return "too many arguments";
         return {};
     }},
    {locator,
     {},
     "LOCATOR",
     "the centre of a locator's square",
     "a single LOCATOR",
     [](std::size_t) { return std::string(); }},
    {locate, locateSelectors, "LAT LON", "the locator of a point and the centre of its square", "",
     [](std::size_t count) {
         // Both numbers are required, so 0, 1 and 3 are refused alike.
         return count == 2 ? std::string() : std::string("--locate needs a latitude and a longitude");
     }},
    {batch, batchSelectors, "", "every pair of standard input", "",
     [](std::size_t count) {
         return count == 0 ? std::string()
                           : std::string("--batch reads its pairs from standard input and takes no locators");
     }},
    {map, mapSelectors, "OWN CORRESPONDENT...", "a map of the paths from OWN", "",
     [](std::size_t count) {
         return count >= 2 ? std::string() : std::string("--map needs OWN and at least one CORRESPONDENT");
     }},
    {batchMap, batchMapSelectors, "", "a map of every pair of standard input", "",
     [](std::size_t count) {
         // The same words as for --batch alone, because here too the stations come from standard
         // input and an operand would have no place.
         return count == 0 ? std::string()
                           : std::string("--batch reads its pairs from standard input and takes no locators");
     }},
    {edi, ediSelectors, "", "score a REG1TEST contest log", "",
     [](std::size_t count) { return noOperands("--edi", count); }},
    {adif, adifSelectors, "", "DISTANCE and ANT_AZ for every QSO of an ADIF log", "",
     [](std::size_t count) { return noOperands("--adif", count); }},
    {entities, entitiesSelectors, "OWN", "the path from OWN to every entity of the country file", "", ownAlone},
    {entitiesMap, entitiesMapSelectors, "OWN", "a map of OWN with every entity of the country file", "", ownAlone},
    {follow, followSelectors, "[OWN]", "turn the rotator to the station WSJT-X or a logger is working", "",
     [](std::size_t count) {
         // None is accepted as well as one, since the own locator can also come from WSJT-X, as
         // the help of --follow says.
         return count <= 1 ? std::string() : std::string("--follow takes at most one locator, the own one");
     }},
};

// The fields are named, and C++ requires them in the order OptionSpec declares them; a field left
// out keeps its default. A row with choices needs no apply, as the chosen entry has its own
// function. --batch, --entities and --locate have neither, because they act by selecting a mode,
// and --help and --version store no value either. A new row needs its modes set, and help texts
// that state ranges or defaults have to be kept in step with the code by hand.
const OptionSpec options[] = {
    {.name = "--edition",
     .argument = Argument::required,
     .choices = editionChoices,
     .noun = "edition",
     .modes = modeSet(path, locator, locate, batch, map, batchMap, adif, entities, entitiesMap),
     .completion = Completion::choices},
    {.name = "--format",
     .argument = Argument::required,
     .choices = formatChoices,
     .noun = "format",
     .modes = modeSet(path, locator, locate, batch, edi, adif, entities),
     .completion = Completion::choices},
    {.name = "--units",
     .argument = Argument::required,
     .choices = unitChoices,
     .noun = "units",
     .modes = pathModes | modeBit(edi),
     .completion = Completion::choices},
    {.name = "--long-path",
     .help = "also the long path: 40030 km (the programs' sphere) less the QRB, and the own azimuth turned by "
             "180 degrees; in tsv and json the columns long_path_km (or _mi) and long_path_azimuth, last",
     .modes = pathModes,
     .apply =
         [](std::string_view, Options& o) {
             // Just a switch; the figures are worked out with the path. By the rule in the help, a
             // QRB of 1000 km gives a long path of 39030 km, and an own azimuth of 45 becomes 225.
             o.longPath = true;
             return std::string();
         }},
    {.name = "--batch",
     .help = "read lines \"OWN CORRESPONDENT [OWN_ALT CORR_ALT]\" (blanks or tabs between fields) from standard "
             "input; blank lines and lines starting with # are skipped; a refused line is reported on standard "
             "error with its number and the rest is still computed",
     .modes = modeSet(batch, batchMap)},
    {.name = "--jobs",
     .argument = Argument::required,
     .metavar = "N",
     .missing = "takes a whole number of threads from 1 to 256",
     .emptyIsMissing = true,
     .help = "with --batch: compute on N threads (1 to 256), results in line order; by default as many as the "
             "CPUs the process may run on, 1 computes on the thread that reads with no other",
     .modes = modeBit(batch),
     .apply = applyJobs},
    {.name = "--edi",
     .argument = Argument::required,
     .metavar = "LOG",
     .missing = "needs a log file (- for standard input)",
     .emptyIsMissing = true,
     .help = "score a REG1TEST (EDI) contest log (- for standard input) by the IARU rule: 111.2 km per degree "
             "between the locator centres, one point per commenced km, times the CQSOs band multiplier; one row "
             "per QSO (flag ok, differs, duplicate, bad-locator or bad-line) and a summary (CQSOP, CODXC, "
             "locators; text names the first 20 lines that differ); the points are taken on the exact distance "
             "(139.0 km scores 140); a byte-order mark, LF, CR LF or CR line ends, a trailing ';' and mail "
             "headers above [REG1TEST;1] are taken; bytes that are not UTF-8 are shown as U+FFFD, counted",
     .modes = modeBit(edi),
     .completion = Completion::files,
     .apply =
         [](std::string_view value, Options& o) {
             // The same field as for --adif: the two options belong to different modes, so one
             // path is enough. A "-" is stored as it stands, and LogInput gives it its meaning.
             o.logPath = std::string(value);
             return std::string();
         }},
    {.name = "--rewrite",
     .help = "with --edi: write the log with its QSO points, CQSOP (their sum, a refused line counted as it "
             "claims), CToSc (where it was CQSOP) and CODXC (where it does not name the best QSO within 1 km) "
             "replaced by the computed values, every other byte as it was; a log whose claims agree comes back "
             "byte for byte",
     .modes = modeBit(edi),
     .partner = "--edi",
     .excludes = rewriteExcludes,
     .excludedBecause = "writes the log, not a report",
     .apply =
         [](std::string_view, Options& o) {
             // Needs --edi as its partner and shuts out --format, because standard output then
             // carries the log itself and a report would mix with it.
             o.rewrite = true;
             return std::string();
         }},
    {.name = "--adif",
     .argument = Argument::required,
     .metavar = "LOG",
     .missing = "needs a log file (- for standard input)",
     .emptyIsMissing = true,
     .help = "copy an ADIF log (.adi; - for standard input) to standard output with DISTANCE (the edition's QRB "
             "in km) and ANT_AZ (the own azimuth) added to every record that has GRIDSQUARE (with "
             "GRIDSQUARE_EXT) and an own locator, every other byte as it was; with --format=tsv or json a table "
             "instead: call, qso_date, time_on, own, correspondent, qrb, azimuths (bytes that are not UTF-8 "
             "shown as U+FFFD, counted); a field length other than digits up to 1048576 is reported and the tag "
             "read as text; a GRIDSQUARE of blanks is no square",
     .modes = modeBit(adif),
     .completion = Completion::files,
     .apply =
         [](std::string_view value, Options& o) {
             // Takes the field that --edi uses too; the mode tells which kind of log the path
             // names.
             o.logPath = std::string(value);
             return std::string();
         }},
    {.name = "--own",
     .argument = Argument::required,
     .metavar = "LOCATOR",
     .missing = "needs a locator",
     .help = "with --adif: the own locator of records without MY_GRIDSQUARE",
     .modes = modeBit(adif),
     .partner = "--adif",
     .apply =
         [](std::string_view value, Options& o) {
             // Kept as typed: this step refuses nothing, so the locator's form is not yet checked
             // when the option has been applied.
             o.ownLocator = std::string(value);
             return std::string();
         }},
    {.name = "--overwrite",
     .help = "with --adif: replace DISTANCE and ANT_AZ a record already has; an ANT_AZ where the path has no "
             "azimuth (the same square, antipodes) is removed",
     .modes = modeBit(adif),
     .partner = "--adif",
     .excludes = overwriteExcludes,
     .excludedBecause = "replaces fields of the copied log, and the table copies none",
     .apply =
         [](std::string_view, Options& o) {
             // The table forms are excluded for this switch because they copy no record in which a
             // field could be replaced.
             o.overwrite = true;
             return std::string();
         }},
    {.name = "--rotate",
     .argument = Argument::attached,
     .metavar = "HOST[:PORT]",
     .missing = "needs HOST[:PORT]",
     .help = "after the results, turn the rotator served by Hamlib's rotctld to the own azimuth and follow the "
             "move (progress on standard error when it is a terminal); HOST defaults to localhost, PORT to 4533, "
             "and RBP_ROTATOR=HOST:PORT in the environment sets the default; Ctrl-C stops the rotator; with "
             "--long-path the rotator points along the long path (the own azimuth turned by 180)",
     .modes = rotatorModes,
     .purpose = "points at one path",
     .apply =
         [](std::string_view value, Options& o) {
             // Two fields, because the value may be left out: rotate says that the option was
             // given, while rotator may be empty and then leaves host and port to the defaults the
             // help describes.
             o.rotate = true;
             o.rotator = std::string(value);
             return std::string();
         }},
    {.name = "--follow",
     .argument = Argument::required,
     .metavar = "SOURCE[:[HOST:]PORT]",
     .missing = "needs a source: wsjtx, n1mm or pst",
     .emptyIsMissing = true,
     .help = "listen on UDP for the station being worked and turn the rotator of --rotate to it, one line on "
             "standard output per new target (source, call, grid, QRB, azimuth and what the rotator did); "
             "SOURCE wsjtx (WSJT-X, JTDX, MSHV: the DX call and grid of Status and QSO Logged; port 2237), n1mm "
             "(N1MM Logger+'s rotor packets, the heading reported back to port 13010 of the sender; port "
             "12040) or pst (the PstRotator commands loggers send; port 12000); HOST is 127.0.0.1 unless "
             "named, a multicast group (224.0.0.0/4) is joined on the loopback; OWN, else WSJT-X's DE grid, is "
             "the own locator; a call without a grid takes its country's point from the country file "
             "(--cty); a bad datagram is dropped with a line on standard error; Ctrl-C stops the rotator and "
             "ends with status 0",
     .modes = modeBit(follow),
     .partner = "--rotate",
     .withoutPartner = "--follow turns a rotator: give --rotate[=HOST[:PORT]] too",
     .apply =
         [](std::string_view value, Options& o) {
             // Source, host and port stay together in one text and are not split here. An empty
             // value is refused as missing by the row, so an empty follow can stand for an option
             // not given.
             o.follow = std::string(value);
             return std::string();
         }},
    {.name = "--rotate-timeout",
     .argument = Argument::required,
     .metavar = "S",
     .missing = "needs a number of seconds",
     .help = "the most the move may take, 1 to 3600 seconds (default 120)",
     .modes = rotatorModes,
     .partner = "--rotate",
     .apply = applyRotateTimeout},
    {.name = "--rotator-offset",
     .argument = Argument::required,
     .metavar = "DEG",
     .missing = "needs a value",
     .help = "the antenna's compass direction when the rotator reads 0 (-360 to 360; default 0): the rotator "
             "is turned by its opposite",
     .modes = rotatorModes,
     .partner = "--rotate",
     .withoutPartner = stationWithoutRotate,
     .apply = [](std::string_view value, Options& o) { return applyStation("--rotator-offset", value, o); }},
    {.name = "--bidirectional",
     .help = "a two-way antenna: turn whichever end is nearer the target",
     .modes = rotatorModes,
     .partner = "--rotate",
     .withoutPartner = stationWithoutRotate,
     .apply =
         [](std::string_view, Options& o) {
             // Takes no value, so unlike the three other station settings it does not pass through
             // applyStation.
             o.bidirectional = true;
             return std::string();
         }},
    {.name = "--tolerance",
     .argument = Argument::required,
     .metavar = "DEG",
     .missing = "needs a value",
     .help = "no move for a target within DEG of where the antenna points (0 to 180; default 2), measured round "
             "the compass",
     .modes = rotatorModes,
     .partner = "--rotate",
     .withoutPartner = stationWithoutRotate,
     .apply = [](std::string_view value, Options& o) { return applyStation("--tolerance", value, o); }},
    {.name = "--avoid",
     .argument = Argument::required,
     .metavar = "FROM-TO",
     .missing = "needs a value",
     .help = "a no-go sector, clockwise from FROM to TO in compass degrees (350-10 holds north; up to 8, each "
             "--avoid one): the antenna never points into it nor sweeps through it; the move goes the other "
             "way round inside the rotator's range, or is refused, and standard error says so (each setting "
             "wins over the same one in RBP_ROTATOR)",
     .modes = rotatorModes,
     .partner = "--rotate",
     .withoutPartner = stationWithoutRotate,
     .apply = [](std::string_view value, Options& o) { return applyStation("--avoid", value, o); }},
    {.name = "--sun",
     .argument = Argument::attached,
     .metavar = "WHEN",
     .missing = "needs a date YYYY-MM-DD, a moment YYYY-MM-DDTHH:MMZ or now",
     .help = "also the sun at both stations (the locators' centres) on the UTC date of WHEN: sunrise and sunset "
             "(the sun's centre at -0.833 degrees), civil dawn and dusk (-6 degrees), polar day and night said "
             "so; with a moment (YYYY-MM-DDTHH:MMZ, or now, the default) each station's state, day, greyline "
             "(the sun between -6 and +6 degrees) or night, and the sun's elevation and azimuth; with --map the "
             "night side and the greyline at that moment (a date alone: at 12:00 UTC)",
     .modes = modeSet(path, batch, map, batchMap),
     .apply = applySun},
    {.name = "--map",
     .argument = Argument::required,
     .metavar = "FILE.svg",
     .missing = "needs a file name, or - for standard output",
     .emptyIsMissing = true,
     .help = "draw the paths on an azimuthal equidistant map centred on OWN (SVG; - writes it to standard "
             "output) instead of printing them: land, range rings, bearings, each CORRESPONDENT with its QRB and "
             "azimuth; with --batch every pair of standard input, all with the own station of the first pair; an old "
             "FILE is replaced whole or left as it was (never cut short), a link's file is written, a device or "
             "FIFO in place",
     .modes = modeSet(map, batchMap, entitiesMap),
     .completion = Completion::files,
     .apply =
         [](std::string_view value, Options& o) {
             // The name is stored without being opened or tested, so a file that cannot be written
             // is found after the map is drawn. writeMap compares it with "-" to choose standard
             // output.
             o.mapFile = std::string(value);
             return std::string();
         }},
    {.name = "--map-size",
     .argument = Argument::required,
     .metavar = "PIXELS",
     .missing = "takes whole pixels from 200 to 10000",
     .emptyIsMissing = true,
     .help = "width and height of the map, 200 to 10000 (800 by default)",
     .modes = modeSet(map, batchMap, entitiesMap),
     .partner = "--map",
     .apply = applyMapSize},
    {.name = "--quiet",
     .help = "with --map: say nothing when the map is written (by default standard error names the file "
             "and its size)",
     .modes = modeSet(map, batchMap, entitiesMap),
     .partner = "--map",
     .apply =
         [](std::string_view, Options& o) {
             // Silences just the line that writeMap prints after a successful write to a file;
             // failures are still reported.
             o.quiet = true;
             return std::string();
         }},
    {.name = "--call",
     .argument = Argument::required,
     .metavar = "CALL",
     .missing = "needs a callsign",
     .emptyIsMissing = true,
     .help = "the correspondent is this callsign, even where it could be read as a locator (without --call a "
             "CORRESPONDENT that is not a locator is taken as a call): the path goes to the point the country "
             "file gives the call's entity (its centre, or the point of the prefix or call that decided), and "
             "the results name the entity, its DXCC number, CQ and ITU zones, continent and UTC offset; give "
             "OWN alone",
     .modes = modeSet(path, map),
     .apply =
         [](std::string_view value, Options& o) {
             // A call that is not empty means that the option was given: mapOfOperands tests just
             // that and then treats the text as a callsign without trying it as a locator. The row
             // therefore has to refuse an empty value as missing.
             o.call = std::string(value);
             return std::string();
         }},
    {.name = "--cty",
     .argument = Argument::required,
     .metavar = "FILE",
     .missing = "needs a country file",
     .emptyIsMissing = true,
     .help = "the country file (cty.dat; the DXCC numbers come from a cty.csv beside it) for callsigns; "
             "without it RBP_CTY=FILE in the environment, else /usr/share/hamradio-files/cty.dat (Debian's "
             "hamradio-files)",
     .modes = modeSet(path, map, batch, batchMap, adif, entities, entitiesMap, follow),
     .completion = Completion::files,
     .apply =
         [](std::string_view value, Options& o) {
             // Just the path is kept, and nothing is read at this point; a run that resolves no
             // call from it can still carry the option.
             o.countryFile = std::string(value);
             return std::string();
         }},
    {.name = "--entities",
     .help = "the path from OWN to every entity of the country file, one line or row each; with --map every "
             "entity marked by its prefix",
     .modes = modeSet(entities, entitiesMap)},
    {.name = "--by-call",
     .help = "with --adif: a record without GRIDSQUARE gets ANT_AZ and DISTANCE towards the entity of its CALL "
             "(never a record that has a square); the tsv and json tables then add the column point: square or "
             "entity",
     .modes = modeBit(adif),
     .partner = "--adif",
     .apply =
         [](std::string_view, Options& o) {
             // Needs --adif as its partner. It concerns records without GRIDSQUARE, so by the
             // help's rule a record that has a square keeps the path to that square.
             o.byCall = true;
             return std::string();
         }},
    {.name = "--locate",
     .help = "the locator of the point LAT LON, and the centre of its square",
     .modes = modeBit(locate)},
    {.name = "--precision",
     .argument = Argument::required,
     .metavar = "N",
     .choices = precisionChoices,
     .noun = "precision",
     .choiceUnit = " characters",
     .help = "with --locate: the locator of N characters (2, 4, 6, 8 or 10; 6 by default), and the centre of "
             "that square",
     .modes = modeBit(locate),
     .partner = "--locate",
     .completion = Completion::choices},
    {.name = "--help", .alias = "-h", .help = "show this help and exit", .modes = everyMode},
    {.name = "--version", .help = "show the version and the licence and exit", .modes = everyMode},
};

}  // namespace

// The spans look into arrays that live as long as the program, so callers may keep them, and the
// row count travels with the span.
std::span<const ModeSpec> modeTable() { return modes; }
// The rows are const and shared by all callers; what a run chooses is stored in Options, never in
// the table.
std::span<const OptionSpec> optionTable() { return options; }

}  // namespace qthcalc
