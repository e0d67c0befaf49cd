#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a whole regular file of at most `maxBytes` bytes. Gives none, with `problem` set to what is
// wrong ("does not exist", "is a folder", "is not a regular file", "is larger than N bytes", "cannot be
// read"), for anything else; folders, devices and pipes are never opened. Never throws.
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t maxBytes,
                                        std::string& problem);

} // namespace engine
