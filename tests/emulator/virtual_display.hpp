// An X server of the test's own (Xvfb) on a display number nobody else
// uses, stopped when the test ends. The emulator tests run in it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/emulator/child_process.hpp"

namespace emulator_test {

class VirtualDisplay {
public:
    // Nothing when no server can be started here; then why says why.
    static std::unique_ptr<VirtualDisplay> start(const std::string& directory, std::string& why);
    ~VirtualDisplay() = default;  // the server stops with its process

    const std::string& name() const { return name_; }  // ":57"

private:
    VirtualDisplay(std::string name, std::unique_ptr<BackgroundProcess> server);
    std::string name_;
    std::unique_ptr<BackgroundProcess> server_;
};

// The tools the emulator tests need, found on PATH, or the first that is
// missing (then the tests are skipped with that reason).
std::optional<std::string> missingEmulatorTool();

}  // namespace emulator_test
