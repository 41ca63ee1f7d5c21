/*
 * Writes prompts and timed messages on one screen line, each replacing what stood there. No
 * colours are selected here, so the caller has to choose them first.
 */
#include "quadri/message_line.hpp"

#include "quadri/layout.hpp"
#include "quadri/panel_state.hpp"
#include "quadri/screen_writing.hpp"

namespace quadri {

namespace {
constexpr double messageSeconds = 5;
}  // namespace

void clearMessageLine(console::Console& console) { blankField(console, layout::messageLine); }

void showPrompt(console::Console& console, std::string_view text) {
    clearMessageLine(console);
    writeAt(console, centredOn(layout::messageCentre, text.size()), text);
}

void showMessage(console::Console& console, std::string_view text) {
    showPrompt(console, text);
    console.waitSeconds(messageSeconds);
    clearMessageLine(console);
    // Flushed after the wait, so that the key which cut it short is not taken as input by the next
    // field.
    flushKeyboard(console);
}

void showKeysLine(console::Console& console) { showPrompt(console, texts::keysLine); }

void flushKeyboard(console::Console& console) { console.flushKeyboard(); }

}  // namespace quadri
