/*
 * Runs HTTP requests on one libcurl multi handle that moves forward only when Poll() is called.
 * Begin() sets up an easy handle whose callbacks write into a Transfer, and Poll() lets libcurl
 * work, then turns the changes in those Transfers into progress and finished events. A request
 * that cannot start becomes an event in `early`, so its failure arrives through Poll() too.
 * Release() is the one place that takes a transfer's libcurl objects apart.
 */
#include "platform/http/CurlHttpTransport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "platform/http/CurlLibrary.h"

namespace platform {

// The state of one request. The easy handle keeps raw pointers to this object and into it, so it
// must stay at one address until Release(); the map therefore holds it by unique_ptr.
struct CurlHttpTransport::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // The request body. libcurl does not copy it, so it has to live as long as the transfer.
    std::string body;
    std::size_t maxBodyBytes = HttpRequestData::DefaultMaxBodyBytes;
    bool bodyTooLarge = false;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
    float progress = 0.0f;
    // The progress last sent as an event; Poll() sends a new one only when `progress` differs from
    // it.
    float reportedProgress = 0.0f;
};

namespace {

CURLM* Multi(void* handle)
{
    return static_cast<CURLM*>(handle);
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<CurlHttpTransport::Transfer*>(user);
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 1000
    // and 900 bytes held, a chunk of 100 is taken and one of 101 is refused.
    if (size * count > transfer->maxBodyBytes - transfer->response.body.size()) {
        // Anything but the full count makes the library end the transfer with a write error.
        transfer->bodyTooLarge = true;
        return 0;
    }
    transfer->response.body.append(data, size * count);
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user)
{
    // libcurl passes one whole header line per call, without a terminating zero, so the length
    // comes from the arguments.
    auto* transfer = static_cast<CurlHttpTransport::Transfer*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a redirect or an interim answer) starts a new set of fields.
        transfer->response.headers.Clear();
        return size * count;
    }
    // Lines without a field name, such as the blank line that ends the headers, are skipped. They
    // still return the full count, as any other value would end the transfer.
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
        return size * count;
    }
    // "Content-Type:  text/html " is stored as the name "Content-Type" and the value "text/html";
    // a value of blanks alone becomes empty.
    std::string value = line.substr(colon + 1);
    std::size_t start = value.find_first_not_of(" \t");
    value = start == std::string::npos ? std::string() : value.substr(start);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
        value.pop_back();
    }
    transfer->response.headers.Add(line.substr(0, colon), value);
    return size * count;
}

int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<CurlHttpTransport::Transfer*>(user);
    // The total is 0 while the length is unknown, and the progress then stays as it was. 50 of 200
    // bytes give 0.25.
    if (downloadTotal > 0) {
        transfer->progress = std::clamp(
            static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(downloadTotal)), 0.0f,
            1.0f);
    }
    // Any value but 0 here would normally abort the transfer.
    return 0;
}

// A limit in seconds as the library's whole milliseconds, at least 1 and at most a million seconds.
long Milliseconds(double seconds)
{
    // Rounding up keeps short limits above 0, which libcurl would not take as a limit: 0.0004 s
    // becomes 1 ms and 2.5 s becomes 2500 ms. The cap gives 1,000,000,000, which fits a 32-bit
    // long.
    long ms = static_cast<long>(std::ceil(std::min(seconds, 1e6) * 1000.0));
    return std::max(ms, 1L);
}

bool IsHttps(const std::string& url)
{
    std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return scheme == "https://";
}

} // namespace

CurlHttpTransport::CurlHttpTransport() = default;

bool CurlHttpTransport::Started()
{
    // The network library (and the TLS library under it) is opened and started with the first request: a
    // session that sends none never has it in memory.
    if (!startTried) {
        // Set before the attempt, so a failed start is not repeated with each request.
        startTried = true;
        curl = CurlLibrary::Shared();
        multi = curl != nullptr ? curl->multiInit() : nullptr;
        if (!multi) {
            engine::Log::Error("The network library could not start; every request will fail");
        }
    }
    return multi != nullptr;
}

CurlHttpTransport::~CurlHttpTransport()
{
    // libcurl wants the easy handles removed and cleaned up before their multi handle.
    for (auto& [id, transfer] : transfers) {
        Release(*transfer);
    }
    transfers.clear();
    if (multi) {
        curl->multiCleanup(Multi(multi));
    }
}

// The order matters: the easy handle leaves the multi handle before its cleanup, and the header
// list is freed last because the easy handle refers to it. It needs `curl` to be set, which holds
// for a transfer that got an easy handle.
void CurlHttpTransport::Release(Transfer& transfer)
{
    if (transfer.easy) {
        curl->multiRemoveHandle(Multi(multi), transfer.easy);
        curl->easyCleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    curl->slistFreeAll(transfer.headerList);
    transfer.headerList = nullptr;
}

// Prepares the request and adds it to the multi handle; the transfer itself advances in Poll().
void CurlHttpTransport::Begin(std::uint64_t id, const HttpRequestData& request)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBodyBytes = request.maxBodyBytes;
    transfer->easy = Started() ? curl->easyInit() : nullptr;
    if (!transfer->easy) {
        HttpTransportEvent failed;
        failed.id = id;
        failed.finished = true;
        failed.response.error = "the network library is not available";
        early.push_back(std::move(failed));
        return;
    }
    CURL* easy = transfer->easy;
    std::string url = request.FullUrl();
    bool https = IsHttps(url);
    // libcurl copies string options such as this one, so the local `url` may end with this call.
    curl->easySetopt(easy, CURLOPT_URL, url.c_str());
    // Lets Poll() get back from a finished easy handle to its Transfer.
    curl->easySetopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts on https can be redirected only to https; one that starts on http may
    // go to either.
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl->easySetopt(easy, CURLOPT_USERAGENT, "Tumblezot");
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl->easySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl->easySetopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl->easySetopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // libcurl calls the progress function only when this is switched off.
    curl->easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    // A limit of 0 or less sets no option, which leaves libcurl's default in force.
    if (request.timeoutSeconds > 0.0) {
        curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    }
    if (request.connectTimeoutSeconds > 0.0) {
        curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    }
    if (request.lowSpeedBytes > 0 && request.lowSpeedSeconds > 0) {
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, request.lowSpeedBytes);
        curl->easySetopt(easy, CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds);
    }

    transfer->body = request.EncodedBody();
    std::string method = request.method.empty() ? "GET" : request.method;
    // These three methods send a body even when it is empty, with a length of 0.
    bool hasBody = !transfer->body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
    if (method == "GET" && transfer->body.empty()) {
        curl->easySetopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl->easySetopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // A body goes out through libcurl's POST mode, and any other method then replaces the
        // verb. An empty PUT sets both; a DELETE without a body sets only the verb.
        if (hasBody) {
            curl->easySetopt(easy, CURLOPT_POST, 1L);
            curl->easySetopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
            // The explicit size lets the body contain zero bytes.
            curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer->body.size()));
        }
        if (method != "POST") {
            curl->easySetopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
    }

    std::string contentType = request.BodyContentType();
    // A Content-Type set by the caller wins over the one derived from the body.
    if (!contentType.empty() && !request.headers.Has("Content-Type")) {
        transfer->headerList =
            curl->slistAppend(transfer->headerList, ("Content-Type: " + contentType).c_str());
    }
    for (const auto& [name, value] : request.headers.All()) {
        // A field name or value with a line break would smuggle extra fields in.
        if (name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            engine::Log::Warning("Dropped a malformed request header");
            continue;
        }
        transfer->headerList = curl->slistAppend(transfer->headerList, (name + ": " + value).c_str());
    }
    // No "Expect: 100-continue" round trip before bodies.
    transfer->headerList = curl->slistAppend(transfer->headerList, "Expect:");
    // libcurl keeps the pointer and does not copy the list, so it stays allocated until Release().
    curl->easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl->multiAddHandle(Multi(multi), easy) != CURLM_OK) {
        Release(*transfer);
        HttpTransportEvent failed;
        failed.id = id;
        failed.finished = true;
        failed.response.error = "the request could not be started";
        early.push_back(std::move(failed));
        return;
    }
    transfers[id] = std::move(transfer);
}

// The id may be waiting in `early` or running in `transfers`, so both are cleared and later polls
// report nothing for it. An unknown id is ignored.
void CurlHttpTransport::Cancel(std::uint64_t id)
{
    std::erase_if(early, [id](const HttpTransportEvent& event) { return event.id == id; });
    auto it = transfers.find(id);
    if (it == transfers.end()) {
        return;
    }
    Release(*it->second);
    transfers.erase(it);
}

// Appends to `events` without clearing it: early failures first, then progress, then finished
// requests. A request that ends in this poll can thus have a progress event ahead of its finished
// one.
void CurlHttpTransport::Poll(std::vector<HttpTransportEvent>& events)
{
    for (HttpTransportEvent& event : early) {
        events.push_back(std::move(event));
    }
    early.clear();
    if (!multi || transfers.empty()) {
        return;
    }
    int running = 0;
    // The body, header and progress callbacks run inside this call, on the polling thread, so the
    // loops below read their results without a lock.
    curl->multiPerform(Multi(multi), &running);

    for (auto& [id, transfer] : transfers) {
        if (transfer->progress != transfer->reportedProgress) {
            transfer->reportedProgress = transfer->progress;
            HttpTransportEvent progress;
            progress.id = id;
            progress.progress = transfer->progress;
            events.push_back(std::move(progress));
        }
    }

    int queued = 0;
    while (CURLMsg* message = curl->multiInfoRead(Multi(multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer) {
            continue;
        }
        // Copied now, because the message is no longer valid once Release() removes the easy
        // handle.
        CURLcode result = message->data.result;
        HttpTransportEvent done;
        done.id = transfer->id;
        done.finished = true;
        done.progress = 1.0f;
        done.response = std::move(transfer->response);
        long status = 0;
        curl->easyGetinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        done.response.status = status;
        // Tested before `result`, since refusing the chunk also shows up there as a write error,
        // and this text names the limit.
        if (transfer->bodyTooLarge) {
            done.response.error = HttpBodyTooLargeError(transfer->maxBodyBytes);
            done.response.body.clear();
            done.response.status = 0;
        } else if (result != CURLE_OK) {
            // The error buffer holds the more detailed text; when libcurl left it empty, the
            // general text for the code is used.
            done.response.error =
                transfer->errorText[0] != '\0' ? transfer->errorText : curl->easyStrerror(result);
            done.response.status = 0;
        }
        // The erase below destroys the Transfer, so its id is copied first.
        std::uint64_t id = transfer->id;
        Release(*transfer);
        transfers.erase(id);
        events.push_back(std::move(done));
    }
}

} // namespace platform
