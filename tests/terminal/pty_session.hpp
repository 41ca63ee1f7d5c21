// A built program running in a pseudo-terminal, with libvterm as the
// terminal it draws on. Tests type keys the way a person does (through
// libvterm's keyboard, so the program gets the bytes a real xterm sends),
// wait for the screen to show what they expect, and read it back.
//
// Usage:
//
//     PtySession session(QTHMENU_PATH);                  // 80x25, xterm-256color, C.UTF-8
//     ASSERT_TRUE(session.waitForText("Locator Proprio"));
//     session.type("jn61fv");                            // one key per character
//     session.press(functionKey(1));                     // F1; also VTERM_KEY_UP, ...ENTER
//     ASSERT_TRUE(session.waitForRow(18, "Vuoi stampare"));
//     EXPECT_EQ(session.cell(6, 16).pcForeground, 15);   // colours as PC colour numbers
//     session.press(VTERM_KEY_ESCAPE);
//     auto status = session.waitForExit();               // std::nullopt on timeout
//
// Every wait polls the program's output until its condition holds or the
// timeout passes (never a fixed sleep) and returns whether it held. A frame
// can arrive in more than one read: wait for the last thing it changes (the
// cursor's place, usually) before reading the rest of the screen. A lone
// Esc only reaches the program as Esc after a short silence, so wait for its
// effect before typing the next key. Rows and columns are 1-based. The
// program gets TERM=xterm-256color, LANG=LC_ALL=C.UTF-8 and the extra
// environment given to the constructor (e.g. "QTHMENU_PRINTER=/tmp/x").
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <vterm.h>

namespace terminal_test {

using std::chrono::milliseconds;
inline constexpr milliseconds defaultTimeout{5000};

// F1 ... F12 as a libvterm key (VTERM_KEY_FUNCTION(n) is a plain int).
constexpr VTermKey functionKey(int number) { return static_cast<VTermKey>(VTERM_KEY_FUNCTION(number)); }

struct ScreenCell {
    std::string text;  // UTF-8 of the cell, "" for an empty cell
    // PC colour 0-15: of an ANSI colour 0-15 by the ANSI order, of a
    // 256-colour entry or RGB by the nearest VGA colour; -1 default or other.
    int pcForeground = -1;
    int pcBackground = -1;        // as above (a program's backgrounds are 0-7)
    bool exactPcColours = false;  // the foreground came as the PC's colour, not the terminal's palette
    bool bold = false;
    bool reverse = false;
};

struct CursorState {
    int row = 1;
    int column = 1;
    bool visible = true;
};

// How the program ended.
struct ExitStatus {
    bool exited = false;  // returned normally (then code) or was killed (then signal)
    int code = 0;
    int signal = 0;
    bool coreDumped = false;
};

class PtySession {
public:
    explicit PtySession(const std::string& program, std::vector<std::string> extraEnvironment = {}, int rows = 25,
                        int columns = 80);
    ~PtySession();  // kills a program still running
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Keys, sent at once through libvterm's keyboard.
    void type(std::string_view utf8);  // one key per character; "\r" or "\n" is Enter
    void press(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
    void pressCharacter(char32_t character, VTermModifier modifiers);  // e.g. '1' with Alt
    void sendBytes(std::string_view bytes);                            // raw bytes to the program

    // Waiting: true when the condition held before the timeout.
    bool waitUntil(const std::function<bool()>& condition, milliseconds timeout = defaultTimeout);
    bool waitForText(std::string_view utf8, milliseconds timeout = defaultTimeout);  // anywhere
    // The row's text starting at the column begins with the given text.
    bool waitForRow(int row, std::string_view utf8, int column = 1, milliseconds timeout = defaultTimeout);
    bool waitForBells(int count, milliseconds timeout = defaultTimeout);
    std::optional<ExitStatus> waitForExit(milliseconds timeout = defaultTimeout);
    // As a terminal that has stopped reading: the program's output stays
    // unread meanwhile.
    std::optional<ExitStatus> waitForExitWithoutReading(milliseconds timeout = defaultTimeout);
    // Reads whatever output is already there, without waiting.
    void pump();

    // The screen as the terminal shows it now.
    std::string rowText(int row) const;  // whole row, trailing blanks kept
    std::string text(int row, int column, int length) const;
    bool screenContains(std::string_view utf8) const;
    ScreenCell cell(int row, int column) const;
    CursorState cursor() const;
    bool alternateScreen() const;
    int bells() const;
    // The window title the program set last (OSC 2), and how many it set.
    std::string title() const;
    int titleChanges() const;
    bool waitForTitle(std::string_view utf8, milliseconds timeout = defaultTimeout);
    int rows() const;
    int columns() const;
    // Every row, one a line, for a failure message.
    std::string screenDump() const;
    // Every byte the program has written so far, and how many.
    const std::string& output() const;
    std::size_t bytesReceived() const;
    // How many times the program switched to and away from the alternate screen.
    int alternateScreenEntries() const;
    int alternateScreenExits() const;

    // The terminal window changes size (the program gets SIGWINCH).
    void resize(int rows, int columns);
    // From now on the terminal takes the program's window operations, as
    // rxvt does: it answers CSI 18 t with its size and takes a resize
    // (CSI 8;rows;columns t); by default it ignores both, as xterm does.
    void honourResizeRequests();
    int windowSizeQuestions() const;  // how many CSI 18 t it answered
    // From now on the terminal is an ISO-8859-1 one: the program's bytes
    // 0xA0-0xFF are read as Latin-1 characters (0x80-0x9F are counted, as
    // the control codes they are to such a terminal), and typed characters
    // up to U+00FF are sent as one byte.
    void useLatin1Terminal();
    int c1BytesReceived() const;
    void sendSignal(int signal);
    // The terminal window is closed: the pty's master side goes away.
    void hangUp();
    pid_t pid() const;
    bool running();

private:
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);
    static int onBell(void* user);
    static void onOutput(const char* bytes, std::size_t length, void* user);
    bool readOutput(int timeoutMs);  // false when the program's side has closed
    std::optional<ExitStatus> awaitExit(milliseconds timeout, bool reading);
    void reap(bool block);
    void takeWindowRequests(std::string_view bytes);

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    pid_t pid_ = -1;
    std::optional<ExitStatus> exitStatus_;
    bool outputClosed_ = false;
    bool alternate_ = false;
    bool cursorVisible_ = true;
    bool honourResize_ = false;
    bool latin1_ = false;
    int c1Bytes_ = 0;
    std::string output_;
    std::string windowRequest_;  // a window operation not yet whole
    int windowSizeQuestions_ = 0;
    int bells_ = 0;
    std::string title_;
    int titleChanges_ = 0;
    int alternateEntries_ = 0;
    int alternateExits_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace terminal_test
