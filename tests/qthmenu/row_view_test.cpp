// On a terminal one row short (80x24) the screen is shown without one row:
// on every screen of the menu edition that row must be one with nothing to
// read or type into.
#include <string>

#include "journey.hpp"
#include "tests/support/row_view.hpp"

namespace qthmenu_test {
namespace {

using RowView = RowViewJourney<Journey>;

TEST_F(RowView, EveryScreenHasARowWithNothingToRead) {
    watchTheView();
    device.failPrinterAfter(0);
    // Help pages, a refused locator, the own station with its altitude.
    type("jo2").press(keys::f1);
    for (int page = 1; page <= 6; ++page) press(keys::enter);
    type("zz99zz").idle(3s);
    ownStationAt("jo22aa", "100");
    // Results by locator, the same option again, back to the menu.
    byLocator("io91wm").altitude("100").press(keys::space).type("jn61fv").altitude("50");
    press(keys::escape).idle(1s);
    // By coordinates, with a refused value first.
    byCoordinates().type("91 00 00 N").idle(3s).type("52 01 00 N").type("004 02 00 E").altitude("10");
    press(keys::escape).idle(1s);
    // The printer fault, a new own locator, the quit question answered both ways.
    printingByLocator().idle(3s);
    option('3').type("jo22ab").type("n");
    option('4').type("n").idle(1s);
    option('4').type("s");
    run();
    EXPECT_GT(screens(), 30);
}

}  // namespace
}  // namespace qthmenu_test
