#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA pictures as PNG files for debugging screenshots. Rows are stored unfiltered and
// compressed at the fastest deflate level: a screenshot run spends its time running the game, not
// squeezing pictures.
class PngWriter {
public:
    // Writes width x height pixels (rows top to bottom, 4 bytes each) to path. False, with a log line,
    // when the sizes do not match the pixels or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace engine
