#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/http/HttpHeaders.h"

namespace platform {

// How a request ended (or that it has not yet).
enum class HttpResultKind {
    InProgress,
    Success,
    ConnectionError,    // no answer: refused, unreachable, timed out, cancelled
    ProtocolError,      // an answer with status 400 or above; its body is kept
    DataProcessingError // an answer whose body could not be decoded as asked (a picture)
};

// What a request fetches; it picks the request's whole-request time limit (HttpLimits).
enum class HttpRequestKind {
    Query,   // a small answer of a web API: a time, a score list, a settings text
    Picture, // a picture of up to a few hundred kilobytes
    Download // a large file, such as a video
};

// The time limits every request is held to, so that none waits for ever on a host that never answers.
// The HTTP client fills them into each request that does not set its own.
struct HttpLimits {
    // Seconds to reach the host: name lookup, TCP and TLS set-up.
    double connectSeconds = 10.0;
    // A transfer that moves fewer than `lowSpeedBytes` bytes a second for `lowSpeedSeconds` whole seconds
    // (waiting for the first byte of the answer included) ends as a connection error.
    long lowSpeedBytes = 10;
    long lowSpeedSeconds = 15;
    // Whole-request seconds by kind.
    double querySeconds = 20.0;
    double pictureSeconds = 30.0;
    double downloadSeconds = 120.0;

    // The whole-request limit of a request of `kind`.
    double TotalSeconds(HttpRequestKind kind) const;
};

// What to send: method, address, escaped query parameters, headers and an optional body of form
// fields (url-encoded) or raw text with its content type.
struct HttpRequestData {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> query;
    HttpHeaders headers;
    std::vector<std::pair<std::string, std::string>> form;
    std::string body;
    std::string contentType;
    // What is fetched; picks the whole-request limit when `timeoutSeconds` is 0.
    HttpRequestKind kind = HttpRequestKind::Query;
    // Whole-request time-out in seconds; 0 takes the client's limit for `kind`.
    double timeoutSeconds = 0.0;
    // Seconds to reach the host; 0 takes the client's.
    double connectTimeoutSeconds = 0.0;
    // The low-speed limit (see HttpLimits); 0 takes the client's.
    long lowSpeedBytes = 0;
    long lowSpeedSeconds = 0;
    // Decode the answer as a PNG or JPEG picture; a body that is none gives a data-processing error.
    bool decodeImage = false;
    // Largest body accepted, after decompression; a longer answer is cut off and ends as a connection
    // error.
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    static constexpr std::size_t DefaultMaxBodyBytes = 4u << 20;

    // A GET of the address.
    static HttpRequestData Get(std::string url);
    // A POST of url-encoded form fields.
    static HttpRequestData PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields);
    // A POST of a UTF-8 JSON text as "application/json".
    static HttpRequestData PostJson(std::string url, std::string json);

    // The address with the query parameters escaped and appended.
    std::string FullUrl() const;
    // The bytes to send: the encoded form when there are form fields, else the body.
    std::string EncodedBody() const;
    // The content type of EncodedBody(), or "" when there is no body type.
    std::string BodyContentType() const;
};

// The error text of an answer cut off at `maxBodyBytes`.
std::string HttpBodyTooLargeError(std::size_t maxBodyBytes);

// What came back. Text and bytes are the same body; they are kept on protocol errors too.
struct HttpResponse {
    HttpResultKind kind = HttpResultKind::InProgress;
    long status = 0;
    HttpHeaders headers;
    std::string body;
    // Why a connection or decoding failed ("" otherwise).
    std::string error;
    // Download progress 0..1 (1 once finished).
    float progress = 0.0f;
    // The decoded picture when one was asked for.
    Image image;

    // The body as bytes.
    std::span<const std::uint8_t> Bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

} // namespace platform
