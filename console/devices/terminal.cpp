#include "console/devices/terminal.hpp"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>

#include "console/devices/printer.hpp"
#include "console/devices/terminal_device.hpp"
#include "console/devices/terminal_info.hpp"
#include "console/devices/tty.hpp"

namespace console {

int runInTerminal(ProgramEntry program, const char* programName) {
    if (!haveTerminal()) {
        std::fprintf(stderr,
                     "%s: va avviato in un terminale (standard input e standard output "
                     "devono essere un terminale)\n",
                     programName);
        return 1;
    }
    TerminalInfo info = loadTerminalInfo(STDOUT_FILENO);
    Printer printer(printerTargetFromEnvironment());
    int status = 1;
    {
        std::optional<Tty> tty;
        try {
            tty.emplace(info.enterAlternateScreen, info.leaveAlternateScreen, info.style.showCursor);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: il terminale non si lascia usare (%s)\n", programName, error.what());
            return 1;
        }
        TerminalDevice device(*tty, info, printer);
        try {
            Console console(device);
            status = program(console);
        } catch (const InputClosed&) {
            status = 1;  // the terminal went away under the program
        }
        device.finish();
    }  // the terminal is given back here
    return status;
}

}  // namespace console
