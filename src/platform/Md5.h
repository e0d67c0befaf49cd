#pragma once

#include <string>
#include <string_view>

namespace platform {

// The MD5 digest of the bytes as 32 lower-case hex digits (the score signature's hash).
std::string Md5Hex(std::string_view bytes);

} // namespace platform
