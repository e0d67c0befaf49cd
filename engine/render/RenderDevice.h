#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderVertex.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture;
struct SpanSurface;

// Draws textured, vertex-coloured triangles on one target: a window, an offscreen surface through SDL's
// software renderer, or nothing at all (the null renderer, which only counts). Textures are uploaded on
// first use and their device copies dropped once the texture itself is gone, or when asked to let go of
// those no frame has drawn lately (then uploaded again when next drawn).
class RenderDevice {
public:
    // A renderer that draws nothing; its size is what the caller says.
    static std::unique_ptr<RenderDevice> CreateNull(int width, int height);
    // Wraps an SDL renderer; takes ownership. `surface` (may be null) is the offscreen target it draws on,
    // also owned.
    static std::unique_ptr<RenderDevice> Wrap(SDL_Renderer* renderer, SDL_Surface* surface);

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // True when this renderer really draws.
    bool IsDrawing() const { return sdl != nullptr; }
    // Target size in pixels (the window's drawable size follows resizes).
    int Width() const;
    int Height() const;

    // Fills the current clip area (or everything without one) with a colour.
    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Restricts drawing and clearing to a rectangle; an empty width clears the restriction.
    void SetClip(PixelRect rect);
    // Draws indexed triangles; texture may be null for plain colour. Indices must be in range.
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices);
    // Hands a painted texture that is about to be uploaded and holds no pixels to the current painter's
    // threads, if there is a painter: a frame that shows several new pages then paints them side by side
    // while this thread takes the first, instead of one after another here. Anything else is left alone.
    void PaintAhead(const Texture& texture);
    // Shows the frame (window) and drops device copies of textures that no longer exist.
    void Present();

    // Reads the whole target as RGBA bytes (row 0 at the top); empty for the null renderer.
    std::vector<std::uint8_t> ReadPixels() const;
    // Writes the target to a PNG file; false with a warning when it cannot.
    bool SavePng(const std::string& path) const;

    // Software targets fill opaque plain-colour triangles and blend textured ones with our own span filler
    // (on by default; off draws them through SDL's triangle path, for comparison).
    void SetSpanFill(bool on) { spanFill = on; }

    // Counters since the last Present, for tests and benchmarks.
    int drawCalls = 0;
    int trianglesDrawn = 0;
    // Smooth pictures copied to another size by our own scaling instead of SDL's.
    int scaledCopies = 0;
    // Pictures painted straight into the software renderer's copy, with no CPU copy made.
    int paintedInPlace = 0;
    // Where the last presented frame's time went on this device, in wall seconds: painting pictures'
    // pixels on first use, handing them to the renderer (creating and filling its textures), and
    // presenting (which, on a GPU renderer, also runs the frame's queued drawing).
    struct FrameCosts {
        double paintSeconds = 0;
        double uploadSeconds = 0;
        double presentSeconds = 0;
        int uploads = 0;
    };
    const FrameCosts& LastFrameCosts() const { return lastCosts; }
    // Number of textures currently uploaded.
    std::size_t DeviceTextureCount() const { return uploaded.size(); }
    // Pixel bytes the device copies hold (four a pixel; on a software target they are in this process).
    std::size_t DeviceTextureBytes() const;
    // Bytes of the software renderer's texture copies found wholly clear after upload and given back to
    // the system so far (they still read as clear).
    std::size_t ReturnedTextureBytes() const { return returnedBytes; }
    // Frames presented so far.
    std::uint64_t PresentedFrames() const { return presentedFrames; }
    // Destroys the device copies of textures not drawn since frame `frame` (a PresentedFrames() count):
    // pictures of a screen that is gone, or of one that is hidden now. Each is uploaded again when next
    // drawn, a painted texture painted again first. Returns how many went.
    int ReleaseUndrawnSince(std::uint64_t frame);

private:
    struct DeviceTexture {
        SDL_Texture* handle = nullptr;
        std::uint32_t version = 0;
        std::weak_ptr<const Texture> owner;
        int width = 0;
        int height = 0;
        // The software renderer's own pixels of the texture (RGBA bytes), null elsewhere.
        const std::uint8_t* pixels = nullptr;
        int pitch = 0;
        // Scaled with linear filtering (otherwise nearest texel).
        bool smooth = false;
        // The frame it was last drawn in (the PresentedFrames() count then).
        std::uint64_t drawnAt = 0;
        // For a picture painted a few rows at a time: each band of RowBand rows, 1 once painted; empty
        // when the whole picture is there.
        std::vector<std::uint8_t> rowBands;
    };
    // Rows a picture painted by rows is painted in at once.
    static constexpr int RowBand = 16;

    RenderDevice() = default;
    // The device copy of a texture, uploaded now when it is missing or stale, and marked drawn in this
    // frame; null when it cannot be made. Valid until the next upload.
    DeviceTexture* Upload(const Texture& texture);
    void DropExpired();
    // Paints the rows of a picture painted by rows that the triangles may read and that are not painted
    // yet: from a little above the smallest v of the vertices to a little below the largest, or all of
    // them where a v lies outside 0..1.
    void PaintRowsRead(const Texture& texture, DeviceTexture& entry, std::span<const RenderVertex> vertices);
    void SubmitGeometry(SDL_Texture* handle, std::span<const RenderVertex> vertices,
                        std::span<const int> indices);
    // The software target's pixels as the span filler writes them, and the viewport's origin; false when
    // the target cannot be written directly.
    bool InPlaceTarget(SpanSurface& span, int& originX, int& originY);
    // Draws opaque plain-colour triangles straight into a software target; false when the target does not
    // allow it (then nothing was drawn).
    bool FillInPlace(std::span<const RenderVertex> vertices, std::span<const int> indices);
    // Draws triangles straight into a software target: plain opaque ones (no picture) or blended textured
    // ones; pairs that SDL takes for rectangles, and triangles beyond the filler's exact range, are handed
    // to SDL in order. False when the target does not allow it (then nothing was drawn).
    bool DrawInPlace(SDL_Texture* handle, const DeviceTexture* picture,
                     std::span<const RenderVertex> vertices, std::span<const int> indices);
    // The vertices to hand to SDL: `vertices` itself, or a copy with quarter-turned quads kept off the
    // software renderer's blit path (see the .cpp).
    std::span<const RenderVertex> SoftwareSafe(std::span<const RenderVertex> vertices,
                                               std::span<const int> indices);
    // Copies a lone textured quad that shows its texture unturned, unmirrored and at its own size as a
    // rectangle; false (nothing drawn) for anything else.
    bool CopyUnscaledQuad(SDL_Texture* handle, const Texture& texture, std::span<const RenderVertex> vertices,
                          std::span<const int> indices);
    // Copies a lone textured quad that shows its texture unturned and unmirrored at another size as a scaled
    // rectangle where the triangle path could not draw it exactly; false (nothing drawn) for anything else.
    bool CopyStretchedQuad(SDL_Texture* handle, const DeviceTexture& picture, const Texture& texture,
                           std::span<const RenderVertex> vertices, std::span<const int> indices);

    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr;
    int nullWidth = 0;
    int nullHeight = 0;
    bool software = false;
    bool spanFill = true;
    std::vector<int> rectIndices;
    std::vector<RenderVertex> nudged;
    std::unordered_map<std::uint64_t, DeviceTexture> uploaded;
    FrameCosts costs;
    FrameCosts lastCosts;
    // Frames presented so far.
    std::uint64_t presentedFrames = 0;
    std::size_t returnedBytes = 0;
};

} // namespace engine
