#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/http/HttpTransport.h"

namespace platform {

class CurlLibrary;

// The real network: libcurl's multi interface, advanced without blocking at each poll.
// HTTPS certificates and host names are always verified; only http and https are spoken, and a
// redirect never leaves https once there.
class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void Begin(std::uint64_t id, const HttpRequestData& request) override;
    void Cancel(std::uint64_t id) override;
    void Poll(std::vector<HttpTransportEvent>& events) override;

    struct Transfer;

private:
    // Starts the network library on first use; false when it could not start.
    bool Started();
    void Release(Transfer& transfer);

    // The library's functions, once started; none before the first request or when it could not start.
    const CurlLibrary* curl = nullptr;
    void* multi = nullptr;
    bool startTried = false;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    // Failures found while starting, reported at the next poll.
    std::vector<HttpTransportEvent> early;
};

} // namespace platform
