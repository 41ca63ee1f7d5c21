#include "tests/emulator/virtual_display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

namespace emulator_test {

namespace {

// Other tests and people on this machine may run X servers too: numbers
// from 50 up, beginning at one that depends on this process.
constexpr int firstDisplay = 50;
constexpr int displaysTried = 40;

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

std::optional<std::string> missingEmulatorTool() {
    for (const char* tool : {"Xvfb", "xterm", "xdotool", "xwd", "xwininfo", "convert"})
        if (!findProgram(tool)) return std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
    return std::nullopt;
}

VirtualDisplay::VirtualDisplay(std::string name, std::unique_ptr<BackgroundProcess> server)
    : name_(std::move(name)), server_(std::move(server)) {}

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(const std::string& directory, std::string& why) {
    if (std::optional<std::string> missing = missingEmulatorTool()) {
        why = *missing;
        return nullptr;
    }
    const std::string xvfb = *findProgram("Xvfb");
    const int offset = static_cast<int>(getpid() % displaysTried);
    for (int i = 0; i < displaysTried; ++i) {
        const int number = firstDisplay + (offset + i) % displaysTried;
        const std::string name = ":" + std::to_string(number);
        if (exists("/tmp/.X" + std::to_string(number) + "-lock") || exists("/tmp/.X11-unix/X" + std::to_string(number)))
            continue;
        // The server writes its display number to descriptor 3 once it
        // takes connections; one that lost the number to another server
        // started meanwhile ends instead, and the pipe tells that too.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) break;
        auto server = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{xvfb, name, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, directory + "/xvfb" + std::to_string(number) + ".log", ready[1]);
        close(ready[1]);
        std::string answer;
        struct pollfd readable {
            ready[0], POLLIN, 0
        };
        while (poll(&readable, 1, 10000) > 0) {
            char buffer[16];
            ssize_t got = read(ready[0], buffer, sizeof buffer);
            if (got <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(got));
            if (answer.find('\n') != std::string::npos) break;
        }
        close(ready[0]);
        if (std::atoi(answer.c_str()) == number && server->running())
            return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(name, std::move(server)));
    }
    why = "no X server could be started (Xvfb on displays :" + std::to_string(firstDisplay) +
          " to :" + std::to_string(firstDisplay + displaysTried - 1) + ")";
    return nullptr;
}

}  // namespace emulator_test
