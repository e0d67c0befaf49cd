#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransport.h"

namespace platform {

// The game's HTTP client. Requests go out through a transport (libcurl by default) and their
// results are taken in by Poll(), which the platform pump calls once per frame on the main thread:
// completions arrive there, in the order they occurred, never inside Send().
class Http {
public:
    // A client over `transport`; nullptr means libcurl.
    explicit Http(std::unique_ptr<HttpTransport> transport = nullptr);
    // Cancels every unfinished request.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The client the game uses; installed by the app (a libcurl one otherwise).
    static Http& Get();
    // Installs a client (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<Http> Install(std::unique_ptr<Http> client);

    // Sends the request; keep the handle for as long as the answer matters. Each time limit the request
    // leaves at 0 is taken from Limits().
    HttpRequest Send(HttpRequestData request);
    // The time limits of requests sent from now on.
    const HttpLimits& Limits() const { return limits; }
    void SetLimits(const HttpLimits& chosen) { limits = chosen; }
    // Takes in progress and completions and runs completion callbacks. Once per frame.
    void Poll();
    // Requests sent and not yet ended.
    std::size_t ActiveCount() const { return active.size(); }
    // The transport (tests reach their fake through it).
    HttpTransport& Transport() { return *transport; }

    // Hands every completion to the game exactly `polls` polls after its request was sent, in the order
    // the requests were sent, whatever the network's speed: an earlier answer is held back, and a poll
    // whose answer is due but not yet in waits for it (up to `waitLimitSeconds`, after which the request
    // ends as timed out). Headless runs use it so that a run depends on its seed, input and answers, not
    // on how fast the machine or the host is. Progress news is not passed on in this mode. 0 switches it
    // off (completions as they arrive, the default).
    void SetFixedDelivery(int polls, double waitLimitSeconds = 60.0);

private:
    friend class HttpRequest;
    void Cancel(HttpExchange& exchange);
    void Complete(const std::shared_ptr<HttpExchange>& exchange, HttpResponse response);
    void PollAsArrived();
    void PollFixed();
    // Moves the transport's finished transfers into `held`.
    void TakeFinished();

    std::unique_ptr<HttpTransport> transport;
    HttpLimits limits;
    std::map<std::uint64_t, std::shared_ptr<HttpExchange>> active;
    std::vector<HttpTransportEvent> events;
    std::uint64_t nextId = 1;
    bool polling = false;
    // Fixed delivery: polls between a request and its completion (0: off), the poll count, when each
    // unfinished request is due, and the answers that came in ahead of time.
    int deliveryPolls = 0;
    double deliveryWaitLimit = 60.0;
    std::uint64_t pollCount = 0;
    std::map<std::uint64_t, std::uint64_t> dueAt;
    std::map<std::uint64_t, HttpResponse> held;
};

} // namespace platform
