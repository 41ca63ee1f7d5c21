// On a terminal one row short (80x24) the screen is shown without one row:
// on every screen of the panel edition that row must be one with nothing to
// read or type into.
#include <string>

#include "console/core/row_view.hpp"
#include "journey.hpp"

namespace quadri_test {
namespace {

class RowView : public Journey {
protected:
    void watchTheView() {
        device.watchPresents([this](const TextScreen& s) {
            hidden_ = console::rowToHide(s, hidden_);
            ++screens_;
            if (!console::rowIsFrameOnly(s, *hidden_))
                ADD_FAILURE() << "screen " << screens_ << ": row " << *hidden_ << " would hide \""
                              << s.rowText(*hidden_) << "\"";
        });
    }
    std::optional<int> hidden_;
    int screens_ = 0;
};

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
    EXPECT_GT(screens_, 100);
}

}  // namespace
}  // namespace quadri_test
