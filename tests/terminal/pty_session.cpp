/*
 * Runs a program in a pseudo-terminal and plays the terminal at the other end, with libvterm
 * keeping the screen that the tests look at. The program's output enters through readOutput, which
 * the waiting functions call, so new output shows up in the screen, the counters and the flags
 * once a test waits. Keys go the other way: libvterm encodes them and hands the bytes to onOutput,
 * and sendBytes writes them to the master side. Rows and columns count from 1 here and from 0 in
 * libvterm. The exit status is collected once and then kept, since the kernel gives it a single
 * time.
 */
#include "tests/terminal/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/core/colour_model.hpp"
#include "text/utf8.hpp"

namespace terminal_test {

namespace {

// ANSI colour index -> PC colour number (the two orders differ in red/blue).
int pcColourOfAnsi(int ansi) {
    static constexpr int dark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (ansi < 0 || ansi > 15) return -1;
    // The low three bits choose the hue and 8 makes it bright: ANSI 11 gives dark[3] = 6, then 6 +
    // 8 = 14, the PC's yellow.
    return dark[ansi & 7] + (ansi >= 8 ? 8 : 0);
}

// The PC colour a cell shows: an ANSI index 0-15 by the ANSI order, a
// 256-colour entry or an RGB value by the nearest VGA colour (the PC's own
// colours sent as such), -1 for the default or a colour far from all.
int pcColour(const VTermScreen* screen, VTermColor colour, bool foreground) {
    // A default colour in libvterm still carries an RGB or indexed value, so this test has to come
    // before those that look at the value.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) return pcColourOfAnsi(colour.indexed.idx);
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        // Entries 16-255 as xterm, rxvt, tmux and VTE show them (libvterm's
        // own cube has other levels): a 6x6x6 cube, then 24 greys.
        static constexpr std::uint8_t cubeLevels[6] = {0, 95, 135, 175, 215, 255};
        // Copied first, because vterm_color_rgb overwrites the colour that holds the index. Entry
        // 196 is cube position 180: 180 / 36 = 5, 30 % 6 = 0 and 180 % 6 = 0, so red 255, green 0,
        // blue 0. Entry 232 is the grey 8 and entry 255 the grey 238.
        int index = colour.indexed.idx;
        if (index >= 232) {
            auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
            vterm_color_rgb(&colour, grey, grey, grey);
        } else {
            int cube = index - 16;
            vterm_color_rgb(&colour, cubeLevels[cube / 36], cubeLevels[(cube / 6) % 6], cubeLevels[cube % 6]);
        }
    }
    vterm_screen_convert_color_to_rgb(screen, &colour);
    int best = -1;
    // A squared distance, equal to being 20 off in each of the three channels. The comparison
    // below is strict, so a colour exactly that far away gives -1, and of two equally near PC
    // colours the lower number wins.
    long bestDistance = 3 * 20 * 20;  // farther than any 256-colour entry chosen for a PC colour
    for (int pc = 0; pc < 16; ++pc) {
        const console::Rgb& want = console::vgaPalette[static_cast<std::size_t>(pc)];
        long dr = colour.rgb.red - want.red, dg = colour.rgb.green - want.green, db = colour.rgb.blue - want.blue;
        long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = pc;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// The child branch ends in execl or _exit and never returns to the test; the parent goes on to set
// up a libvterm screen of the same size as the pseudo-terminal. Throws if no child could be made.
PtySession::PtySession(const std::string& program, std::vector<std::string> extraEnvironment, int rows, int columns) {
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        // The program starts as from a fresh terminal window: default signal
        // actions and none blocked, whatever the test runner ignores.
        for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // Set after the defaults above, so an entry such as TERM=vt100 replaces them. putenv keeps
        // the pointer instead of copying the text; the strings live until execl builds the new
        // program's environment from them.
        for (const std::string& entry : extraEnvironment) putenv(const_cast<char*>(entry.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
        // _exit and not exit: the child is a copy of the test runner and must not run its exit
        // handlers or flush its buffered output a second time. The message above goes to the
        // pseudo-terminal, so it can be read on the session's screen.
        _exit(127);
    }
    // Keeps programs started later from inheriting this master. With a copy open elsewhere,
    // closing it in hangUp would not hang up the terminal.
    fcntl(master_, F_SETFD, FD_CLOEXEC);

    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtySession::onOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    // Static because libvterm stores the pointer and not a copy; the struct must outlive every
    // session.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = &PtySession::onTermProp;
        c.bell = &PtySession::onBell;
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm wants a reset before the screen is used. It comes after the callbacks are set so
    // that the initial properties, such as a visible cursor, reach onTermProp.
    vterm_screen_reset(screen_, 1);
}

// SIGKILL ends even a stopped program, and the blocking reap leaves no zombie behind. After hangUp
// the master is -1 and is not closed again.
PtySession::~PtySession() {
    if (pid_ > 0 && !exitStatus_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
    if (master_ >= 0) close(master_);
    if (vterm_) vterm_free(vterm_);
}

int PtySession::onTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtySession*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) {
        // Counts changes, not requests: entering the alternate screen twice in a row adds one
        // entry.
        if (value->boolean && !self->alternate_) ++self->alternateEntries_;
        if (!value->boolean && self->alternate_) ++self->alternateExits_;
        self->alternate_ = value->boolean;
    } else if (prop == VTERM_PROP_CURSORVISIBLE) {
        self->cursorVisible_ = value->boolean;
    } else if (prop == VTERM_PROP_TITLE) {
        self->title_ = value->string ? value->string : "";
        ++self->titleChanges_;
    }
    // Tells libvterm that the property was accepted; on 0 it would not apply the change.
    return 1;
}

int PtySession::onBell(void* user) {
    ++static_cast<PtySession*>(user)->bells_;
    return 1;
}

void PtySession::onOutput(const char* bytes, std::size_t length, void* user) {
    static_cast<PtySession*>(user)->sendBytes(std::string_view(bytes, length));
}

// Repeats after a partial write until everything is sent. After hangUp the write fails on
// descriptor -1 and the bytes are dropped.
void PtySession::sendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // the program has gone; what it would have read does not matter
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PtySession::type(std::string_view utf8) {
    while (!utf8.empty()) {
        text::utf8::Decoded d = text::utf8::decodeFront(utf8);
        utf8.remove_prefix(d.length);
        if (d.status != text::utf8::Status::complete) continue;  // a test's own typing fault
        char32_t c = d.codePoint;
        // libvterm would send UTF-8, two bytes for "è"; a Latin-1 keyboard sends the single byte
        // 0xE8, which is the code point itself.
        if (latin1_ && c >= 0x80 && c <= 0xFF) {
            sendBytes(std::string(1, static_cast<char>(c)));
            continue;
        }
        if (c == '\r' || c == '\n')
            vterm_keyboard_key(vterm_, VTERM_KEY_ENTER, VTERM_MOD_NONE);
        else
            vterm_keyboard_unichar(vterm_, static_cast<std::uint32_t>(c), VTERM_MOD_NONE);
    }
}

// Going through libvterm lets the bytes follow the modes the program has set, such as application
// cursor keys.
void PtySession::press(VTermKey key, VTermModifier modifiers) { vterm_keyboard_key(vterm_, key, modifiers); }

void PtySession::pressCharacter(char32_t character, VTermModifier modifiers) {
    vterm_keyboard_unichar(vterm_, static_cast<std::uint32_t>(character), modifiers);
}

// Does at most one read. False means that the output has closed for good; true also covers a
// timeout or an interrupted call, so a caller must check its own condition again.
bool PtySession::readOutput(int timeoutMs) {
    if (outputClosed_) return false;
    struct pollfd fd {
        master_, POLLIN, 0
    };
    int ready = poll(&fd, 1, timeoutMs);
    if (ready <= 0) return true;
    char buffer[8192];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
        bytes_ += static_cast<std::size_t>(got);
        output_.append(buffer, static_cast<std::size_t>(got));
        // The emulator expects UTF-8, so each byte is translated for it: 0xE8 becomes C3 A8. Bytes
        // 0x80 to 0x9F are counted and not shown. The recorded output above keeps the bytes as
        // they came.
        if (latin1_) {
            std::string shown;
            for (ssize_t i = 0; i < got; ++i) {
                auto byte = static_cast<unsigned char>(buffer[i]);
                if (byte >= 0x80 && byte <= 0x9F)
                    ++c1Bytes_;
                else if (byte >= 0xA0)
                    text::utf8::append(shown, byte);
                else
                    shown += static_cast<char>(byte);
            }
            vterm_input_write(vterm_, shown.data(), shown.size());
        } else {
            vterm_input_write(vterm_, buffer, static_cast<std::size_t>(got));
        }
        vterm_screen_flush_damage(screen_);
        // Done once libvterm has drawn the whole chunk, as a request found here can resize its
        // screen.
        if (honourResize_) takeWindowRequests(std::string_view(buffer, static_cast<std::size_t>(got)));
        return true;
    }
    if (got < 0 && errno == EINTR) return true;
    outputClosed_ = true;  // EIO: every program-side descriptor has closed
    return false;
}

// Takes what is ready without waiting. The limit of 64 reads keeps a program that prints without
// end from holding the test here.
void PtySession::pump() {
    for (int i = 0; i < 64 && readOutput(0);) {
        struct pollfd fd {
            master_, POLLIN, 0
        };
        if (poll(&fd, 1, 0) <= 0) break;
        ++i;
    }
}

// The condition is tested before the deadline, so one that already holds succeeds even with no
// time left.
bool PtySession::waitUntil(const std::function<bool()>& condition, milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    pump();
    while (!condition()) {
        auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // The cast above cuts 12.6 ms to 12, and the added 1 makes the poll cover the rest. Slices
        // of at most 50 ms let a condition that does not depend on output be tested again.
        if (!readOutput(static_cast<int>(std::min<long long>(left.count() + 1, 50)))) {
            // The program's side has closed: what the screen shows is final.
            return condition();
        }
    }
    return true;
}

bool PtySession::waitForText(std::string_view utf8, milliseconds timeout) {
    return waitUntil([&] { return screenContains(utf8); }, timeout);
}

bool PtySession::waitForRow(int row, std::string_view utf8, int column, milliseconds timeout) {
    return waitUntil(
        [&] {
            std::string want(utf8);
            // Columns are cells; the row text is UTF-8, so cut by cells.
            std::string fromColumn;
            for (int c = column; c <= columns(); ++c) {
                std::string t = cell(row, c).text;
                fromColumn += t.empty() ? " " : t;
            }
            // Matches a prefix, so whatever follows in the row is ignored. A wanted text ending in
            // a space, as "codice 35 ", does not match "codice 350".
            return fromColumn.compare(0, want.size(), want) == 0;
        },
        timeout);
}

// The count runs from the start of the session, not from this call.
bool PtySession::waitForBells(int count, milliseconds timeout) {
    return waitUntil([&] { return bells_ >= count; }, timeout);
}

// Without WUNTRACED a stop is not reported, so a stopped program still counts as running. Once the
// status is stored the pid is not waited for again.
void PtySession::reap(bool block) {
    if (pid_ <= 0 || exitStatus_) return;
    int status = 0;
    pid_t got = waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (got != pid_) return;
    ExitStatus result;
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.coreDumped = WCOREDUMP(status);
    }
    exitStatus_ = result;
}

// Output stays in the kernel's buffer, which fills up, so the program meets a terminal that takes
// no more bytes.
std::optional<ExitStatus> PtySession::waitForExitWithoutReading(milliseconds timeout) {
    return awaitExit(timeout, false);
}

std::optional<ExitStatus> PtySession::waitForExit(milliseconds timeout) { return awaitExit(timeout, true); }

std::optional<ExitStatus> PtySession::awaitExit(milliseconds timeout, bool reading) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The program's end wakes the poll through a pidfd, its output through
    // the master: no fixed sleeps.
    int pidfd = exitStatus_ ? -1 : static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    while (true) {
        reap(false);
        if (exitStatus_) break;
        // Rounded up, so that 0.3 ms left waits 1 ms instead of polling with 0 in a tight loop.
        // The reap comes before this check, so an ended program is reported even when the time is
        // up.
        auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        // poll skips negative descriptors. A closed master has to be left out, since its hang-up
        // would be reported at once each time and the loop would spin.
        struct pollfd fds[2] = {{pidfd, POLLIN, 0}, {reading && !outputClosed_ ? master_ : -1, POLLIN, 0}};
        poll(fds, 2, static_cast<int>(left));
        // Any event counts, a hang-up too: the read then fails and marks the output as closed.
        if (fds[1].revents != 0) readOutput(0);
    }
    if (pidfd >= 0) close(pidfd);
    if (exitStatus_ && reading) pump();  // the last frame the program wrote
    return exitStatus_;
}

bool PtySession::running() {
    reap(false);
    return !exitStatus_;
}

std::string PtySession::rowText(int row) const {
    std::string out;
    for (int c = 1; c <= columns(); ++c) {
        std::string t = cell(row, c).text;
        out += t.empty() ? " " : t;
    }
    return out;
}

std::string PtySession::screenDump() const {
    std::string all;
    for (int r = 1; r <= rows(); ++r) all += rowText(r) + "\n";
    return all;
}

// Stops at the right edge, so the result can be shorter than asked.
std::string PtySession::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && c <= columns(); ++c) {
        std::string t = cell(row, c).text;
        out += t.empty() ? " " : t;
    }
    return out;
}

// Looks at one row at a time; text that wraps onto the next row is not found.
bool PtySession::screenContains(std::string_view utf8) const {
    for (int r = 1; r <= rows(); ++r)
        if (rowText(r).find(utf8) != std::string::npos) return true;
    return false;
}

ScreenCell PtySession::cell(int row, int column) const {
    VTermScreenCell raw{};
    VTermPos pos{row - 1, column - 1};
    ScreenCell out;
    // A position outside the screen gives a cell with its default values.
    if (!vterm_screen_get_cell(screen_, pos, &raw)) return out;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i]; ++i)
        text::utf8::append(out.text, static_cast<char32_t>(raw.chars[i]));
    out.pcForeground = pcColour(screen_, raw.fg, true);
    out.pcBackground = pcColour(screen_, raw.bg, false);
    // Describes how the foreground was sent, not which colour it is: indexes 0 to 15 are shown
    // through the terminal's own palette, while RGB and entries from 16 up name a fixed colour.
    out.exactPcColours =
        !VTERM_COLOR_IS_DEFAULT_FG(&raw.fg) && (!VTERM_COLOR_IS_INDEXED(&raw.fg) || raw.fg.indexed.idx >= 16);
    out.bold = raw.attrs.bold;
    out.reverse = raw.attrs.reverse;
    return out;
}

CursorState PtySession::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
    // The position comes from libvterm, the visibility from the last change onTermProp was told
    // of.
    return CursorState{pos.row + 1, pos.col + 1, cursorVisible_};
}

bool PtySession::alternateScreen() const { return alternate_; }
int PtySession::bells() const { return bells_; }

std::string PtySession::title() const { return title_; }

int PtySession::titleChanges() const { return titleChanges_; }

bool PtySession::waitForTitle(std::string_view utf8, milliseconds timeout) {
    return waitUntil([&] { return title_ == utf8; }, timeout);
}
std::size_t PtySession::bytesReceived() const { return bytes_; }
const std::string& PtySession::output() const { return output_; }
int PtySession::alternateScreenEntries() const { return alternateEntries_; }
int PtySession::alternateScreenExits() const { return alternateExits_; }
pid_t PtySession::pid() const { return pid_; }

int PtySession::rows() const {
    int r = 0, c = 0;
    vterm_get_size(vterm_, &r, &c);
    return r;
}

int PtySession::columns() const {
    int r = 0, c = 0;
    vterm_get_size(vterm_, &r, &c);
    return c;
}

// Both sizes must change together: libvterm's decides what the tests see, the kernel's is the one
// the program asks for. Setting the size it already has sends no SIGWINCH.
void PtySession::resize(int rows, int columns) {
    vterm_set_size(vterm_, rows, columns);
    vterm_screen_flush_damage(screen_);
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the program
}

// Holds for output read from now on; requests read earlier are not looked up again.
void PtySession::honourResizeRequests() { honourResize_ = true; }

// xterm's window operations, CSI 18 t (report the size) and
// CSI 8;rows;columns t (resize), also when cut across reads.
void PtySession::takeWindowRequests(std::string_view bytes) {
    // windowRequest_ carries the sequence over from one read to the next. If a read ends in CSI
    // 8;30; and the next begins with 100t, the parameters are "8;30;100" and the screen becomes 30
    // by 100. An escape byte at any point starts afresh.
    for (char c : bytes) {
        if (c == '\x1b') {
            windowRequest_ = "\x1b";
            continue;
        }
        if (windowRequest_.empty()) continue;
        if (windowRequest_.size() == 1) {
            windowRequest_ = c == '[' ? "\x1b[" : "";
            continue;
        }
        if ((c >= '0' && c <= '9') || c == ';') {
            // Bounds the memory a long run of digits can take; the excess is dropped and the
            // sequence still ends at its final character.
            if (windowRequest_.size() < 32) windowRequest_ += c;
            continue;
        }
        const std::string parameters = windowRequest_.substr(2);
        windowRequest_.clear();
        // Any other character ends the sequence without effect. In CSI ?1049h that is the "?", and
        // the digits after it are then skipped as plain text.
        if (c != 't') continue;
        if (parameters == "18") {
            const std::string answer = "\x1b[8;" + std::to_string(rows()) + ";" + std::to_string(columns()) + "t";
            // The answer goes to the program as input, as a terminal's reply does: CSI 8;25;80t
            // for 25 rows of 80.
            sendBytes(answer);
            ++windowSizeQuestions_;
            continue;
        }
        int rows = 0, columns = 0;
        // Both numbers must be there and above 0; "8;30" yields one value and is ignored.
        if (std::sscanf(parameters.c_str(), "8;%d;%d", &rows, &columns) == 2 && rows > 0 && columns > 0)
            resize(rows, columns);
    }
}

int PtySession::windowSizeQuestions() const { return windowSizeQuestions_; }

// Affects both directions, the keys typed and the output shown. Call it before the first wait,
// since output already read was taken as UTF-8.
void PtySession::useLatin1Terminal() { latin1_ = true; }

int PtySession::c1BytesReceived() const { return c1Bytes_; }

void PtySession::hangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
    // Makes readOutput return before it touches the closed descriptor, and leaves awaitExit
    // waiting for the program's end alone.
    outputClosed_ = true;
}

void PtySession::sendSignal(int signal) {
    // Once the status is collected the kernel may give the pid to another process, so nothing is
    // sent then. The signal goes to the started program alone, not to its process group as Ctrl-C
    // at the terminal does.
    if (pid_ > 0 && !exitStatus_) kill(pid_, signal);
}

}  // namespace terminal_test
