#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/HttpTransport.h"

namespace platform {

// One canned answer of the fake network.
struct FakeHttpRoute {
    // Method to match ("" matches any).
    std::string method;
    // Address to match, without the query; a trailing '*' matches any continuation.
    std::string url;
    long status = 200;
    HttpHeaders headers;
    std::string body;
    // Polls to wait before answering: 0 answers at the first poll; negative never answers.
    int delayPolls = 0;
    // While waiting, every poll reports this download progress (0..1); negative reports nothing.
    float waitingProgress = -1.0f;
    // Fail as a connection error with this text instead of answering.
    bool connectionError = false;
    std::string error = "connection refused";
};

// A network for tests: answers from a route table and records every request it was given.
// The newest matching route wins, so a test can override a fixture's route. A request that
// matches no route gets status 404.
class FakeHttpTransport final : public HttpTransport {
public:
    // Adds a route.
    void AddRoute(FakeHttpRoute route) { routes.push_back(std::move(route)); }
    // Shortcut: a GET-or-anything route answering `status` with `body`.
    void AddRoute(std::string url, long status, std::string body);
    void ClearRoutes() { routes.clear(); }

    // Every request begun, in order (cancelled ones included).
    const std::vector<HttpRequestData>& Requests() const { return requests; }
    // Ids of cancelled requests, in order.
    const std::vector<std::uint64_t>& Cancelled() const { return cancelled; }
    // Requests begun and not yet answered or cancelled.
    std::size_t PendingCount() const { return pending.size(); }

    void Begin(std::uint64_t id, const HttpRequestData& request) override;
    void Cancel(std::uint64_t id) override;
    void Poll(std::vector<HttpTransportEvent>& events) override;

private:
    struct Pending {
        std::uint64_t id = 0;
        FakeHttpRoute route;
        int remaining = 0;
    };
    const FakeHttpRoute* Match(const HttpRequestData& request) const;

    std::vector<FakeHttpRoute> routes;
    std::vector<HttpRequestData> requests;
    std::vector<std::uint64_t> cancelled;
    std::vector<Pending> pending;
};

} // namespace platform
