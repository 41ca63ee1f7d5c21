/*
 * Starts the program: the descriptive texts, the screen program runQuadri and the antenna wrapper
 * runWithAntenna go to the shared command-line runner, whose result becomes the exit status.
 */
#include "console/devices/command_line.hpp"
#include "editions/edition.hpp"
#include "editions/licence_notice.hpp"
#include "editions/project_version.hpp"
#include "quadri/quadri.hpp"
#include "rotator/antenna.hpp"

namespace {

constexpr console::ProgramInfo programInfo{
    "quadri",
    "Antenna pointing between two WW Locators, panel edition (double precision).",
    editions::PanelEdition::name,
    editions::PanelEdition::versionText,
    "Keys: Space the next correspondent, F1 (or Alt+1) start over, Esc the end,\n"
    "Ctrl-C ends the program. An altitude of 0 switches the altitudes off.\n"
    "Environment: RBP_ROTATOR=HOST:PORT turns the antenna through rotctld at every\n"
    "result (progress in the window title); TERM, COLORTERM and NO_COLOR choose the\n"
    "colours, RBP_CHARSET or the locale the character set.\n",
    editions::projectVersion,
    editions::licenceNotice,
};

}  // namespace

int main(int argc, char** argv) {
    // Both functions are handed over uncalled, so nothing here opens a console or a connection to
    // the antenna.
    return console::runFromCommandLine(argc, argv, programInfo, runQuadri, rotator::runWithAntenna);
}
