// What pointing the antenna costs a key in the interactive programs: the
// pointing and the service after a wait, against a daemon that is not
// there (refused on loopback), one that never answers, and an address
// nobody answers from (the connection stays in progress). Each must stay
// far below a millisecond: the program never waits for the rotator.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "rotator/antenna.hpp"

namespace {

rotator::AntennaLink linkTo(const std::string& address) {
    const rotator::ParsedEndpoint parsed = rotator::parseEndpoint(address);
    return rotator::AntennaLink(parsed.endpoint, rotator::resolveEndpoint(parsed.endpoint));
}

// A listening loopback socket that accepts nothing and answers nothing.
struct SilentListener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(fd, 1024);
    }
    ~SilentListener() { ::close(fd); }
};

void pointAndServe(benchmark::State& state, rotator::AntennaLink& link) {
    double azimuth = 0;
    for (auto _ : state) {
        link.point(azimuth, rotator::monotonicNow());
        link.service(rotator::monotonicNow());
        benchmark::DoNotOptimize(link.takeTitle());
        azimuth = azimuth < 359 ? azimuth + 1 : 0;
    }
}

void BM_PointNothingListening(benchmark::State& state) {
    SilentListener closed;  // a port that was free a moment ago
    const int port = closed.port;
    ::close(closed.fd);
    closed.fd = -1;
    rotator::AntennaLink link = linkTo("127.0.0.1:" + std::to_string(port));
    pointAndServe(state, link);
}
BENCHMARK(BM_PointNothingListening);

void BM_PointSilentDaemon(benchmark::State& state) {
    SilentListener silent;
    rotator::AntennaLink link = linkTo("127.0.0.1:" + std::to_string(silent.port));
    pointAndServe(state, link);
}
BENCHMARK(BM_PointSilentDaemon);

void BM_PointUnreachableAddress(benchmark::State& state) {
    rotator::AntennaLink link = linkTo("10.255.255.1:4533");
    pointAndServe(state, link);
}
BENCHMARK(BM_PointUnreachableAddress);

}  // namespace
