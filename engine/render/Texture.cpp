/*
 * Holds RGBA pixels that are either given outright or produced on demand by a painter. Painted
 * textures start without pixels: pixels() fills them in at first use and ReleasePixels() drops
 * them again, while PaintInto() and PaintRowsInto() write to a caller's buffer without storing
 * anything. These three first try to take a picture painted ahead, whose state is shared under a
 * lock. SetPixels() ends the painted mode for good by dropping the painters.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <climits>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::uint64_t NextTextureId()
{
    // Incremented before it is returned, so the first id is 1.
    static std::uint64_t next = 0;
    return ++next;
}

bool SizeMatches(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    // Four bytes per pixel with no row padding: 2x3 needs exactly 24 bytes. The cast makes the
    // product size_t, so it is not computed in int.
    return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}

} // namespace

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba)
{
    std::shared_ptr<Texture> texture(new Texture());
    texture->textureName = std::move(name);
    texture->textureId = NextTextureId();
    // Bad input still yields a usable texture, a single opaque magenta pixel, so the result is
    // never null.
    if (!texture->SetPixels(width, height, std::move(rgba))) {
        texture->SetPixels(1, 1, {255, 0, 255, 255});
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Painted(std::string name, int width, int height, Painter painter)
{
    if (width <= 0 || height <= 0 || !painter) {
        Log::Error("Texture '" + name + "': cannot paint a " + std::to_string(width) + "x" +
                   std::to_string(height) + " picture");
        return FromPixels(std::move(name), 1, 1, {255, 0, 255, 255});
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->textureName = std::move(name);
    texture->textureId = NextTextureId();
    texture->pixelWidth = width;
    texture->pixelHeight = height;
    texture->painter = std::move(painter);
    // Created only for painted textures; a null `ahead` elsewhere means that nothing can be
    // painted in advance.
    texture->ahead = std::make_shared<PaintAhead>();
    texture->pixelVersion = 1;
    return texture;
}

std::shared_ptr<Texture> Texture::PaintedInto(std::string name, int width, int height, PainterInto painter)
{
    if (width <= 0 || height <= 0 || !painter) {
        // The null painter sends this down the error path of Painted(), which logs and returns the
        // magenta pixel.
        return Painted(std::move(name), width, height, nullptr);
    }
    // Adapts the painter to the form pixels() calls: a zeroed, tightly packed buffer of its own.
    // The lambda captures a copy, so the original can still be moved into painterInto below.
    Painter copying = [painter, width, height] {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        painter(rgba.data(), width * 4);
        return rgba;
    };
    std::shared_ptr<Texture> texture = Painted(std::move(name), width, height, std::move(copying));
    texture->painterInto = std::move(painter);
    return texture;
}

std::shared_ptr<Texture> Texture::PaintedInRows(std::string name, int width, int height, PainterRows painter)
{
    if (width <= 0 || height <= 0 || !painter) {
        return Painted(std::move(name), width, height, nullptr);
    }
    // A whole picture is the band from row 0 to height, so a row painter also serves PaintInto()
    // and pixels().
    PainterInto whole = [painter, height](std::uint8_t* rgba, int pitch) { painter(rgba, pitch, 0, height); };
    std::shared_ptr<Texture> texture = PaintedInto(std::move(name), width, height, std::move(whole));
    texture->painterRows = std::move(painter);
    return texture;
}

bool Texture::PaintRowsInto(std::uint8_t* rgba, int pitch, int firstRow, int endRow, bool& whole) const
{
    whole = false;
    if (!PaintsByRows() || !painter || rgba == nullptr || pitch < pixelWidth * 4) {
        return false;
    }
    // Taking the picture removes it from the shared state, so later bands could not fetch it
    // again. It is therefore copied in full, whatever rows were asked for, and `whole` tells the
    // caller so.
    const std::vector<std::uint8_t> ready = TakePaintedAhead();
    if (!ready.empty()) {
        if (SizeMatches(pixelWidth, pixelHeight, ready)) {
            const std::size_t rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
            for (int y = 0; y < pixelHeight; ++y) {
                std::copy_n(ready.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                            rgba + static_cast<std::ptrdiff_t>(y) * pitch);
            }
        }
        whole = true;
        return true;
    }
    // The band is cut to the picture: rows -5 to 200 of a 64-row texture become 0 to 64. Each call
    // counts as a paint, so four bands raise paintCount() by four.
    painterRows(rgba, pitch, std::max(firstRow, 0), std::min(endRow, pixelHeight));
    ++paints;
    return true;
}

bool Texture::PaintInto(std::uint8_t* rgba, int pitch) const
{
    // Refuses when pixels are already stored, or when a row of the buffer is too short; the buffer
    // is then left untouched.
    if (!painterInto || !painter || !data.empty() || rgba == nullptr || pitch < pixelWidth * 4) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(pixelWidth) * 4;
    for (int y = 0; y < pixelHeight; ++y) {
        // Gives the painter the same zeroed start as the buffer in PaintedInto(). Only the
        // picture's bytes are cleared, not the padding when pitch is wider than a row.
        std::fill_n(rgba + static_cast<std::ptrdiff_t>(y) * pitch, rowBytes, std::uint8_t{0});
    }
    const std::vector<std::uint8_t> ready = TakePaintedAhead();
    if (!ready.empty()) {
        if (SizeMatches(pixelWidth, pixelHeight, ready)) {
            for (int y = 0; y < pixelHeight; ++y) {
                std::copy_n(ready.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                            rgba + static_cast<std::ptrdiff_t>(y) * pitch);
            }
        }
        return true;
    }
    painterInto(rgba, pitch);
    ++paints;
    return true;
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::string name, const std::vector<std::uint8_t>& bytes)
{
    // SDL takes the length as an int, so larger input is turned away before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Warning("Texture '" + name + "': no image data");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    SDL_Surface* decoded = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (decoded == nullptr) {
        Log::Warning("Texture '" + name + "': cannot decode image: " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout
    // used throughout here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        Log::Warning("Texture '" + name + "': cannot convert image: " + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while the stored pixels
    // have no padding.
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        std::copy(src, src + static_cast<std::size_t>(rgba->w) * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    const int w = rgba->w;
    const int h = rgba->h;
    SDL_FreeSurface(rgba);
    return FromPixels(std::move(name), w, h, std::move(pixels));
}

// Const for callers, yet it may paint and store the result. The reference is to the stored vector,
// so ReleasePixels() and SetPixels() change what it shows.
const std::vector<std::uint8_t>& Texture::pixels() const
{
    if (data.empty() && painter) {
        data = TakePaintedAhead();
        if (data.empty()) {
            data = painter();
            ++paints;
        }
        if (!SizeMatches(pixelWidth, pixelHeight, data)) {
            Log::Error("Texture '" + textureName + "': painted pixels do not match " +
                       std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
            // Replaces a picture of the wrong size with magenta of the declared size, so that
            // PixelAt() can index by width and height.
            data.resize(static_cast<std::size_t>(pixelWidth) * pixelHeight * 4);
            for (std::size_t i = 0; i < data.size(); i += 4) {
                data[i] = 255;
                data[i + 1] = 0;
                data[i + 2] = 255;
                data[i + 3] = 255;
            }
        }
    }
    return data;
}

// Hands over the picture painted ahead, at most once, waiting if it is being painted. An empty
// result tells the caller to paint for itself.
std::vector<std::uint8_t> Texture::TakePaintedAhead() const
{
    if (!ahead) {
        return {};
    }
    std::unique_lock<std::mutex> guard(ahead->lock);
    if (ahead->state == PaintAhead::State::Queued) {
        // Not started: painting it here now is sooner than waiting for its turn.
        ahead->state = PaintAhead::State::None;
        return {};
    }
    // A paint under way is nearer done than a new one would be.
    ahead->done.wait(guard, [this] { return ahead->state != PaintAhead::State::Painting; });
    // The state may also be None here: nothing was queued, or SetPixels() cancelled the paint
    // during the wait.
    if (ahead->state != PaintAhead::State::Ready) {
        return {};
    }
    ahead->state = PaintAhead::State::None;
    std::vector<std::uint8_t> taken;
    taken.swap(ahead->pixels);
    return taken;
}

// Marks the texture as queued and returns the shared state, or null if there is nothing to paint
// or a paint is already queued, running or ready. The caller becomes a co-owner, so the state can
// outlive the texture.
std::shared_ptr<Texture::PaintAhead> Texture::TakeQueueSlot() const
{
    if (!ahead || !painter || !data.empty()) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(ahead->lock);
    if (ahead->state != PaintAhead::State::None) {
        return nullptr;
    }
    ahead->state = PaintAhead::State::Queued;
    return ahead;
}

int Texture::paintCount() const
{
    if (!ahead) {
        return paints;
    }
    std::lock_guard<std::mutex> guard(ahead->lock);
    // Adds paints made through this object to those counted in the shared state, which need the
    // lock.
    return paints + ahead->paints;
}

bool Texture::PaintingAhead() const
{
    if (!ahead) {
        return false;
    }
    std::lock_guard<std::mutex> guard(ahead->lock);
    return ahead->state == PaintAhead::State::Queued || ahead->state == PaintAhead::State::Painting;
}

void Texture::ReleasePixels() const
{
    // Pixels that were given directly are kept, since nothing could produce them again. A painted
    // texture paints anew at the next pixels() call.
    if (painter) {
        // Swapping with an empty vector gives the memory back; clear() would keep it.
        std::vector<std::uint8_t>().swap(data);
    }
}

std::uint32_t Texture::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) {
        // Outside the picture the result equals that of a transparent black pixel.
        return 0;
    }
    const std::vector<std::uint8_t>& bytes = pixels();
    const std::size_t i = (static_cast<std::size_t>(y) * pixelWidth + x) * 4;
    // Packs red into the highest byte and alpha into the lowest: 255, 0, 255, 255 becomes
    // 0xFF00FFFF.
    return (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
           (std::uint32_t{bytes[i + 2]} << 8) | bytes[i + 3];
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    // Checked before anything changes, so on failure the old pixels, size and painters remain.
    if (!SizeMatches(width, height, rgba)) {
        Log::Error("Texture '" + textureName + "': pixel data does not match " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    pixelWidth = width;
    pixelHeight = height;
    data = std::move(rgba);
    // With the painters gone, ReleasePixels() no longer drops the data, and PaintInto() refuses.
    painter = nullptr;
    painterInto = nullptr;
    painterRows = nullptr;
    if (ahead) {
        // Pixels painted ahead from the old painter are stale now; a paint under way is thrown away when
        // it ends, as the texture no longer waits for it.
        std::lock_guard<std::mutex> guard(ahead->lock);
        ahead->state = PaintAhead::State::None;
        std::vector<std::uint8_t>().swap(ahead->pixels);
    }
    // Raised only on success, so a changed number means replaced pixels.
    ++pixelVersion;
    return true;
}

} // namespace engine
