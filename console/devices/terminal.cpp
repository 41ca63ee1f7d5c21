#include "console/devices/terminal.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "console/devices/locale_charset.hpp"
#include "console/devices/printer.hpp"
#include "console/devices/terminal_device.hpp"
#include "console/devices/terminal_info.hpp"
#include "console/devices/tty.hpp"

namespace console {

namespace {

// A setting's text as it may go to the terminal in a message: control
// bytes (an escape sequence in a variable) become "?".
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

// After the terminal is given back, so the program's screen stays as it
// was defined and the shell's screen shows why the printer failed.
void reportPrinterFaults(const Printer& printer, const char* programName) {
    if (printer.faultCauses().empty()) return;
    std::string target = printable(printerTargetDescription());
    for (const std::string& cause : printer.faultCauses())
        std::fprintf(stderr, "%s: printer fault: %s: %s\n", programName, target.c_str(), printable(cause).c_str());
}

}  // namespace

int runInTerminal(ProgramEntry program, const char* programName, AntennaPort* antenna) {
    if (!haveTerminal()) {
        std::fprintf(stderr,
                     "%s: must be run in a terminal (standard input and standard output "
                     "must both be a terminal)\n",
                     programName);
        return 1;
    }
    TerminalProfile profile = loadTerminalProfile(STDOUT_FILENO);
    const char* forced = std::getenv(charsetVariable);
    std::string charsetName = chooseCharsetName(localeCodeset(), forced != nullptr ? forced : "");
    std::optional<TerminalCharset> charset = loadCharset(charsetName, profile.lineDrawing);
    if (!charset) {
        std::fprintf(stderr, "%s: unknown character set: %s (from %s or the locale)\n", programName,
                     printable(charsetName).c_str(), charsetVariable);
        return 1;
    }
    profile.style.charset = *charset;
    if (!profile.addressable) {
        const char* term = std::getenv("TERM");
        std::fprintf(stderr,
                     "%s: the terminal \"%s\" cannot place the cursor; a full-screen terminal of "
                     "at least 80x24 is needed (for example TERM=xterm)\n",
                     programName, printable(term != nullptr ? term : "").c_str());
        return 1;
    }
    // A frame cut short by a signal may leave the line-drawing set on.
    if (!profile.style.charset.isUtf8()) profile.leaveModes += profile.style.charset.leaveLineDrawing();
    Printer printer(printerTargetFromEnvironment());
    int status = 1;
    {
        std::optional<Tty> tty;
        try {
            tty.emplace(profile.enterAlternateScreen, profile.leaveAlternateScreen, profile.style.showCursor,
                        profile.enterModes, profile.leaveModes, profile.saveModes);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: cannot take the terminal (%s)\n", programName, error.what());
            return 1;
        }
        TerminalDevice device(*tty, profile, printer);
        if (antenna) device.attachAntenna(*antenna);
        try {
            Console console(device);
            status = program(console);
        } catch (const InputClosed&) {
            status = inputClosedStatus;
        }
        // The programs end quietly when nobody is left to answer; a script
        // around them must still see that the session did not end well.
        if (device.inputClosed()) status = inputClosedStatus;
        device.finish();
    }  // the terminal is given back here
    reportPrinterFaults(printer, programName);
    return status;
}

}  // namespace console
