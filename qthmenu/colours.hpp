// The colours of the menu edition, as foreground and background pairs.
#pragma once

namespace qthmenu {

struct ColourPair {
    int foreground;
    int background;
};

namespace colours {
inline constexpr ColourPair frame{14, 1};      // frame lines, altitude boxes
inline constexpr ColourPair label{14, 4};      // box labels, option menu
inline constexpr ColourPair banner{10, 4};     // title, version, credit
inline constexpr ColourPair value{15, 1};      // values, prompts, messages, every blanking
inline constexpr ColourPair keyHint{10, 1};    // key hints on the prompt bar
inline constexpr ColourPair bottomRow{0, 0};   // row 25
inline constexpr ColourPair prose{7, 0};       // help prose, the plain console colours
inline constexpr ColourPair credit{2, 0};      // help credit blocks, headings, option list
}  // namespace colours

}  // namespace qthmenu
