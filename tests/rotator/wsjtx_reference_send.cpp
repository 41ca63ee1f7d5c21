// Sends the tests' WSJT-X datagrams to a UDP port on the loopback, for
// WSJT-X's own reference server (udp_daemon) to read back, and checks that
// this project's reader takes them too: a Heartbeat, a Status, a QSO Logged
// and a Close.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "rotator/wsjtx_message.hpp"
#include "tests/rotator/wsjtx_datagrams.hpp"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    wsjtx_test::Status status;
    status.id = "RBP-CHECK";
    wsjtx_test::Logged logged;
    logged.id = "RBP-CHECK";
    const std::vector<std::string> datagrams = {wsjtx_test::heartbeat("RBP-CHECK"), wsjtx_test::status(status),
                                                wsjtx_test::qsoLogged(logged), wsjtx_test::close("RBP-CHECK")};
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(std::stoi(argv[1])));
    int result = 0;
    for (const std::string& d : datagrams) {
        const rotator::WsjtxRead read = rotator::readWsjtxMessage(d);
        if (!read.ok) {
            std::fprintf(stderr, "the reader dropped a datagram: %s\n", read.problem.c_str());
            result = 1;
        }
        (void)::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(fd);
    return result;
}
