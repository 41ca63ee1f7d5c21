/*
 * Drives one program inside an xterm and reads back what it shows. The constructor has xterm run a
 * shell script, waits for the window id the script leaves in a file and works out the cell size
 * from the window; typing, resizing and measuring then go through x(), which runs an X tool on the
 * same display. Text comes from a file xterm prints its screen to, colours from a screenshot that
 * look() samples cell by cell. Sessions may use the same folder one after another, so old files
 * are removed before they can pass for new ones.
 */
#include "tests/emulator/xterm_session.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace emulator_test {

namespace {

constexpr int internalBorder = 2;  // xterm's -b, in pixels round the cells
// text() finds, and deletes, the printed files by this beginning, so nothing else in the folder
// may have a name that starts with it.
constexpr const char* printPrefix = "screen";

// A file that cannot be opened reads as empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The UTF-8 characters of a line, one string each.
std::vector<std::string> charactersOf(const std::string& line) {
    std::vector<std::string> characters;
    for (char c : line) {
        // Bytes of the form 10xxxxxx continue the character before them: "╔" is E2 95 94 and
        // becomes one string of three bytes.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty())
            characters.back() += c;
        else
            characters.emplace_back(1, c);
    }
    return characters;
}

// The column counts from 1, and both it and the length are in characters, not bytes: column 2,
// length 5 of "│ab" gives "ab". It must not be below 1.
std::string slice(const std::string& line, int column, std::size_t length) {
    std::vector<std::string> characters = charactersOf(line);
    std::string out;
    for (std::size_t i = static_cast<std::size_t>(column - 1); i < characters.size() && length > 0; ++i, --length)
        out += characters[i];
    return out;
}

// A missing label gives 0, the same as a number that cannot be read.
int numberAfter(const std::string& text, const std::string& label) {
    std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white; each channel is made
// linear before it is weighted.
double luminance(Rgb c) {
    auto channel = [](int value) {
        double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

int distance(Rgb a, Rgb b) { return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue); }

}  // namespace

// Each channel has to be within the tolerance by itself: with 10, #AA0000 is near #B40000 (170 and
// 180) but not #B50000.
bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

std::string toText(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red & 0xFF, colour.green & 0xFF, colour.blue & 0xFF);
    return text;
}

double contrast(Rgb a, Rgb b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows follow one another from the top, three bytes a pixel: in a picture 100 wide, x 5 and y
    // 2 start at 3 * 205 = 615.
    std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

XtermSession::XtermSession(const VirtualDisplay& display, const std::string& directory, const std::string& program,
                           XtermOptions options)
    : display_(display.name()), directory_(directory) {
    // The program runs under a shell that tells the window's id first and
    // its exit status after; the window stays open so that it can still be
    // measured.
    // What an xterm before this one left in the folder.
    for (const char* stale : {"window", "status"}) std::remove((directory_ + "/" + stale).c_str());
    const std::string script = directory_ + "/run.sh";
    // Each file is written under another name and then renamed, so once it exists it is complete;
    // the waits below and in waitForExit() rely on that. "$@" is the program, which xterm passes
    // on after the script's name.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "echo \"$WINDOWID\" > '" << directory_ << "/window.new' && mv '" << directory_
                          << "/window.new' '" << directory_ << "/window'\n"
                          << "\"$@\"\n"
                          << "echo $? > '" << directory_ << "/status.new' && mv '" << directory_ << "/status.new' '"
                          << directory_ << "/status'\n"
                          << "exec sleep 600\n";
    chmod(script.c_str(), 0700);
    std::vector<std::string> environment{"DISPLAY=" + display_, "HOME=" + directory_, "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                         "PATH=/usr/bin:/bin"};
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    // The F12 translation and the print settings are what text() depends on: the key makes xterm
    // write its screen as plain text to a file. Without a scroll bar the width is just cells and
    // border, as the cell size needs. "-e" has to come last, because xterm takes all that follows
    // as the command.
    const std::vector<std::string> arguments{
        systemProgram("xterm"),
        "-tn",
        options.term,
        "-fa",
        "DejaVu Sans Mono",
        "-fs",
        "11",
        "-b",
        std::to_string(internalBorder),
        "+sb",
        "-geometry",
        std::to_string(options.columns) + "x" + std::to_string(options.rows),
        "-xrm",
        std::string("XTerm*allowWindowOps: ") + (options.allowWindowOps ? "true" : "false"),
        "-xrm",
        "XTerm*printFileImmediate: " + directory_ + "/" + printPrefix,
        "-xrm",
        "XTerm*printOptsImmediate: 1",
        "-xrm",
        "XTerm*printModeImmediate: 0",
        "-xrm",
        "XTerm*VT100.translations: #override Ctrl Shift <Key>F12: print-immediate()",
        "-e",
        script,
        program};
    xterm_ = std::make_unique<BackgroundProcess>(arguments, environment, directory_ + "/xterm.log");
    const std::string windowFile = directory_ + "/window";
    // An xterm that ends early stops the wait too; the missing file then reads as empty, which
    // gives window 0 below.
    if (!pollUntil([&] { return access(windowFile.c_str(), F_OK) == 0 || !xterm_->running(); }, milliseconds(15000))) {
        failure_ = "xterm did not start within 15 s";
        return;
    }
    const unsigned long window = std::strtoul(readFile(windowFile).c_str(), nullptr, 10);
    if (window == 0) {
        failure_ = "xterm ended at once: " + readFile(directory_ + "/xterm.log");
        return;
    }
    window_ = window;
    // xdotool types into the window that has the focus, and no window manager runs on this display
    // to give it.
    x({"xdotool", "windowfocus", "--sync", std::to_string(window_)});
    auto [width, height] = pixelSize();
    // Counts on the size xterm was started with: 724 pixels for 80 columns give (724 - 4) / 80 =
    // 9. The cell size is kept after a resize, and size() divides by it.
    cellWidth_ = (width - 2 * internalBorder) / options.columns;
    cellHeight_ = (height - 2 * internalBorder) / options.rows;
}

XtermSession::~XtermSession() { xterm_.reset(); }

// The first argument must be there and be a bare tool name; it becomes a whole path because execve
// does not search PATH. A tool that fails shows only in the result returned.
ToolResult XtermSession::x(const std::vector<std::string>& arguments) {
    std::vector<std::string> full = arguments;
    full[0] = systemProgram(arguments[0]);
    return runTool(full, {"DISPLAY=" + display_, "PATH=/usr/bin:/bin"});
}

void XtermSession::type(std::string_view text) { x({"xdotool", "type", "--delay", "40", std::string(text)}); }

void XtermSession::key(std::string_view names) { x({"xdotool", "key", "--delay", "40", std::string(names)}); }

// Each call has xterm print the screen afresh and returns the rows from the top. Old prints go
// first, so a file found after the key press is the answer to it. If none settles within 3 s, the
// rows are those of the last read, possibly none.
std::vector<std::string> XtermSession::text() {
    namespace fs = std::filesystem;
    // Looks for the beginning only, since xterm adds the time to the name.
    auto printed = [&]() -> std::optional<fs::path> {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory_, error))
            if (entry.path().filename().string().starts_with(printPrefix)) return entry.path();
        return std::nullopt;
    };
    while (std::optional<fs::path> old = printed()) fs::remove(*old);
    key("ctrl+shift+F12");
    std::string content;
    // The file is written whole at once; a read that comes in the middle
    // of it is told by the next one.
    pollUntil(
        [&] {
            std::optional<fs::path> file = printed();
            if (!file) return false;
            std::string now = readFile(file->string());
            // Takes two equal reads in a row, so the earliest success is on the second look at the
            // file.
            bool settled = !now.empty() && now == content && now.back() == '\n';
            content = now;
            return settled;
        },
        milliseconds(3000), milliseconds(20));
    std::vector<std::string> rows;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    lastText_ = rows;
    return rows;
}

bool XtermSession::waitForText(std::string_view utf8, milliseconds limit) {
    return pollUntil(
        [&] {
            // Every turn prints the screen again, so one turn can itself take seconds. The text
            // has to lie within a single row.
            for (const std::string& row : text())
                if (row.find(utf8) != std::string::npos) return true;
            return false;
        },
        limit, milliseconds(100));
}

bool XtermSession::waitForRow(int row, std::string_view utf8, int column, milliseconds limit) {
    const std::size_t length = charactersOf(std::string(utf8)).size();
    return pollUntil(
        [&] {
            std::vector<std::string> rows = text();
            // The row is checked first, as a print may hold fewer rows or none. The text must
            // begin exactly at the column: "Immetti" at column 30 does not match at 31.
            return row >= 1 && static_cast<std::size_t>(row) <= rows.size() &&
                   slice(rows[static_cast<std::size_t>(row - 1)], column, length) == utf8;
        },
        limit, milliseconds(100));
}

// Prints nothing anew: after a failed wait this is the screen as its last look saw it.
std::string XtermSession::lastText() const {
    std::string out;
    for (const std::string& row : lastText_) out += row + "\n";
    return out;
}

// Looks once without waiting, so the screen should have been waited for before. A row that ends
// early gives a shorter text.
std::string XtermSession::textAt(int row, int column, int length) {
    std::vector<std::string> rows = text();
    if (row < 1 || static_cast<std::size_t>(row) > rows.size()) return "";
    return slice(rows[static_cast<std::size_t>(row - 1)], column, static_cast<std::size_t>(length));
}

Screenshot XtermSession::screenshot(const std::string& name) {
    Screenshot shot;
    // The name must not begin with printPrefix, or text() would delete the pictures.
    const std::string xwd = directory_ + "/" + name + ".xwd", ppm = directory_ + "/" + name + ".ppm";
    x({"xwd", "-silent", "-nobdrs", "-id", std::to_string(window_), "-out", xwd});
    x({"convert", xwd, ppm});
#ifdef EMULATOR_SHOTS_DIR
    std::filesystem::create_directories(EMULATOR_SHOTS_DIR);
    x({"convert", xwd, std::string(EMULATOR_SHOTS_DIR) + "/" + name + ".png"});
#endif
    // Binary PPM: "P6", width, height, the largest value, one blank, then
    // the pixels; a "#" comment (the window's name) may come between.
    std::string bytes = readFile(ppm);
    std::size_t at = 0;
    auto word = [&]() {
        while (at < bytes.size()) {
            if (bytes[at] == '#')
                at = bytes.find('\n', at);
            else if (std::isspace(static_cast<unsigned char>(bytes[at])))
                ++at;
            else
                break;
            // A comment without a line end leaves npos, with which the substr below would throw;
            // the end of the data gives an empty word instead.
            if (at == std::string::npos) at = bytes.size();
        }
        std::size_t from = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        return bytes.substr(from, at - from);
    };
    const std::string magic = word();
    shot.width = std::atoi(word().c_str());
    shot.height = std::atoi(word().c_str());
    const int maximum = std::atoi(word().c_str());
    // Exactly one blank is skipped, because a pixel byte can look like a blank too. After "P6\n724
    // 429\n255\n" at is 14 and the pixels start at 15.
    const std::size_t start = at + 1;
    const std::size_t size = 3 * static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height);
    // A larger maximum would mean two bytes a channel. An empty or cut-off file is turned down
    // here as well.
    if (magic != "P6" || maximum != 255 || bytes.size() < start + size) return Screenshot{};
    shot.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
    return shot;
}

// Takes the commonest colour of the cell as the background and the one farthest from it as the
// foreground, since the smoothed edges of a letter lie between the two. A blank cell gives the
// same colour for both.
CellLook XtermSession::look(const Screenshot& shot, int row, int column) const {
    // Rows and columns count from 1: with cells 9 wide, column 4 starts at 2 + 3 * 9 = 29.
    const int left = internalBorder + (column - 1) * cellWidth_, top = internalBorder + (row - 1) * cellHeight_;
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = top; y < top + cellHeight_; ++y)
        for (int xPos = left; xPos < left + cellWidth_; ++xPos) {
            Rgb c = shot.at(xPos, y);
            ++counts[{c.red, c.green, c.blue}];
        }
    CellLook look;
    int most = -1;
    // On a tie the first in the map's order stays, the one with the least red, then green, then
    // blue.
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            look.background = {std::get<0>(colour), std::get<1>(colour), std::get<2>(colour)};
        }
    look.foreground = look.background;
    for (const auto& [colour, count] : counts) {
        Rgb c{std::get<0>(colour), std::get<1>(colour), std::get<2>(colour)};
        if (distance(c, look.background) > distance(look.foreground, look.background)) look.foreground = c;
    }
    return look;
}

// Width first, unlike size(); both are 0 when xwininfo fails.
std::pair<int, int> XtermSession::pixelSize() {
    std::string info = x({"xwininfo", "-id", std::to_string(window_)}).output;
    return {numberAfter(info, "Width: "), numberAfter(info, "Height: ")};
}

void XtermSession::resize(int rows, int columns) {
    // With --usehints the size is in character cells instead of pixels, and the width comes first,
    // hence the columns before the rows.
    x({"xdotool", "windowsize", "--usehints", "--sync", std::to_string(window_), std::to_string(columns),
       std::to_string(rows)});
}

std::pair<int, int> XtermSession::size() {
    auto [width, height] = pixelSize();
    // The cell size is 0 when the window could not be measured at the start: (0 - 4) / 80 is 0.
    if (cellWidth_ == 0 || cellHeight_ == 0) return {0, 0};
    return {(height - 2 * internalBorder) / cellHeight_, (width - 2 * internalBorder) / cellWidth_};
}

// The status is the program's own, as the shell saw it, so one ended by a signal gives 128 plus
// the signal's number. Nothing is returned if it is still running at the limit.
std::optional<int> XtermSession::waitForExit(milliseconds limit) {
    const std::string file = directory_ + "/status";
    if (!pollUntil([&] { return access(file.c_str(), F_OK) == 0; }, limit)) return std::nullopt;
    return std::atoi(readFile(file).c_str());
}

}  // namespace emulator_test
