// A built program running in a real xterm on the test's own X server:
// keys typed through the X server as a person types them (xdotool, XTEST),
// the screen read back as xterm prints it (its print-immediate action) and
// as the window's pixels (xwd, converted by ImageMagick).
//
//     std::string why;
//     auto display = VirtualDisplay::start(directory, why);   // else GTEST_SKIP() << why
//     XtermSession xterm(*display, directory, QTHMENU_PATH, {.term = "xterm"});
//     ASSERT_TRUE(xterm.waitForRow(18, "Introduci il tuo WW LOCATOR", 27));
//     xterm.type("jo22aa");
//     xterm.key("Escape");
//     Screenshot shot = xterm.screenshot("qthmenu-start");    // also a PNG in the shots folder
//     CellLook look = xterm.look(shot, 1, 3);                  // the colours of a cell
//
// Every wait polls until its condition holds or its limit passes. Rows and
// columns are 1-based.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/emulator/child_process.hpp"
#include "tests/emulator/virtual_display.hpp"

namespace emulator_test {

struct XtermOptions {
    std::string term = "xterm-256color";  // xterm's -tn: the TERM the program gets
    int rows = 25;
    int columns = 80;
    bool allowWindowOps = false;  // xterm's own default: it ignores CSI 8 t and CSI 18 t
    std::vector<std::string> environment;
};

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

// Near enough to be that colour: the 256-colour entries are within 0x18
// of the VGA colours they stand for.
bool near(Rgb a, Rgb b, int tolerance = 0x18);
std::string toText(Rgb colour);  // "#0000AF"
// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(Rgb a, Rgb b);

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
    Rgb at(int x, int y) const;
};

// A cell's colours: the background its pixels mostly have, and the
// foreground as the pixel farthest from it (the glyph's core, not its
// smoothed edge). For a blank cell the foreground is the background.
struct CellLook {
    Rgb background;
    Rgb foreground;
};

class XtermSession {
public:
    XtermSession(const VirtualDisplay& display, const std::string& directory, const std::string& program,
                 XtermOptions options = {});
    ~XtermSession();  // ends xterm, and the program with it
    XtermSession(const XtermSession&) = delete;
    XtermSession& operator=(const XtermSession&) = delete;

    // False when xterm did not come up; failure() says why.
    bool started() const { return window_ != 0; }
    const std::string& failure() const { return failure_; }

    void type(std::string_view text);  // one key per character
    void key(std::string_view names);  // xdotool key names: "Escape", "F1", "space", "Return"

    // The screen's rows as xterm prints them, blanks kept.
    std::vector<std::string> text();
    bool waitForText(std::string_view utf8, milliseconds limit = milliseconds(8000));
    // The row's text from the column on begins with the given text.
    bool waitForRow(int row, std::string_view utf8, int column = 1, milliseconds limit = milliseconds(8000));
    // The last text read, one row a line, for a failure message.
    std::string lastText() const;
    // The characters of a row from a column, as in waitForRow.
    std::string textAt(int row, int column, int length);

    Screenshot screenshot(const std::string& name);
    CellLook look(const Screenshot& shot, int row, int column) const;

    // The window is resized by its size in cells, as a window manager does.
    void resize(int rows, int columns);
    // The window's size in cells now.
    std::pair<int, int> size();

    // The program's exit status once it has ended (xterm stays open).
    std::optional<int> waitForExit(milliseconds limit = milliseconds(8000));

private:
    std::pair<int, int> pixelSize();
    ToolResult x(const std::vector<std::string>& arguments);

    std::string display_;
    std::string directory_;
    std::unique_ptr<BackgroundProcess> xterm_;
    unsigned long window_ = 0;
    std::string failure_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    std::vector<std::string> lastText_;
    int prints_ = 0;
};

}  // namespace emulator_test
