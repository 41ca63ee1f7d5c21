/*
 * Starts the menu edition: it hands the command line, the program's description and two functions
 * to the console library, and returns its result as the exit status. The constant programInfo
 * carries the name, version, key and environment help, and licence texts.
 */
#include "console/devices/command_line.hpp"
#include "editions/edition.hpp"
#include "editions/licence_notice.hpp"
#include "editions/project_version.hpp"
#include "qthmenu/qthmenu.hpp"
#include "rotator/antenna.hpp"

namespace {

constexpr console::ProgramInfo programInfo{
    "qthmenu",
    "Antenna pointing between two WW Locators, menu edition (single precision).",
    editions::MenuEdition::name,
    editions::MenuEdition::versionText,
    "Keys: F1 (or Alt+1) help in the own-locator field, Esc back to the menu or\n"
    "the end, Ctrl-C ends the program.\n"
    "Environment: QTHMENU_PRINTER is the printer: a device or file path, or\n"
    "|command (default /dev/lp0); RBP_ROTATOR=HOST:PORT turns the antenna through\n"
    "rotctld at every result (progress in the window title); TERM, COLORTERM and\n"
    "NO_COLOR choose the colours, RBP_CHARSET or the locale the character set.\n",
    editions::projectVersion,
    editions::licenceNotice,
};

}  // namespace

int main(int argc, char** argv) {
    // Both functions are passed uncalled, so runFromCommandLine decides when runQthmenu and
    // runWithAntenna are run.
    return console::runFromCommandLine(argc, argv, programInfo, runQthmenu, rotator::runWithAntenna);
}
