#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tz {

// A host on 127.0.0.1 that hangs, for tests of time limits. `Mode::Silent` takes every connection and
// never answers; `Mode::StallsAfterHead` sends the status line and header of an answer whose body never
// comes; `Mode::NeverConnects` lets no connection finish (its queue is full and no one takes from it).
class SilentServer {
public:
    enum class Mode {
        Silent,
        StallsAfterHead,
        NeverConnects
    };

    explicit SilentServer(Mode chosen = Mode::Silent) : mode(chosen)
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        if (mode == Mode::NeverConnects) {
            // A queue of one, filled by a connection nobody takes: later handshakes get no reply.
            ::listen(listener, 0);
            for (int i = 0; i < 2; ++i) {
                int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
                fds.push_back(filler);
            }
            return;
        }
        ::listen(listener, 16);
        thread = std::thread([this] { Serve(); });
    }
    ~SilentServer()
    {
        stop = true;
        if (thread.joinable()) {
            thread.join();
        }
        for (int fd : fds) {
            ::close(fd);
        }
        ::close(listener);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url(const std::string& path = "") const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Connections taken so far.
    int Accepted() const { return accepted; }

private:
    void Serve()
    {
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n";
        while (!stop) {
            std::vector<pollfd> watched{{listener, POLLIN, 0}};
            for (int fd : fds) {
                watched.push_back({fd, POLLIN, 0});
            }
            if (::poll(watched.data(), watched.size(), 20) <= 0) {
                continue;
            }
            if (watched[0].revents & POLLIN) {
                int client = ::accept(listener, nullptr, nullptr);
                if (client >= 0) {
                    fds.push_back(client);
                    ++accepted;
                }
            }
            for (std::size_t i = 1; i < watched.size(); ++i) {
                if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                    continue;
                }
                // The request is read and dropped; the head (when asked for) answers it once, and nothing
                // else. A connection the client closed is closed here too.
                char buffer[4096];
                int fd = watched[i].fd;
                if (::recv(fd, buffer, sizeof buffer, 0) <= 0) {
                    std::erase(fds, fd);
                    std::erase(answered, fd);
                    ::close(fd);
                    continue;
                }
                if (mode == Mode::StallsAfterHead &&
                    std::find(answered.begin(), answered.end(), fd) == answered.end()) {
                    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
                    answered.push_back(fd);
                }
            }
        }
    }

    Mode mode;
    int listener = -1;
    int port = 0;
    std::vector<int> fds;
    // Connections that got the head.
    std::vector<int> answered;
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::thread thread;
};

} // namespace tz
