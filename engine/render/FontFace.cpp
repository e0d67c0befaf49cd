/*
 * Opens TrueType faces through SDL2_ttf and turns glyphs or strings into tightly packed RGBA
 * images. TryOpen does the work and Open adds the log line. A face read whole is opened over its
 * own fileBytes, so that buffer must stay unchanged until the font closes. Opening and closing
 * take one process-wide lock; measuring and drawing do not.
 */
#include "engine/render/FontFace.h"

#include <fstream>
#include <mutex>
#include <optional>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Faces read whole are the system's TrueType files, a few hundred kilobytes each.
constexpr std::streamoff MaxFontFileBytes = 64 << 20;

// Takes ownership of the surface and frees it on every path. A null surface, meaning the render
// failed, or a failed conversion gives an empty image.
GlyphImage FromSurface(SDL_Surface* rendered)
{
    GlyphImage image;
    if (rendered == nullptr) {
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // SDL may pad rows, so pitch can exceed width * 4; copying row by row drops the padding.
        const auto* src =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        std::copy(src, src + rgba->w * 4,
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Faces open and close on the main thread and on texture painters' threads, and SDL2_ttf's library
// state behind opening and closing is not safe to use from two threads at once.
std::mutex& LibraryLock()
{
    static std::mutex lock;
    return lock;
}

// A font file's bytes; none when it cannot be read or is too large for a memory stream.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff length = in.tellg();
    // A failed tellg gives -1 and is refused here along with empty files. The upper limit also
    // keeps the size within the int that SDL_RWFromConstMem takes.
    if (length <= 0 || length > MaxFontFileBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize, FaceReading reading)
{
    std::string error;
    std::unique_ptr<FontFace> face = TryOpen(path, pixelSize, reading, error);
    if (!face) {
        Log::Error("FontFace: " + error);
    }
    return face;
}

std::unique_ptr<FontFace> FontFace::TryOpen(const std::string& path, int pixelSize, FaceReading reading,
                                            std::string& error)
{
    std::unique_ptr<FontFace> face(new FontFace());
    if (reading == FaceReading::Whole) {
        std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
        if (!bytes) {
            error = "cannot read " + path;
            return nullptr;
        }
        // Stored in the face before the stream is made, because SDL_RWFromConstMem keeps the
        // pointer and copies nothing.
        face->fileBytes = std::move(*bytes);
    }
    // Taken after the file read, so slow disk access does not hold up other threads. The check and
    // TTF_Init share the lock, so two threads cannot both start the library. The guard must be
    // declared after face: on an early return it is released first, and ~FontFace can then lock
    // the same mutex without deadlock.
    std::unique_lock<std::mutex> guard(LibraryLock());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* opened = nullptr;
    if (reading == FaceReading::Whole) {
        SDL_RWops* stream =
            SDL_RWFromConstMem(face->fileBytes.data(), static_cast<int>(face->fileBytes.size()));
        // The 1 makes SDL2_ttf close the stream, with the font or when opening fails; the bytes
        // stay ours.
        opened = stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    } else {
        opened = TTF_OpenFont(path.c_str(), pixelSize);
    }
    if (opened == nullptr) {
        // SDL keeps its last error for each thread.
        error = "cannot open " + path + ": " + TTF_GetError();
        return nullptr;
    }
    // No other thread can know the new font yet, so the remaining setup needs no lock.
    guard.unlock();
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    face->font = opened;
    face->size = pixelSize;
    return face;
}

void FontFace::EndThread()
{
    SDL_TLSCleanup();
}

FontFace::~FontFace()
{
    // SDL2_ttf stays initialised for the process: other faces may still be open.
    const std::lock_guard<std::mutex> guard(LibraryLock());
    // Members are destroyed after this body, so fileBytes still exists while the font closes.
    TTF_CloseFont(font);
}

int FontFace::Ascent() const
{
    return TTF_FontAscent(font);
}

int FontFace::Descent() const
{
    // SDL2_ttf reports the descent as a negative number: -5 becomes 5.
    return -TTF_FontDescent(font);
}

int FontFace::LineSkip() const
{
    return TTF_FontLineSkip(font);
}

bool FontFace::HasGlyph(char32_t codepoint) const
{
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

bool FontFace::Metrics(char32_t codepoint, GlyphMetrics& out) const
{
    // When the glyph is lacking, out is left untouched.
    if (!HasGlyph(codepoint)) {
        return false;
    }
    return TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &out.minX, &out.maxX, &out.minY,
                              &out.maxY, &out.advance) == 0;
}

GlyphImage FontFace::RenderGlyph(char32_t codepoint) const
{
    const SDL_Color white{255, 255, 255, 255};
    return FromSurface(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), white));
}

GlyphImage FontFace::RenderText(const std::string& utf8, std::uint32_t rgba) const
{
    if (utf8.empty()) {
        return {};
    }
    // Each cast keeps the low 8 bits of its shift: 0xFF8000C0 gives red 255, green 128, blue 0,
    // alpha 192.
    const SDL_Color color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                          static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
    return FromSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
}

} // namespace engine
