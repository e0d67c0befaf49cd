#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/http/HttpMessage.h"

namespace platform {

class Http;

// One request's shared state between its owner's handle and the HTTP service.
struct HttpExchange {
    std::uint64_t id = 0;
    Http* service = nullptr;
    HttpRequestData request;
    HttpResponse response;
    std::function<void(const HttpResponse&)> onDone;
    bool done = false;
};

// The owner's handle on a request sent through Http. Results arrive at a later Http::Poll, never
// inside the call that sent it. Destroying the handle of an unfinished request cancels it.
// An empty handle (default-constructed or moved from) reads as done with a connection error.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<HttpExchange> exchange) : exchange(std::move(exchange)) {}
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept = default;
    // Cancels the request held before, when unfinished.
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // True once the request ended in any way (a routine waits on this).
    bool IsDone() const { return !exchange || exchange->done; }
    HttpResultKind Kind() const;
    long Status() const { return Response().status; }
    const HttpHeaders& Headers() const { return Response().headers; }
    const std::string& Text() const { return Response().body; }
    std::span<const std::uint8_t> Bytes() const { return Response().Bytes(); }
    // Download progress 0..1.
    float Progress() const { return Response().progress; }
    const std::string& Error() const { return Response().error; }
    const HttpResponse& Response() const;

    // Ends the request now as a connection error "cancelled"; its completion callback never runs.
    void Cancel();
    // Runs `callback` when the request completes (at a poll, in completion order); replaces an earlier one.
    void OnDone(std::function<void(const HttpResponse&)> callback);

private:
    std::shared_ptr<HttpExchange> exchange;
};

} // namespace platform
