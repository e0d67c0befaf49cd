/*
 * Answers HTTP requests from a route table instead of a network, moving forward only when polled.
 * Begin logs the request and stores a copy of the matching route in a pending entry. Poll counts
 * that entry down and then turns it into a finished event, while Cancel removes it so that no
 * event follows.
 */
#include "platform/http/FakeHttpTransport.h"

#include <algorithm>

namespace platform {

void FakeHttpTransport::AddRoute(std::string url, long status, std::string body)
{
    FakeHttpRoute route;
    route.url = std::move(url);
    route.status = status;
    route.body = std::move(body);
    AddRoute(std::move(route));
}

const FakeHttpRoute* FakeHttpTransport::Match(const HttpRequestData& request) const
{
    // The query is cut off for exact routes only: "/a?x=1" matches the route "/a", while a
    // wildcard is compared with the whole url. Parameters held in request.query are not looked at.
    std::string address = request.url.substr(0, request.url.find('?'));
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if (!it->method.empty() && it->method != request.method) {
            continue;
        }
        bool wildcard = !it->url.empty() && it->url.back() == '*';
        bool matches = wildcard
                           ? request.url.compare(0, it->url.size() - 1, it->url, 0, it->url.size() - 1) == 0
                           : address == it->url;
        if (matches) {
            return &*it;
        }
    }
    return nullptr;
}

void FakeHttpTransport::Begin(std::uint64_t id, const HttpRequestData& request)
{
    requests.push_back(request);
    Pending entry;
    entry.id = id;
    if (const FakeHttpRoute* route = Match(request)) {
        // Copied, so that ClearRoutes or a newer route cannot change the answer to a request
        // already begun.
        entry.route = *route;
    } else {
        entry.route.status = 404;
        entry.route.body = "not found";
    }
    entry.remaining = entry.route.delayPolls;
    pending.push_back(std::move(entry));
}

void FakeHttpTransport::Cancel(std::uint64_t id)
{
    auto it =
        std::find_if(pending.begin(), pending.end(), [id](const Pending& entry) { return entry.id == id; });
    // Only an id that is still pending is recorded; cancelling an answered one leaves no trace.
    if (it != pending.end()) {
        pending.erase(it);
        cancelled.push_back(id);
    }
}

void FakeHttpTransport::Poll(std::vector<HttpTransportEvent>& events)
{
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->remaining != 0) {
            // A delay of 2 goes 2, 1, 0 and is answered at the third poll; a negative count is not
            // lowered, so the entry waits until it is cancelled.
            if (it->remaining > 0) {
                --it->remaining;
            }
            if (it->route.waitingProgress >= 0.0f) {
                HttpTransportEvent progress;
                progress.id = it->id;
                progress.progress = std::min(it->route.waitingProgress, 1.0f);
                events.push_back(std::move(progress));
            }
            ++it;
            continue;
        }
        HttpTransportEvent event;
        event.id = it->id;
        event.finished = true;
        event.progress = 1.0f;
        if (it->route.connectionError) {
            event.response.error = it->route.error.empty() ? "connection error" : it->route.error;
        } else {
            event.response.status = it->route.status;
            event.response.headers = it->route.headers;
            event.response.body = it->route.body;
        }
        events.push_back(std::move(event));
        it = pending.erase(it);
    }
}

} // namespace platform
