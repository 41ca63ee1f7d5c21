#include "quadri/message_line.hpp"

#include <cmath>
#include <string>

namespace quadri {

namespace {
constexpr int messageRow = 23;
constexpr int messageColumn = 5;
constexpr int messageWidth = 72;
constexpr double messageSeconds = 5;
}  // namespace

int centredColumn(std::size_t length) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(40.0 - static_cast<double>(length) / 2.0));
}

void clearMessageLine(console::Console& console) {
    console.writeAt(messageRow, messageColumn, std::string(messageWidth, ' '));
}

void showPrompt(PanelState& state, console::Console& console, std::string_view text) {
    clearMessageLine(console);
    state.messageText = text;
    console.writeAt(messageRow, centredColumn(text.size()), text);
}

void showMessage(PanelState& state, console::Console& console, std::string_view text) {
    showPrompt(state, console, text);
    console.waitSeconds(messageSeconds);
    clearMessageLine(console);
    state.messageText.clear();
    flushKeyboard(console);
}

void showKeysLine(PanelState& state, console::Console& console) {
    showPrompt(state, console, texts::keysLine);
}

void flushKeyboard(console::Console& console) { console.flushKeyboard(); }

}  // namespace quadri
