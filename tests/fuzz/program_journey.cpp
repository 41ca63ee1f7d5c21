/*
 * Decodes a byte string into a timed script of terminal and printer events, then runs a program
 * against it. The first byte picks the colours and starting size, and readScript turns the rest
 * into two lists ordered by time: one drives the fake port, the other JourneyDevice's printer.
 * JourneyDevice stands between the program and the terminal session. The calls it overrides go
 * through visit() first, which checks stack depth, clock and spinning, and a broken check aborts
 * the process. What it saw gathers in its record, which runJourney completes and returns once the
 * device has finished.
 */
#include "tests/fuzz/program_journey.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/keys.hpp"
#include "console/core/terminal_session.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"
#include "tests/support/fake_terminal_port.hpp"

namespace fuzz {

namespace {

using console::Duration;
using console::TerminalEvents;
using console::TerminalSize;
using namespace std::chrono_literals;

// What the terminal sends for the keys a person presses: everything both
// programs take, and some they refuse.
constexpr std::array<std::string_view, 96> keyBytes = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "a",
    "j",
    "o",
    "s",
    "n",
    "x",
    "z",
    " ",
    "\r",
    "\n",
    "\x1b",
    "\x7f",
    "\b",
    "\t",
    ".",
    ",",
    "-",
    "+",
    ":",
    "/",
    "#",
    "\x1bOP",
    "\x1bOQ",
    "\x1bOR",
    "\x1bOS",
    "\x1b[15~",
    "\x1b[17~",
    "\x1b[18~",
    "\x1b[19~",
    "\x1b[20~",
    "\x1b[21~",
    "\x1b[23~",
    "\x1b[24~",
    "\x1b[[A",
    "\x1b[11~",
    "\x1b"
    "1",
    "\x1b"
    "2",
    "\x1b[A",
    "\x1b[B",
    "\x1b[C",
    "\x1b[D",
    "\x1b[H",
    "\x1b[F",
    "\x1b[2~",
    "\x1b[3~",
    "\x1b[5~",
    "\x1b[6~",
    "\x1b[1;5P",
    "\x1b[Z",
    "\x1b[99~",
    "\x1bOM",
    "\xc3\xa8",
    "\xc2\xb0",
    "\xe2\x82\xac",
    "\xff",
    "\x01",
    "\x03",
    "\x1a",
    "\x1b[<0;1;1M",
    "\x1b[200~",
};

// Silences: around the Esc silence, the programs' timed waits of a few
// seconds, and long idle stretches.
constexpr std::array<Duration, 15> silences = {
    10ms, 20ms, 30ms, 100ms, 250ms, 500ms, 1s, 2s, 3s, 5s, 6s, 10s, 30s, 60s, 300s,
};

// Order matters: a journey can start only in one of the first four, while the resize codes 0xD0 to
// 0xD7 reach all eight.
constexpr std::array<TerminalSize, 8> sizes = {{
    {25, 80},
    {24, 80},
    {25, 79},
    {23, 80},
    {43, 132},
    {12, 40},
    {1, 1},
    {30, 100},
}};

// Indexed by the low two bits of the set-up byte, so it needs exactly four entries.
constexpr std::array<int, 4> colourCounts = {256, 16, 8, 2};

// The gap between two keys typed one after the other: longer than the Esc
// silence, so that each key's bytes stand alone.
constexpr Duration typingGap = 40ms;

using PortStep = console::testing_port::FakeTerminalPort::Step;

// A step holds from its time until a later one replaces it.
struct PrinterStep {
    Duration at{};
    std::optional<std::size_t> limit;  // bytes taken from then on; none: no fault
};

// The terminal session with a printer that fails when the script says, and
// the checks every device call makes.
class JourneyDevice : public console::TerminalSession {
public:
    // stackBase must point into a frame that encloses the program's run, since visit() measures
    // depth from it.
    JourneyDevice(console::TerminalPort& port, const console::TerminalProfile& profile,
                  std::vector<PrinterStep> printer, const char* stackBase)
        : TerminalSession(port, profile), printer_(std::move(printer)), stackBase_(stackBase) {}

    void present(const console::TextScreen& screen) override {
        visit();
        if (screen.cursorRow() < 1 || screen.cursorRow() > console::screenRows || screen.cursorColumn() < 1 ||
            screen.cursorColumn() > console::screenColumns)
            fail("the cursor left the 80x25 screen");
        record.lastScreen = screen;
        TerminalSession::present(screen);
    }

    // Input clears the spin count because keys can arrive without the clock moving, and a program
    // reading a long burst is not spinning.
    console::WaitResult waitForInput(console::KeyBuffer& keys, std::optional<Duration> deadline) override {
        visit();
        ++record.waits;
        const console::WaitResult result = TerminalSession::waitForInput(keys, deadline);
        if (result == console::WaitResult::input) spins_ = 0;
        return result;
    }

    void bell() override {
        visit();
        TerminalSession::bell();
    }
    void tone(const console::Tone& tone) override {
        visit();
        if (tone.length < Duration(0)) fail("a tone of negative length");
        TerminalSession::tone(tone);
    }
    int videoMode() override {
        visit();
        return TerminalSession::videoMode();
    }

    // Tells whether the whole block fitted; the bytes themselves are dropped. With a limit of 10,
    // a first write of 6 succeeds and leaves 4; a second write of 6 takes those 4 and fails. From
    // then on each non-empty write fails until a later step sets a new limit or lifts it.
    bool printerWrite(std::span<const std::uint8_t> bytes) override {
        visit();
        // Catches up on every step now due, the latest one winning. This relies on the steps being
        // in time order, which readScript ensures by never moving its clock back.
        while (nextPrinter_ < printer_.size() && printer_[nextPrinter_].at <= now())
            limit_ = printer_[nextPrinter_++].limit;
        std::size_t taken = bytes.size();
        if (limit_) {
            taken = std::min(taken, *limit_);
            *limit_ -= taken;
        }
        return taken == bytes.size();
    }

    JourneyRecord record;

private:
    // Every call: the stack is within budget, and time passes or keys come
    // often enough that the program cannot be spinning.
    void visit() {
        const char* here = static_cast<const char*>(__builtin_frame_address(0));
        // Assumes a stack that grows downwards, so deeper frames have lower addresses. Otherwise
        // the difference would wrap to a huge size and break the budget check.
        const std::size_t depth = static_cast<std::size_t>(stackBase_ - here);
        record.deepestStackBytes = std::max(record.deepestStackBytes, depth);
        if (depth > stackBudgetBytes) fail("the stack grew past its budget");
        const Duration time = now();
        if (time < lastTime_) fail("the clock went back");
        if (time != lastTime_) spins_ = 0;
        lastTime_ = time;
        // The count includes this call: spinLimit calls at one moment pass and the next one fails.
        if (++spins_ > spinLimit) fail("the program spins without waiting for input");
    }

    std::vector<PrinterStep> printer_;
    std::size_t nextPrinter_ = 0;
    // Bytes the printer still takes; empty means it takes everything.
    std::optional<std::size_t> limit_;
    const char* stackBase_;
    Duration lastTime_{};
    std::size_t spins_ = 0;
};

struct Script {
    std::vector<PortStep> port;
    std::vector<PrinterStep> printer;
};

// Typed keys and raw bursts move the clock on by typingGap; resizes and printer steps leave it, so
// they share their moment with whatever follows. For example, 0x00 0xC4 0x01 types "0" at 0 ms,
// adds 40 ms and a silence of 250 ms, then types "1" at 290 ms.
Script readScript(FuzzInput& in) {
    Script script;
    Duration at = 0ms;
    bool together = false;
    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        if (op >= 0xC0 && op <= 0xCE) {
            at += silences[op - 0xC0];
            continue;
        }
        switch (op) {
            // Two more bytes give the milliseconds, high byte first: 0x01 0x00 is 256 ms.
            case 0xCF: at += Duration(std::chrono::milliseconds(in.below(65536))); continue;
            case 0xD0:
            case 0xD1:
            case 0xD2:
            case 0xD3:
            case 0xD4:
            case 0xD5:
            case 0xD6:
            case 0xD7: script.port.push_back({at, "", sizes[op - 0xD0]}); continue;
            case 0xD8: {  // raw bytes in one burst
                script.port.push_back({at, in.bytes(1 + in.below(16)), std::nullopt});
                at += typingGap;
                continue;
            }
            case 0xD9: {
                // A limit of 0 to 4095 bytes; with 0 the next non-empty write already fails.
                script.printer.push_back({at, std::size_t{in.below(4096)}});
                continue;
            }
            case 0xDA: script.printer.push_back({at, std::nullopt}); continue;
            case 0xDB: script.port.push_back({at, "", std::nullopt, true}); continue;
            case 0xDC: script.port.push_back({at, "", std::nullopt, false, true}); continue;
            case 0xDD: together = true; continue;  // the next key comes with the previous one
            case 0xDE: script.port.push_back({at, "", std::nullopt, false, false, true}); continue;
            // Codes below 0xC0 reach each of the 96 keys twice, and those from 0xDF up wrap round
            // as well: 0xDF is 223, and 223 % 96 = 31 gives "V".
            default: break;
        }
        // The key joins the last port step at that step's time, even if a silence was read in
        // between, and the clock stays put. So 0x2E 0xDD 0x0A delivers Esc and "A" in one piece.
        if (together && !script.port.empty()) {
            script.port.back().bytes += keyBytes[op % keyBytes.size()];
            together = false;
            continue;
        }
        script.port.push_back({at, std::string(keyBytes[op % keyBytes.size()]), std::nullopt});
        at += typingGap;
    }
    return script;
}

}  // namespace

JourneyRecord runJourney(const std::uint8_t* data, std::size_t size, ProgramEntry program) {
    FuzzInput in(data, size);
    const std::uint8_t setUp = in.byte();
    console::TerminalProfile profile;
    // Bits 0 and 1 pick the colours, bits 2 and 3 the size: 0x05 gives 16 colours on 24 by 80.
    profile.style.colours = colourCounts[setUp & 3];
    profile.keys = {{"\x1bOP", console::keys::f1}, {"\x1b[11~", console::keys::f1}};
    const TerminalSize startSize = sizes[(setUp >> 2) % 4];  // the sizes a program starts in

    Script script = readScript(in);
    // Once the script is used up the terminal is gone, so every journey
    // ends; only the bytes are counted, as a journey may write many frames.
    console::testing_port::FakePortRules rules;
    rules.hangUpWhenScriptEnds = true;
    rules.checkCursorPlacements = true;
    rules.keepWrites = false;
    rules.fault = fail;
    console::testing_port::FakeTerminalPort port(std::move(script.port), startSize, rules);
    // Taken in this frame, so the measured depth covers everything the program and the console put
    // on top of it.
    const char* stackBase = static_cast<const char*>(__builtin_frame_address(0));
    JourneyDevice device(port, profile, std::move(script.printer), stackBase);
    console::Console console(device);
    program(console);
    device.finish();
    JourneyRecord record = device.record;
    // Read after finish(), so that anything written while closing the session is counted too.
    record.bytesWritten = port.bytesWritten();
    return record;
}

}  // namespace fuzz
