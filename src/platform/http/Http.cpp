/*
 * Sends requests through a transport and hands their results to the callers' handles at Poll. Send
 * files an exchange, shared with the returned handle, under a growing id in `active`, where it
 * stays until it completes or is cancelled. Poll either delivers what the transport reports at
 * once or, with fixed delivery, parks answers in `held` until the poll noted in `dueAt`. Both
 * paths end in Complete, which classifies the answer and runs the handler. Handlers may send or
 * cancel requests, so the delivery loops look each id up in `active` just before completing it.
 */
#include "platform/http/Http.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "engine/base/Log.h"
#include "platform/http/CurlHttpTransport.h"

namespace platform {

namespace {

std::unique_ptr<Http>& Installed()
{
    static std::unique_ptr<Http> client;
    return client;
}

} // namespace

Http::Http(std::unique_ptr<HttpTransport> chosen) : transport(std::move(chosen))
{
    if (!transport) {
        transport = std::make_unique<CurlHttpTransport>();
    }
}

Http::~Http()
{
    // Handles may outlive the client, so each exchange is ended here and loses its service
    // pointer; otherwise a later HttpRequest::Cancel would call into a destroyed object. Handlers
    // are dropped without being run.
    std::map<std::uint64_t, std::shared_ptr<HttpExchange>> unfinished = std::move(active);
    for (auto& [id, exchange] : unfinished) {
        transport->Cancel(id);
        exchange->service = nullptr;
        exchange->done = true;
        exchange->onDone = nullptr;
        exchange->response.kind = HttpResultKind::ConnectionError;
        exchange->response.error = "cancelled";
    }
}

Http& Http::Get()
{
    std::unique_ptr<Http>& client = Installed();
    // Created at first use, and again after Install(nullptr) has emptied the slot.
    if (!client) {
        client = std::make_unique<Http>();
    }
    return *client;
}

std::unique_ptr<Http> Http::Install(std::unique_ptr<Http> client)
{
    std::unique_ptr<Http> previous = std::move(Installed());
    Installed() = std::move(client);
    return previous;
}

HttpRequest Http::Send(HttpRequestData request)
{
    auto exchange = std::make_shared<HttpExchange>();
    exchange->id = nextId++;
    exchange->service = this;
    if (request.timeoutSeconds <= 0.0) {
        request.timeoutSeconds = limits.TotalSeconds(request.kind);
    }
    if (request.connectTimeoutSeconds <= 0.0) {
        request.connectTimeoutSeconds = limits.connectSeconds;
    }
    // The two values form one rule and are replaced together: 50 bytes with 0 seconds takes both
    // from the limits.
    if (request.lowSpeedBytes <= 0 || request.lowSpeedSeconds <= 0) {
        request.lowSpeedBytes = limits.lowSpeedBytes;
        request.lowSpeedSeconds = limits.lowSpeedSeconds;
    }
    exchange->request = std::move(request);
    active[exchange->id] = exchange;
    if (deliveryPolls > 0) {
        // Poll raises pollCount before comparing, so a request sent at count 7 with 3 polls is due
        // at 10, the third poll from now.
        dueAt[exchange->id] = pollCount + static_cast<std::uint64_t>(deliveryPolls);
    }
    transport->Begin(exchange->id, exchange->request);
    return HttpRequest(exchange);
}

// Called by HttpRequest::Cancel, whose handle keeps the exchange alive when `active` lets go of
// it; the handle then marks it done itself.
void Http::Cancel(HttpExchange& exchange)
{
    transport->Cancel(exchange.id);
    active.erase(exchange.id);
    dueAt.erase(exchange.id);
    held.erase(exchange.id);
    exchange.service = nullptr;
}

void Http::SetFixedDelivery(int polls, double waitLimitSeconds)
{
    deliveryPolls = std::max(polls, 0);
    deliveryWaitLimit = std::max(waitLimitSeconds, 0.0);
    if (deliveryPolls > 0) {
        for (const auto& [id, exchange] : active) {
            // Requests already under way get a due poll counted from now; try_emplace leaves one
            // that was set earlier as it is.
            dueAt.try_emplace(id, pollCount + static_cast<std::uint64_t>(deliveryPolls));
        }
    }
}

void Http::Poll()
{
    // A callback that polls again would deliver out of order; the outer poll finishes the work.
    if (polling) {
        return;
    }
    polling = true;
    ++pollCount;
    if (deliveryPolls > 0) {
        PollFixed();
    } else {
        PollAsArrived();
    }
    polling = false;
}

void Http::PollAsArrived()
{
    // Answers held back while delivery was fixed go first, in the order they were sent.
    std::map<std::uint64_t, HttpResponse> early = std::move(held);
    // A moved-from map has unspecified contents, hence the clear.
    held.clear();
    dueAt.clear();
    for (auto& [id, response] : early) {
        if (auto it = active.find(id); it != active.end()) {
            // This copy keeps the exchange alive through Complete even if the handler destroys the
            // request's handle.
            std::shared_ptr<HttpExchange> exchange = it->second;
            active.erase(it);
            Complete(exchange, std::move(response));
        }
    }
    events.clear();
    transport->Poll(events);
    std::vector<HttpTransportEvent> batch = std::move(events);
    events.clear();
    for (HttpTransportEvent& event : batch) {
        auto it = active.find(event.id);
        if (it == active.end()) {
            continue; // cancelled meanwhile
        }
        std::shared_ptr<HttpExchange> exchange = it->second;
        if (!event.finished) {
            exchange->response.progress = std::clamp(event.progress, 0.0f, 1.0f);
            continue;
        }
        active.erase(it);
        Complete(exchange, std::move(event.response));
    }
}

void Http::TakeFinished()
{
    events.clear();
    transport->Poll(events);
    for (HttpTransportEvent& event : events) {
        // Progress news and answers to requests no longer active are dropped here.
        if (event.finished && active.count(event.id) != 0) {
            held[event.id] = std::move(event.response);
        }
    }
    events.clear();
}

void Http::PollFixed()
{
    TakeFinished();
    // The requests due now, in the order they were sent (ids grow with each send).
    std::vector<std::uint64_t> due;
    // The ids are collected first because handlers run below can add to or erase from `dueAt`.
    for (const auto& [id, when] : dueAt) {
        if (when <= pollCount) {
            due.push_back(id);
        }
    }
    // All waiting ends before the first handler runs. Each missing answer gets the full limit
    // anew, and TakeFinished also gathers answers to other requests meanwhile.
    for (std::uint64_t id : due) {
        if (held.count(id) == 0) {
            // Due but not in yet: this frame waits for the answer.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deliveryWaitLimit);
            while (held.count(id) == 0 && active.count(id) != 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                TakeFinished();
            }
        }
    }
    for (std::uint64_t id : due) {
        auto it = active.find(id);
        dueAt.erase(id);
        if (it == active.end()) {
            held.erase(id); // cancelled by an earlier completion's handler
            continue;
        }
        std::shared_ptr<HttpExchange> exchange = it->second;
        HttpResponse response;
        // Looked up again, since an answer missing at its own deadline may have come in while a
        // later id was waited for.
        if (auto answer = held.find(id); answer != held.end()) {
            response = std::move(answer->second);
            held.erase(answer);
        } else {
            transport->Cancel(id);
            response.error = "timed out";
        }
        active.erase(it);
        Complete(exchange, std::move(response));
    }
}

// The first check that applies decides the kind: error text, missing status, status of 400 or
// above, then decoding. A 404 is therefore not decoded and keeps its body, while a 399 is still
// tried as a picture when one was asked for.
void Http::Complete(const std::shared_ptr<HttpExchange>& exchange, HttpResponse response)
{
    response.progress = 1.0f;
    // A body of exactly maxBodyBytes passes, and an error the transport already gave is not
    // replaced.
    if (response.error.empty() && response.body.size() > exchange->request.maxBodyBytes) {
        // Every transport is held to the cap, not only the one that cuts transfers short.
        response.error = HttpBodyTooLargeError(exchange->request.maxBodyBytes);
        response.body.clear();
    }
    if (!response.error.empty()) {
        response.kind = HttpResultKind::ConnectionError;
    } else if (response.status <= 0) {
        response.kind = HttpResultKind::ConnectionError;
        response.error = "no response";
    } else if (response.status >= 400) {
        response.kind = HttpResultKind::ProtocolError;
    } else if (exchange->request.decodeImage && !ImageCodec::Decode(response.Bytes(), response.image)) {
        response.kind = HttpResultKind::DataProcessingError;
        response.error = "the answer is not a picture";
    } else {
        response.kind = HttpResultKind::Success;
    }
    exchange->response = std::move(response);
    // Marked done before the handler runs, so that cancelling or destroying the handle inside it
    // neither reaches the client nor overwrites the result.
    exchange->done = true;
    exchange->service = nullptr;
    // Moved out so that whatever the handler captured is released on return, even when it holds
    // this request's own handle.
    std::function<void(const HttpResponse&)> callback = std::move(exchange->onDone);
    exchange->onDone = nullptr;
    if (!callback) {
        return;
    }
    // An escaping exception would skip the remaining completions and leave `polling` set, so that
    // every later Poll returned at once.
    try {
        callback(exchange->response);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("An HTTP completion handler failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("An HTTP completion handler failed");
    }
}

} // namespace platform
