// Follows the 24-row view of an 80x24 terminal over every screen a program
// presents, as the terminal session keeps it, and fails where the row left
// out would hide something to read.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "console/core/row_view.hpp"
#include "console/devices/scripted_device.hpp"

namespace journey_test {

class RowViewWatch {
public:
    void attach(console::ScriptedDevice& device) {
        device.watchPresents([this](const console::TextScreen& s) {
            hidden_ = console::rowToHide(s, hidden_);
            ++screens_;
            if (!console::rowIsFrameOnly(s, *hidden_))
                ADD_FAILURE() << "screen " << screens_ << ": row " << *hidden_ << " would hide \""
                              << s.rowText(*hidden_) << "\"";
        });
    }
    int screens() const { return screens_; }

private:
    std::optional<int> hidden_;
    int screens_ = 0;
};

// A program's journey that follows the view from watchTheView() on.
template <class ProgramJourney>
class RowViewJourney : public ProgramJourney {
protected:
    void watchTheView() { watch_.attach(this->device); }
    int screens() const { return watch_.screens(); }
    RowViewWatch watch_;
};

}  // namespace journey_test
