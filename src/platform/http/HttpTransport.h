#pragma once

#include <cstdint>
#include <vector>

#include "platform/http/HttpMessage.h"

namespace platform {

// News about one transfer, handed over at a poll.
struct HttpTransportEvent {
    std::uint64_t id = 0;
    // True when the transfer has ended; `response` then holds status, headers, body or error.
    bool finished = false;
    float progress = 0.0f;
    HttpResponse response;
};

// Moves requests over some network: libcurl in the game, a route table in tests.
// A transport reports a connection failure by a non-empty `response.error`; it does not classify
// statuses. Whatever it reports, even from inside Begin(), reaches the game only at the next poll.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts sending; `id` is unique for the transport's lifetime.
    virtual void Begin(std::uint64_t id, const HttpRequestData& request) = 0;
    // Drops a transfer; no event for it follows.
    virtual void Cancel(std::uint64_t id) = 0;
    // Advances every transfer without blocking and appends what happened, in the order it happened.
    virtual void Poll(std::vector<HttpTransportEvent>& events) = 0;
};

} // namespace platform
