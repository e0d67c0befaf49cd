// Pictures from resources and downloads, and the PNG writer of screenshots: our own checks around the
// decoders (the formats we accept, the sizes a header claims, the pixels handed back), not the decoders
// themselves, which are not ours. An input is one of two things:
// - a picture's bytes as they come (any input that does not start with a zero byte). What the header claims decides: a refused format or a size
//   that is zero or over the limit is refused and the image stays as it was; a decoded picture has
//   exactly width x height RGBA pixels.
// - after a zero byte, a small picture (width, height, then pixels) written as a PNG, one of whose header fields may
//   be rewritten and whose end may be cut off, then decoded: an unchanged PNG reads back pixel for pixel,
//   a changed one is refused or decodes to a sound picture.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ImageCodec.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Reads `count` bytes from the front of `input` as a big-endian number (missing bytes are zero).
std::uint32_t Take(Bytes& input, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | (i < input.size() ? input[i] : 0);
    }
    input = input.subspan(std::min(count, input.size()));
    return value;
}

platform::Image Sentinel()
{
    platform::Image image;
    image.width = 1;
    image.height = 1;
    image.pixels = {1, 2, 3, 4};
    return image;
}

bool IsSentinel(const platform::Image& image)
{
    const platform::Image sentinel = Sentinel();
    return image.width == sentinel.width && image.height == sentinel.height && image.pixels == sentinel.pixels;
}

// A decoded picture holds exactly its pixels and no more than the limit.
void CheckDecoded(const platform::Image& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        static_cast<long long>(image.width) * image.height > platform::ImageCodec::MaxPixels ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        __builtin_trap();
    }
}

// Decodes `bytes`; on failure the image must be left as it was. The decoded picture, if any.
std::optional<platform::Image> Decode(Bytes bytes)
{
    platform::Image image = Sentinel();
    if (!platform::ImageCodec::Decode(bytes, image)) {
        if (!IsSentinel(image)) {
            __builtin_trap();
        }
        return std::nullopt;
    }
    CheckDecoded(image);
    return image;
}

// The size a PNG or JPEG header claims, read independently of the codec: none for other bytes.
struct Claim {
    bool png = false;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

std::optional<Claim> PngClaim(Bytes bytes)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    Bytes size = bytes.subspan(16);
    Claim claim;
    claim.png = true;
    claim.width = Take(size, 4);
    claim.height = Take(size, 4);
    return claim;
}

void RawPicture(Bytes bytes)
{
    std::optional<platform::Image> image = Decode(bytes);
    const bool jpeg = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
    const std::optional<Claim> png = PngClaim(bytes);
    if (!png && !jpeg) {
        // Only PNG and JPEG are ever decoded.
        if (image) {
            __builtin_trap();
        }
        return;
    }
    if (png) {
        const std::uint64_t pixels = png->width * png->height;
        const bool allowed = pixels > 0 && pixels <= static_cast<std::uint64_t>(platform::ImageCodec::MaxPixels);
        // A PNG is decoded only when its header's size is allowed, and then at that size.
        if (image && (!allowed || static_cast<std::uint64_t>(image->width) != png->width ||
                      static_cast<std::uint64_t>(image->height) != png->height)) {
            __builtin_trap();
        }
    }
}

// The bytes of a small picture read from `input`: 1 to 64 pixels a side, pixels from the input (zero
// where it runs out).
platform::Image SmallPicture(Bytes& input)
{
    platform::Image image;
    image.width = 1 + static_cast<int>(Take(input, 1) % 64);
    image.height = 1 + static_cast<int>(Take(input, 1) % 64);
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    const std::size_t given = std::min(image.pixels.size(), input.size());
    std::copy_n(input.begin(), given, image.pixels.begin());
    input = input.subspan(given);
    return image;
}

void WrittenPicture(Bytes input)
{
    // What to change in the written PNG: 0 nothing, 1 the width, 2 the height, 3 cut its end off.
    const std::uint32_t change = Take(input, 1) % 4;
    const std::uint32_t value = Take(input, 4);
    const platform::Image source = SmallPicture(input);
    std::optional<std::vector<std::uint8_t>> png = platform::ImageCodec::EncodePng(source);
    if (!png) {
        // A picture whose pixels match its size is always written.
        __builtin_trap();
    }
    if (change == 1 || change == 2) {
        const std::size_t at = change == 1 ? 16 : 20;
        for (std::size_t i = 0; i < 4; ++i) {
            (*png)[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    } else if (change == 3) {
        png->resize(value % png->size());
    }
    if (change == 0) {
        std::optional<platform::Image> decoded = Decode(*png);
        if (!decoded || decoded->width != source.width || decoded->height != source.height ||
            decoded->pixels != source.pixels) {
            __builtin_trap();
        }
    } else {
        RawPicture(*png);
    }
    // A picture whose pixels do not match its size is never written.
    platform::Image mismatched = source;
    mismatched.pixels.resize(value % (mismatched.pixels.size() + 8));
    if (mismatched.pixels.size() != source.pixels.size() && platform::ImageCodec::EncodePng(mismatched)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0 && data[0] == 0) {
        WrittenPicture(Bytes(data + 1, size - 1));
    } else {
        RawPicture(Bytes(data, size));
    }
    return 0;
}
