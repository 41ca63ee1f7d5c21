#include "quadri/banner.hpp"

#include <string_view>

#include "quadri/layout.hpp"
#include "quadri/message_line.hpp"
#include "quadri/screen_writing.hpp"

namespace quadri {

namespace {
// The banner scrolls through the message line, always cut before its last
// column: the start column runs between these two.
constexpr int firstColumn = layout::messageLine.column;
constexpr int endColumn = layout::lastColumn(layout::messageLine);
constexpr double pauseSeconds = 3;
// The whole banner fits the line; its last character is the one never shown.
static_assert(bannerLength == static_cast<std::size_t>(layout::messageLine.width));

// One step: the text starts at the column and is cut before the end column.
void writeBannerStep(const PanelState& state, console::Console& console, int startColumn) {
    const std::string_view banner = state.bannerText;
    writeAt(console, {layout::messageLine.row, startColumn},
            banner.substr(0, static_cast<std::size_t>(endColumn - startColumn)));
    stepPause(console);
}
}  // namespace

std::string buildBannerText() {
    std::string text;
    text += texts::title;
    text += texts::version;
    text += texts::credit;
    return text;
}

void stepPause(console::Console& console) { console.pause(bannerStepLength); }

void scrollBanner(PanelState& state, console::Console& console) {
    for (int column = endColumn; column >= firstColumn; --column) writeBannerStep(state, console, column);
    console.waitSeconds(pauseSeconds);
    flushKeyboard(console);
    for (int column = firstColumn; column <= endColumn; ++column) writeBannerStep(state, console, column);
}

}  // namespace quadri
