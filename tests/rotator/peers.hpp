// The rotctld peers of the tests: the real daemon (Hamlib's dummy rotator)
// on a loopback port of its own, and a small fake for the faults the real one
// cannot produce. Both are started and stopped by the test that uses them.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rotator_test {

inline sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// A loopback port held for a test: bound and never listening, so that a
// connection to it is refused (nothing listens there) and no test running
// beside it is given the same port by a bind to port 0 while it is held.
// A port that was merely free a moment ago could be given to another test's
// daemon, which would then answer for "nothing listening". A shareable one
// lets a daemon that binds with SO_REUSEADDR (rotctld does) listen on it
// meanwhile.
class ReservedPort {
public:
    explicit ReservedPort(bool shareable = false) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int on = 1;
        if (shareable) ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address = loopback(0);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ReservedPort() { release(); }
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;

    int port() const { return port_; }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    int port_ = 0;
};

inline int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// One command, its answer read to the end of the RPRT line (or of a
// plain two-line answer), with a deadline.
inline std::string ask(int fd, const std::string& command) {
    (void)::send(fd, command.data(), command.size(), MSG_NOSIGNAL);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answer.find("RPRT") == std::string::npos || answer.back() != '\n') {
        pollfd in{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[1024];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer;
}

// rotctld -m 1 on a free loopback port, with the azimuth range given.
class RealDaemon {
public:
    // The port stays reserved until the daemon listens on it, so that no
    // other test's daemon or dead address takes it meanwhile.
    explicit RealDaemon(const std::string& minAz = "-180", const std::string& maxAz = "450")
        : reserved_(true), port_(reserved_.port()) {
        const std::string portText = std::to_string(port_);
        const std::string conf = "min_az=" + minAz + ",max_az=" + maxAz;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("rotctld", "rotctld", "-m", "1", "-T", "127.0.0.1", "-t", portText.c_str(), "-C", conf.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once it accepts a connection.
        for (int tries = 0; tries < 200; ++tries) {
            const int fd = connectTo(port_);
            if (fd >= 0) {
                ::close(fd);
                reserved_.release();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~RealDaemon() { kill(); }
    RealDaemon(const RealDaemon&) = delete;
    RealDaemon& operator=(const RealDaemon&) = delete;

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // The azimuth the daemon reports now.
    double azimuth() const {
        const int fd = connectTo(port_);
        if (fd < 0) return 1e9;
        const std::string answer = ask(fd, "+p\n");
        ::close(fd);
        const std::size_t at = answer.find("Azimuth:");
        return at == std::string::npos ? 1e9 : std::stod(answer.substr(at + 8));
    }

private:
    ReservedPort reserved_;
    int port_;
    pid_t pid_ = -1;
};

// A fake daemon on a loopback port: one connection at a time, each line
// received handed to the reply function, whose text is sent back as it is
// (empty: no answer). Lines received are recorded.
class FakeDaemon {
public:
    using Reply = std::function<std::string(const std::string& line)>;

    explicit FakeDaemon(Reply reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address = loopback(0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 4);
        ::pipe(wake_);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeDaemon() {
        (void)::write(wake_[1], "x", 1);
        thread_.join();
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    FakeDaemon(const FakeDaemon&) = delete;
    FakeDaemon& operator=(const FakeDaemon&) = delete;

    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    void serve() {
        int client = -1;
        std::string pending;
        while (true) {
            pollfd fds[2] = {{wake_[0], POLLIN, 0}, {client >= 0 ? client : listener_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[0].revents) break;
            if (client < 0) {
                client = ::accept(listener_, nullptr, nullptr);
                continue;
            }
            char buffer[1024];
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                ::close(client);
                client = -1;
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    lines_.push_back(line);
                }
                const std::string answer = reply_(line);
                if (answer == "<close>") {
                    ::close(client);
                    client = -1;
                    pending.clear();
                    break;
                }
                if (!answer.empty()) (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        }
        if (client >= 0) ::close(client);
    }

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A rotator that is wherever it was last told to be, over the given range.
inline FakeDaemon::Reply instantRotator(const std::string& minAz, const std::string& maxAz, double start = 0) {
    auto position = std::make_shared<double>(start);
    return [=](const std::string& line) -> std::string {
        if (line == "+\\dump_state")
            return "dump_state:\nMinimum Azimuth: " + minAz + "\nMaximum Azimuth: " + maxAz +
                   "\nMinimum Elevation: 0\nMaximum Elevation: 90\ndone\nRPRT 0\n";
        if (line == "+p") return "get_pos:\nAzimuth: " + std::to_string(*position) + "\nElevation: 0.00\nRPRT 0\n";
        if (line.rfind("+P ", 0) == 0) {
            *position = std::stod(line.substr(3));
            return "set_pos: " + line.substr(3) + "\nRPRT 0\n";
        }
        if (line == "+S") return "stop:\nRPRT 0\n";
        return "RPRT -4\n";
    };
}

// A rotator that takes every target and creeps, a degree at each position
// asked, so that a stop finds it turning.
inline FakeDaemon::Reply creepingRotator() {
    auto position = std::make_shared<double>(0);
    return [=](const std::string& line) -> std::string {
        if (line == "+p") {
            *position += 1;
            return "get_pos:\nAzimuth: " + std::to_string(*position) + "\nRPRT 0\n";
        }
        return instantRotator("0", "360")(line.rfind("+P", 0) == 0 ? "+S" : line);
    };
}

}  // namespace rotator_test
