#include "platform/ImageCodec.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace platform {

namespace {

void EnsureCodecs()
{
    static const bool loaded = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)loaded;
}

// A growable in-memory file for the PNG writer.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

MemoryFile* FileOf(SDL_RWops* rw)
{
    return static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 MemorySize(SDL_RWops* rw)
{
    return static_cast<Sint64>(FileOf(rw)->bytes.size());
}

Sint64 MemorySeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryFile* file = FileOf(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(file->position)
                                          : static_cast<Sint64>(file->bytes.size());
    Sint64 target = base + offset;
    if (target < 0) {
        return -1;
    }
    file->position = static_cast<std::size_t>(target);
    return target;
}

size_t MemoryRead(SDL_RWops* rw, void* out, size_t size, size_t count)
{
    MemoryFile* file = FileOf(rw);
    if (size == 0 || file->position >= file->bytes.size()) {
        return 0;
    }
    size_t items = std::min(count, (file->bytes.size() - file->position) / size);
    std::memcpy(out, file->bytes.data() + file->position, items * size);
    file->position += items * size;
    return items;
}

size_t MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryFile* file = FileOf(rw);
    size_t length = size * count;
    if (file->position + length > file->bytes.size()) {
        file->bytes.resize(file->position + length);
    }
    std::memcpy(file->bytes.data() + file->position, data, length);
    file->position += length;
    return count;
}

int MemoryClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& image)
{
    EnsureCodecs();
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        engine::Log::Error("Could not decode a picture: no data");
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!decoded) {
        engine::Log::Error(std::string("Could not decode a picture: ") + IMG_GetError());
        return false;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        engine::Log::Error(std::string("Could not convert a picture: ") + SDL_GetError());
        return false;
    }
    Image result;
    result.width = rgba->w;
    result.height = rgba->h;
    std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    result.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    const auto* sourcePixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(result.pixels.data() + row * static_cast<std::size_t>(y),
                    sourcePixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_UnlockSurface(rgba.get());
    image = std::move(result);
    return true;
}

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePng(const Image& image)
{
    EnsureCodecs();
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
    if (IMG_SavePNG_RW(surface.get(), target, 1) != 0) {
        engine::Log::Error(std::string("Could not encode a picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return std::move(file.bytes);
}

} // namespace platform
