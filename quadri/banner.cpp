#include "quadri/banner.hpp"

#include <string_view>

#include "quadri/message_line.hpp"

namespace quadri {

namespace {
constexpr int bannerRow = 23;
constexpr int firstColumn = 5;
constexpr int endColumn = 76;  // the banner is cut before this column
constexpr double pauseSeconds = 3;

// One step: the text starts at the column and is cut after column 75.
void writeBannerStep(const PanelState& state, console::Console& console, int startColumn) {
    const std::string_view banner = state.bannerText;
    console.locate(bannerRow, startColumn);
    console.write(banner.substr(0, static_cast<std::size_t>(endColumn - startColumn)));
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
    for (int column = endColumn; column >= firstColumn; --column)
        writeBannerStep(state, console, column);
    console.waitSeconds(pauseSeconds);
    flushKeyboard(console);
    for (int column = firstColumn; column <= endColumn; ++column)
        writeBannerStep(state, console, column);
}

}  // namespace quadri
