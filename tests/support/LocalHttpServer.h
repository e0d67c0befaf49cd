#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace tz {

// A web server on 127.0.0.1 on a free port, serving on its own thread, for tests that talk real HTTP.
// Register routes on routes() and then call Start. An owner whose handlers use its own members must
// declare this one after them, so the server stops before those members go.
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer()
    {
        if (thread.joinable()) {
            server.stop();
            thread.join();
        }
    }

    httplib::Server& routes() { return server; }
    // Binds to a free port and starts serving.
    void Start()
    {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop asked before the serving loop runs would be lost and the join would wait for ever.
        while (port > 0 && !server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string Url(const std::string& path = "") const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // A port on which nothing listens, for connection failures.
    static int ClosedPort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

} // namespace tz
