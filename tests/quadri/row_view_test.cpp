// On a terminal one row short (80x24) the screen is shown without one row:
// on every screen of the panel edition that row must be one with nothing to
// read or type into.
#include <string>

#include "journey.hpp"
#include "tests/support/row_view.hpp"

namespace quadri_test {
namespace {

using RowView = RowViewJourney<Journey>;

TEST_F(RowView, EveryScreenHasARowWithNothingToRead) {
    watchTheView();
    // The banner whole, a refused locator, both stations with altitudes.
    watchBanner().type("zz").type("99zz").readMessage();
    type("jo22aa").type("100\r").type("io91wm").type("100\r").readMessage();
    // The next correspondent, the same sub-square, out of sight and in it.
    press(keys::space).type("jo22aa").type("0\r").readMessage();
    press(keys::space).type("jn61fv").type("1000").readMessage();
    // Starting over, then the end.
    press(keys::f1).watchBanner().type("fn31pr").type("0\r").type("qf56od").readMessage();
    press(keys::escape);
    run();
    EXPECT_GT(screens(), 100);
}

}  // namespace
}  // namespace quadri_test
