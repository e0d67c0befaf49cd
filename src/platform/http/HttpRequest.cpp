/*
 * Implements the caller's handle, which reads results from the exchange it shares with Http and
 * cancels the request when it is dropped unfinished. Empty handles all read one constant failed
 * response, so readers need no null check.
 */
#include "platform/http/HttpRequest.h"

#include "platform/http/Http.h"

namespace platform {

namespace {

const HttpResponse& EmptyResponse()
{
    static const HttpResponse empty = [] {
        HttpResponse response;
        response.kind = HttpResultKind::ConnectionError;
        response.error = "no request";
        return response;
    }();
    return empty;
}

} // namespace

HttpRequest::~HttpRequest()
{
    Cancel();
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept
{
    if (this != &other) {
        // The old request must end before its exchange is let go, since Http would otherwise keep
        // it active with no handle left. The self-check above keeps a self-assignment from
        // cancelling its own request.
        Cancel();
        exchange = std::move(other.exchange);
    }
    return *this;
}

HttpResultKind HttpRequest::Kind() const
{
    return Response().kind;
}

const HttpResponse& HttpRequest::Response() const
{
    return exchange ? exchange->response : EmptyResponse();
}

void HttpRequest::Cancel()
{
    // A finished request keeps its result.
    if (!exchange || exchange->done) {
        return;
    }
    if (exchange->service) {
        exchange->service->Cancel(*exchange);
    }
    exchange->done = true;
    exchange->onDone = nullptr;
    exchange->response.kind = HttpResultKind::ConnectionError;
    exchange->response.error = "cancelled";
}

void HttpRequest::OnDone(std::function<void(const HttpResponse&)> callback)
{
    // On an empty or finished handle the callback is dropped and will not run.
    if (exchange && !exchange->done) {
        exchange->onDone = std::move(callback);
    }
}

} // namespace platform
