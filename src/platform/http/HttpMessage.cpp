/*
 * Builds request descriptions and derives from them what goes over the wire: the full address, the
 * body and its content type. Query parameters and form fields share one encoder, so both are
 * escaped alike.
 */
#include "platform/http/HttpMessage.h"

#include "platform/http/UrlEscape.h"

namespace platform {

namespace {

// Gives "" for no pairs; the pair "a b" and "1&2" becomes "a%20b=1%262", so a '&' or '=' inside a
// value cannot be taken for a separator.
std::string EncodePairs(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string text;
    for (const auto& [name, value] : pairs) {
        if (!text.empty()) {
            text += '&';
        }
        text += UrlEscape(name);
        text += '=';
        text += UrlEscape(value);
    }
    return text;
}

} // namespace

double HttpLimits::TotalSeconds(HttpRequestKind kind) const
{
    switch (kind) {
    case HttpRequestKind::Picture:
        return pictureSeconds;
    case HttpRequestKind::Download:
        return downloadSeconds;
    case HttpRequestKind::Query:
        break;
    }
    // Query ends up here, as would a value outside the enum.
    return querySeconds;
}

HttpRequestData HttpRequestData::Get(std::string url)
{
    HttpRequestData request;
    request.url = std::move(url);
    return request;
}

HttpRequestData HttpRequestData::PostForm(std::string url,
                                          std::vector<std::pair<std::string, std::string>> fields)
{
    HttpRequestData request;
    request.method = "POST";
    request.url = std::move(url);
    request.form = std::move(fields);
    return request;
}

HttpRequestData HttpRequestData::PostJson(std::string url, std::string json)
{
    HttpRequestData request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(json);
    request.contentType = "application/json";
    return request;
}

std::string HttpRequestData::FullUrl() const
{
    if (query.empty()) {
        return url;
    }
    // Parameters go before any fragment.
    std::string base = url;
    std::string fragment;
    // The fragment is cut off before looking for '?', so a '?' inside it does not count as the
    // start of a query. "/p?x=1#top" with a = "b c" gives "/p?x=1&a=b%20c#top".
    if (std::size_t hash = base.find('#'); hash != std::string::npos) {
        fragment = base.substr(hash);
        base.erase(hash);
    }
    char joiner = base.find('?') == std::string::npos ? '?' : '&';
    if (!base.empty() && (base.back() == '?' || base.back() == '&')) {
        // The address already ends in a separator, as in "/p?"; the null character stands for
        // adding none.
        joiner = '\0';
    }
    std::string full = base;
    if (joiner != '\0') {
        full += joiner;
    }
    return full + EncodePairs(query) + fragment;
}

std::string HttpRequestData::EncodedBody() const
{
    // Form fields win over a raw body. BodyContentType makes the same choice and must stay in
    // step, or the type would not describe the bytes sent.
    return form.empty() ? body : EncodePairs(form);
}

std::string HttpRequestData::BodyContentType() const
{
    if (!form.empty()) {
        return "application/x-www-form-urlencoded";
    }
    return contentType;
}

std::string HttpBodyTooLargeError(std::size_t maxBodyBytes)
{
    return "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

} // namespace platform
