#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most a log line quotes of a text that came from outside, in bytes.
constexpr std::size_t LogQuoteLimit = 200;

// A text that came from outside (a server reply, a remote value, push data, a file) as a log line may
// quote it: at most `limit` bytes, cut on a UTF-8 character boundary and followed by
// "... (+N more bytes)"; control characters become '?', so a quoted text can never forge log lines.
std::string LogQuote(std::string_view text, std::size_t limit = LogQuoteLimit);

} // namespace engine
