#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HttpHeaders.h"
#include "platform/ImageCodec.h"

namespace platform {

// How a request ended (or that it has not yet).
enum class HttpResultKind {
    InProgress,
    Success,
    ConnectionError,    // no answer: refused, unreachable, timed out, cancelled
    ProtocolError,      // an answer with status 400 or above; its body is kept
    DataProcessingError // an answer whose body could not be decoded as asked (a picture)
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
    // Whole-request time-out in seconds; 0 waits as long as the connection lives.
    double timeoutSeconds = 0.0;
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
