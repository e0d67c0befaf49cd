/*
 * Turns PNG and JPEG bytes into tightly packed RGBA pixels, and such pixels back into PNG bytes,
 * with the help of SDL_image. Decoding first parses the header by hand, so that format and claimed
 * size are checked before a decoder allocates anything; the loaded surface is then converted and
 * copied into a fresh picture, which replaces the caller's at the very end. Encoding wraps the
 * caller's pixels in a borrowed surface and lets SDL_image write through an SDL_RWops whose
 * callbacks grow a vector. Both directions load the codecs first and log the cause when they fail.
 */
#include "platform/ImageCodec.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace platform {

namespace {

void EnsureCodecs()
{
    // A function-local static runs its initialiser once, even when several threads arrive
    // together, so later calls cost just a check.
    static const bool loaded = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)loaded;
}

// A growable in-memory file for the PNG writer.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    // May lie beyond the end of `bytes` after a seek: a read there gives nothing, and a write
    // fills the gap with zeros.
    std::size_t position = 0;
};

MemoryFile* FileOf(SDL_RWops* rw)
{
    // The pointer leads to a local variable of EncodePng, so the SDL_RWops must not be used once
    // that function has returned.
    return static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 MemorySize(SDL_RWops* rw)
{
    return static_cast<Sint64>(FileOf(rw)->bytes.size());
}

Sint64 MemorySeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryFile* file = FileOf(rw);
    // Any `whence` other than set or current counts from the end: offset -10 in a file of 100
    // bytes gives 90.
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(file->position)
                                          : static_cast<Sint64>(file->bytes.size());
    Sint64 target = base + offset;
    // A target before the start is refused and leaves the position alone; one past the end is
    // accepted.
    if (target < 0) {
        return -1;
    }
    file->position = static_cast<std::size_t>(target);
    return target;
}

size_t MemoryRead(SDL_RWops* rw, void* out, size_t size, size_t count)
{
    MemoryFile* file = FileOf(rw);
    // Both tests protect the next statement: a zero size would divide by zero, and a position past
    // the end would make the unsigned subtraction wrap round.
    if (size == 0 || file->position >= file->bytes.size()) {
        return 0;
    }
    // Whole items only: with 10 bytes left, a request for 5 items of 4 bytes copies 2 items and
    // leaves the last 2 bytes unread.
    size_t items = std::min(count, (file->bytes.size() - file->position) / size);
    std::memcpy(out, file->bytes.data() + file->position, items * size);
    file->position += items * size;
    return items;
}

size_t MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryFile* file = FileOf(rw);
    size_t length = size * count;
    // The file grows just by what passes its end: 4 bytes written at position 8 of a 10-byte file
    // make it 12 long, while a write after a seek back overwrites in place.
    if (file->position + length > file->bytes.size()) {
        file->bytes.resize(file->position + length);
    }
    std::memcpy(file->bytes.data() + file->position, data, length);
    file->position += length;
    return count;
}

int MemoryClose(SDL_RWops* rw)
{
    // Frees the SDL_RWops alone. The MemoryFile belongs to EncodePng, which still needs its bytes
    // after the close.
    SDL_FreeRW(rw);
    return 0;
}

enum class PictureFormat {
    Png,
    Jpeg
};

// Reads `count` bytes, at most 4, most significant first: 0x01 0x02 gives 258. The caller must
// have checked that they lie within `bytes`.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// What a picture's header claims.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The format and size a picture's header claims; none for anything but a PNG or a JPEG whose frame
// header can be found.
std::optional<PictureHeader> ReadHeader(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG starts with its signature and the IHDR chunk: length 13, "IHDR", width, height.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), pngSignature, 8) == 0) {
        // The signature fills bytes 0 to 7 and the chunk length 8 to 11, so the type stands at 12,
        // the width at 16 and the height at 20. That is why 24 bytes are asked for above.
        if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
            return std::nullopt;
        }
        return PictureHeader{PictureFormat::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    }
    // A JPEG begins with the bytes FF D8. A PNG cut off before its 24th byte also ends up here and
    // is refused.
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return std::nullopt;
    }
    // A JPEG is a row of marked segments; the frame header (SOF0 to SOF15 but for DHT, JPG and DAC)
    // holds the height and the width.
    std::size_t at = 2;
    // Four bytes cover a marker and its segment length, so both can be read without a further
    // range check.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a segment
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return std::nullopt; // the picture ended or its data began before any frame header
        }
        // The length counts its own two bytes but not the marker, so a value below 2 cannot be
        // right.
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // From the marker on, the length is at 2, the precision at 4, the height at 5 and the
            // width at 7. Reading both sides thus takes 9 bytes, of which the segment length must
            // cover 7.
            if (length < 7 || at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return PictureHeader{PictureFormat::Jpeg, BigEndian(bytes, at + 7, 2),
                                 BigEndian(bytes, at + 5, 2)};
        }
        // On to the next marker: a segment at offset 2 with length 16 is followed by one at 20. As
        // `length` is at least 2, the loop moves forward each time.
        at += 2 + length;
    }
    return std::nullopt;
}

// Lets each early return below free its surface without a call of its own.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& image)
{
    EnsureCodecs();
    // SDL takes the size as an int, so a larger input could not be passed on unchanged.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        engine::Log::Error("Could not decode a picture: no data");
        return false;
    }
    std::optional<PictureHeader> header = ReadHeader(bytes);
    if (!header) {
        engine::Log::Error("Could not decode a picture: it is neither a PNG nor a JPEG");
        return false;
    }
    // Both sides are below 2^32, so their product fits in 64 bits.
    const std::uint64_t pixels = static_cast<std::uint64_t>(header->width) * header->height;
    // A picture of exactly 16,777,216 pixels still passes, whatever its shape; 8192 x 2049, which
    // is 16,785,408, does not. A side of zero is refused too.
    if (pixels == 0 || pixels > static_cast<std::uint64_t>(MaxPixels)) {
        engine::Log::Error("Could not decode a picture: it claims " + std::to_string(header->width) + " x " +
                           std::to_string(header->height) + " pixels, more than " +
                           std::to_string(MaxPixels));
        return false;
    }
    // The source reads straight from the caller's bytes without copying them, so they must stay in
    // place until it is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (source) {
        // The format's own loader: bytes of any other format never reach a decoder.
        loaded = header->format == PictureFormat::Png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
        // The loaders leave the source open, so it is closed here whether or not they succeeded.
        SDL_RWclose(source);
    }
    // A source that could not be made and a failed load both arrive here as null and share one
    // error path.
    SurfacePtr decoded(loaded);
    if (!decoded) {
        engine::Log::Error(std::string("Could not decode a picture: ") + IMG_GetError());
        return false;
    }
    // The size so far came from our own header parsing; the decoder's result is measured again
    // before the conversion allocates another copy.
    if (static_cast<long long>(decoded->w) * decoded->h > MaxPixels) {
        engine::Log::Error("Could not decode a picture: it is larger than its header said");
        return false;
    }
    // RGBA32 names the byte order R, G, B, A in memory on little and big endian machines alike,
    // which is the order Image promises.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        engine::Log::Error(std::string("Could not convert a picture: ") + SDL_GetError());
        return false;
    }
    Image result;
    result.width = rgba->w;
    result.height = rgba->h;
    // A surface's pitch may be wider than its pixels. Copying row by row drops such padding, so
    // the result holds exactly width * height * 4 bytes.
    std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    result.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    const auto* sourcePixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(result.pixels.data() + row * static_cast<std::size_t>(y),
                    sourcePixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_UnlockSurface(rgba.get());
    // The caller's picture is touched only here, after each step that can fail.
    image = std::move(result);
    return true;
}

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePng(const Image& image)
{
    EnsureCodecs();
    // Worked out before the sides are checked: a negative side merely wraps in unsigned
    // arithmetic, and the test below refuses that picture whatever came out.
    std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.width > 32768 || image.height > 32768 ||
        image.pixels.size() != expected) {
        engine::Log::Error("Could not encode a picture: its size does not match its pixels");
        return std::nullopt;
    }
    // SDL only reads the pixels here; the surface borrows them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        engine::Log::Error(std::string("Could not encode a picture: ") + SDL_GetError());
        return std::nullopt;
    }
    // Must outlive the save, because the callbacks reach it through `data1`.
    MemoryFile file;
    SDL_RWops* target = SDL_AllocRW();
    if (!target) {
        engine::Log::Error("Could not encode a picture: out of memory");
        return std::nullopt;
    }
    target->type = SDL_RWOPS_UNKNOWN;
    target->size = MemorySize;
    target->seek = MemorySeek;
    target->read = MemoryRead;
    target->write = MemoryWrite;
    target->close = MemoryClose;
    target->hidden.unknown.data1 = &file;
    // The last argument makes the save close the target, which frees it through MemoryClose; it
    // must not be used after this call.
    if (IMG_SavePNG_RW(surface.get(), target, 1) != 0) {
        engine::Log::Error(std::string("Could not encode a picture: ") + IMG_GetError());
        return std::nullopt;
    }
    // The explicit move is needed: a member of a local variable is not moved out on return by
    // itself, so the bytes would be copied.
    return std::move(file.bytes);
}

} // namespace platform
