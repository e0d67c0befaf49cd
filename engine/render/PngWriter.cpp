/*
 * Turns a block of RGBA pixels into a complete PNG in memory and then writes it to disk in one go.
 * Write checks the size, lays the rows out with their filter bytes, compresses them with zlib, and
 * wraps the result in chunks through PutChunk, which relies on PutU32 for its numbers. The chunks
 * must be appended in file order: header, pixels, end.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Appends the highest byte first, the order PNG needs whatever the machine's own: 640 becomes 00
// 00 02 80.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Appends one chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, size_t size)
{
    PutU32(out, static_cast<std::uint32_t>(size));
    // Taken after the length is written, so that the checksum leaves the length out.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<size_t>(height)) {
        Log::Warning("PngWriter: the pixels do not fill a " + std::to_string(width) + "x" +
                     std::to_string(height) + " picture for " + path);
        return false;
    }
    // Each row starts with its filter type (0: none).
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = rgba.data() + rowBytes * static_cast<size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // Goes in as the buffer's capacity and comes back as the bytes really used; packed keeps its
    // larger size, so the IDAT chunk must take its length from packedSize.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
        Z_OK) {
        Log::Warning("PngWriter: cannot compress " + path);
        return false;
    }

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    // A failed open, write or closing flush each leaves the stream in a failed state, so one test
    // after close covers them all.
    if (!out) {
        Log::Warning("PngWriter: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
