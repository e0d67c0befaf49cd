#include "engine/render/RenderDevice.h"

#include <SDL.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpanFiller.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/FramePhaseClock.h"

namespace engine {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// True when the bytes from `at` for `size` (a multiple of 8, 8-aligned) are all zero.
bool AllClear(const std::uint8_t* at, std::size_t size)
{
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at + i, 8);
        any |= word;
    }
    return any == 0;
}

// Gives the system back the memory pages of `bytes` that hold only zeros: reading them afterwards gives
// zeros again (the system's shared zero page) without their taking memory, and writing fills them anew.
// The bytes must be private memory of this process (a malloc'd pixel buffer). Returns the bytes given back.
std::size_t ReturnClearPages(std::uint8_t* bytes, std::size_t size)
{
#if defined(__linux__)
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (bytes == nullptr || pageSize <= 0) {
        return 0;
    }
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    std::size_t returned = 0;
    std::uintptr_t run = 0;
    const auto giveBack = [&](std::uintptr_t until) {
        if (run != 0 && until > run &&
            madvise(reinterpret_cast<void*>(run), until - run, MADV_DONTNEED) == 0) {
            returned += until - run;
        }
        run = 0;
    };
    for (std::uintptr_t at = first; at + page <= end; at += page) {
        if (AllClear(reinterpret_cast<const std::uint8_t*>(at), page)) {
            run = run == 0 ? at : run;
        } else {
            giveBack(at);
        }
    }
    giveBack(end);
    return returned;
#else
    static_cast<void>(bytes);
    static_cast<void>(size);
    return 0;
#endif
}

} // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateNull(int width, int height)
{
    std::unique_ptr<RenderDevice> renderer(new RenderDevice());
    renderer->nullWidth = width;
    renderer->nullHeight = height;
    return renderer;
}

std::unique_ptr<RenderDevice> RenderDevice::Wrap(SDL_Renderer* renderer, SDL_Surface* target)
{
    std::unique_ptr<RenderDevice> wrapped(new RenderDevice());
    wrapped->sdl = renderer;
    wrapped->surface = target;
    if (renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RendererInfo info;
        wrapped->software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return wrapped;
}

RenderDevice::~RenderDevice()
{
    for (auto& entry : uploaded) {
        SDL_DestroyTexture(entry.second.handle);
    }
    if (sdl != nullptr) {
        SDL_DestroyRenderer(sdl);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

int RenderDevice::Width() const
{
    if (sdl == nullptr) {
        return nullWidth;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return w;
}

int RenderDevice::Height() const
{
    if (sdl == nullptr) {
        return nullHeight;
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return h;
}

void RenderDevice::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    if (sdl == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(sdl, r, g, b, a);
    // Clearing replaces what is there, alpha included.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    if (SDL_RenderIsClipEnabled(sdl)) {
        // SDL_RenderClear ignores the clip rectangle, so a viewport clear fills the rectangle instead.
        SDL_Rect clip;
        SDL_RenderGetClipRect(sdl, &clip);
        SDL_RenderFillRect(sdl, &clip);
    } else {
        SDL_RenderClear(sdl);
    }
}

void RenderDevice::SetClip(PixelRect rect)
{
    if (sdl == nullptr) {
        return;
    }
    if (rect.width <= 0 || rect.height <= 0) {
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const SDL_Rect clip{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderSetClipRect(sdl, &clip);
}

RenderDevice::DeviceTexture* RenderDevice::Upload(const Texture& texture)
{
    auto found = uploaded.find(texture.id());
    if (found != uploaded.end() && found->second.version == texture.version()) {
        found->second.drawnAt = presentedFrames;
        return &found->second;
    }
    const auto started = std::chrono::steady_clock::now();
    ++costs.uploads;
    DeviceTexture entry;
    if (found != uploaded.end()) {
        entry = found->second;
        if (entry.width != texture.width() || entry.height != texture.height()) {
            SDL_DestroyTexture(entry.handle);
            entry.handle = nullptr;
        }
    }
    if (entry.handle == nullptr) {
        // The software renderer's textures are streamed, so that its pixels can be read where they lie
        // and blended by our own triangle drawing; it draws them the same either way.
        entry.handle = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32,
                                         software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                         texture.width(), texture.height());
        if (entry.handle == nullptr) {
            Log::Warning(std::string("RenderDevice: cannot create texture '") + texture.name() +
                         "': " + SDL_GetError());
            costs.uploadSeconds += SecondsSince(started);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.handle, SDL_BLENDMODE_BLEND);
        entry.width = texture.width();
        entry.height = texture.height();
        entry.pixels = nullptr;
        entry.pitch = 0;
        void* pixels = nullptr;
        int pitch = 0;
        if (software && SDL_LockTexture(entry.handle, nullptr, &pixels, &pitch) == 0) {
            // The software renderer's texture is a surface whose pixels stay where they are.
            entry.pixels = static_cast<const std::uint8_t*>(pixels);
            entry.pitch = pitch;
            SDL_UnlockTexture(entry.handle);
        }
    }
    SDL_SetTextureScaleMode(entry.handle, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    entry.smooth = texture.smooth;
    // Painting the pixels (when the texture holds none yet) is timed apart from handing them over.
    const auto painting = std::chrono::steady_clock::now();
    bool handedOver = false;
    double painted = 0;
    void* locked = nullptr;
    int lockedPitch = 0;
    entry.rowBands.clear();
    if (entry.pixels != nullptr && texture.PaintsByRows() &&
        SDL_LockTexture(entry.handle, nullptr, &locked, &lockedPitch) == 0) {
        // Painted only where draws read it, a few rows at a time (see PaintRowsRead); clear until then.
        for (int y = 0; y < entry.height; ++y) {
            std::memset(static_cast<std::uint8_t*>(locked) + static_cast<std::ptrdiff_t>(y) * lockedPitch, 0,
                        static_cast<std::size_t>(entry.width) * 4);
        }
        SDL_UnlockTexture(entry.handle);
        entry.rowBands.assign(static_cast<std::size_t>((entry.height + RowBand - 1) / RowBand), 0);
        handedOver = true;
    } else if (entry.pixels != nullptr &&
               SDL_LockTexture(entry.handle, nullptr, &locked, &lockedPitch) == 0) {
        // A software renderer's copy is where a picture that can paint into place is painted, with no
        // CPU copy of its pixels beside it.
        handedOver = texture.PaintInto(static_cast<std::uint8_t*>(locked), lockedPitch);
        paintedInPlace += handedOver ? 1 : 0;
        SDL_UnlockTexture(entry.handle);
        painted = SecondsSince(painting);
    }
    if (!handedOver) {
        const std::vector<std::uint8_t>& rgba = texture.pixels();
        painted = SecondsSince(painting);
        if (SDL_UpdateTexture(entry.handle, nullptr, rgba.data(), texture.width() * 4) == 0) {
            // The device keeps its own copy; a painted texture can paint its pixels again if asked.
            texture.ReleasePixels();
            handedOver = true;
        }
    }
    costs.paintSeconds += painted;
    FramePhaseClock::NoteStep("painting " + texture.name(), painted);
    if (handedOver && entry.pixels != nullptr) {
        // The software renderer's copy lies in this process: its wholly clear stretches (the rows of a
        // glyph atlas below its last glyph, a page's empty corners) cost no memory once given back, and
        // still read as clear.
        returnedBytes += ReturnClearPages(const_cast<std::uint8_t*>(entry.pixels),
                                          static_cast<std::size_t>(entry.pitch) * entry.height);
    }
    costs.uploadSeconds += SecondsSince(started) - painted;
    entry.version = texture.version();
    entry.owner = texture.weak_from_this();
    entry.drawnAt = presentedFrames;
    DeviceTexture& stored = uploaded[texture.id()];
    stored = entry;
    return &stored;
}

namespace {

// True when the two triangles starting at `first` cover a screen-aligned rectangle whose texture runs
// turned a quarter: u changes along a vertical edge.
bool IsQuarterTurnedQuad(std::span<const RenderVertex> vertices, std::span<const int> indices,
                         std::size_t first)
{
    const RenderVertex& a = vertices[static_cast<std::size_t>(indices[first])];
    float xs[2] = {a.x, a.x};
    float ys[2] = {a.y, a.y};
    for (std::size_t i = first; i < first + 6; ++i) {
        const RenderVertex& p = vertices[static_cast<std::size_t>(indices[i])];
        if (p.x != xs[0] && p.x != xs[1]) {
            if (xs[0] != xs[1]) {
                return false;
            }
            xs[1] = p.x;
        }
        if (p.y != ys[0] && p.y != ys[1]) {
            if (ys[0] != ys[1]) {
                return false;
            }
            ys[1] = p.y;
        }
    }
    if (xs[0] == xs[1] || ys[0] == ys[1]) {
        return false;
    }
    for (std::size_t i = first; i < first + 6; ++i) {
        for (std::size_t j = i + 1; j < first + 6; ++j) {
            const RenderVertex& p = vertices[static_cast<std::size_t>(indices[i])];
            const RenderVertex& q = vertices[static_cast<std::size_t>(indices[j])];
            if (p.x == q.x && p.y != q.y) {
                return p.u != q.u;
            }
        }
    }
    return false;
}

std::uint32_t ColourBits(const RenderVertex& v)
{
    return static_cast<std::uint32_t>(v.r) | static_cast<std::uint32_t>(v.g) << 8 |
           static_cast<std::uint32_t>(v.b) << 16 | static_cast<std::uint32_t>(v.a) << 24;
}

bool AllOpaque(std::span<const RenderVertex> vertices)
{
    return std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.a == 255; });
}

bool WithinPicture(std::span<const RenderVertex> vertices)
{
    return std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) {
        return v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f;
    });
}

} // namespace

std::span<const RenderVertex> RenderDevice::SoftwareSafe(std::span<const RenderVertex> vertices,
                                                         std::span<const int> indices)
{
    // SDL's software renderer draws a textured screen-aligned quad as a blit, which can mirror and flip
    // but not turn: a quad turned exactly a quarter came out mirrored across its diagonal. Moving one
    // corner of such a quad by a thousandth of a pixel keeps it on the triangle path, which draws it right.
    bool copied = false;
    for (std::size_t first = 0; first + 6 <= indices.size(); first += 6) {
        if (!IsQuarterTurnedQuad(vertices, indices, first)) {
            continue;
        }
        if (!copied) {
            nudged.assign(vertices.begin(), vertices.end());
            copied = true;
        }
        nudged[static_cast<std::size_t>(indices[first])].y += 0.001f;
    }
    return copied ? std::span<const RenderVertex>(nudged) : vertices;
}

namespace {

// Pictures from this many pixels up are copied even when tinted: the triangle path shears them.
constexpr long long LargePicturePixels = 512LL * 512LL;

} // namespace

namespace {

// A lone textured quad that shows its picture as an unturned, unmirrored rectangle: its bounds in target
// pixels and the texture coordinates of its top-left and bottom-right corners.
struct PlainQuad {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    const RenderVertex* topLeft = nullptr;
    const RenderVertex* bottomRight = nullptr;
};

// True when four vertices and two triangles make such a quad, of one colour, whatever the order of its
// corners and of its triangles.
bool FindPlainQuad(std::span<const RenderVertex> vertices, std::span<const int> indices, PlainQuad& quad)
{
    if (vertices.size() != 4 || indices.size() != 6) {
        return false;
    }
    const RenderVertex& first = vertices[0];
    const std::uint32_t colour = ColourBits(first);
    float x0 = first.x;
    float x1 = first.x;
    float y0 = first.y;
    float y1 = first.y;
    for (const RenderVertex& v : vertices) {
        if (ColourBits(v) != colour) {
            return false;
        }
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Each corner of the rectangle once, its texture coordinates following x and y alone.
    const RenderVertex* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (const RenderVertex& v : vertices) {
        const bool right = v.x == x1;
        const bool bottom = v.y == y1;
        if ((!right && v.x != x0) || (!bottom && v.y != y0) || corner[right][bottom] != nullptr) {
            return false;
        }
        corner[right][bottom] = &v;
    }
    const RenderVertex& topLeft = *corner[0][0];
    const RenderVertex& bottomRight = *corner[1][1];
    if (corner[0][1]->u != topLeft.u || corner[0][1]->v != bottomRight.v ||
        corner[1][0]->u != bottomRight.u || corner[1][0]->v != topLeft.v || bottomRight.u <= topLeft.u ||
        bottomRight.v <= topLeft.v) {
        return false;
    }
    // The two triangles must share a diagonal, or they overlap and leave half the rectangle bare.
    int shared[2] = {-1, -1};
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) {
            if (indices[static_cast<std::size_t>(i)] == indices[static_cast<std::size_t>(j)] && count < 2) {
                shared[count++] = indices[static_cast<std::size_t>(i)];
            }
        }
    }
    bool used[4] = {false, false, false, false};
    for (int index : indices) {
        if (index < 0 || index > 3) {
            return false;
        }
        used[static_cast<std::size_t>(index)] = true;
    }
    if (count != 2 || !(used[0] && used[1] && used[2] && used[3])) {
        return false;
    }
    const RenderVertex& p = vertices[static_cast<std::size_t>(shared[0])];
    const RenderVertex& q = vertices[static_cast<std::size_t>(shared[1])];
    if (p.x == q.x || p.y == q.y) {
        return false;
    }
    quad = PlainQuad{x0, y0, x1, y1, &topLeft, &bottomRight};
    return true;
}

} // namespace

bool RenderDevice::CopyUnscaledQuad(SDL_Texture* handle, const Texture& texture,
                                    std::span<const RenderVertex> vertices, std::span<const int> indices)
{
    // SDL's software renderer draws a textured triangle with fixed-point texture steps that run out of
    // range on large pictures (a display-sized video picture came out sheared along the quad's diagonal),
    // and it only turns quads given in one corner order into copies. A picture shown at its own size is
    // a plain copy, whatever the order of its corners.
    PlainQuad quad;
    if (!FindPlainQuad(vertices, indices, quad)) {
        return false;
    }
    const RenderVertex& first = vertices[0];
    const std::uint32_t colour = ColourBits(first);
    const RenderVertex& topLeft = *quad.topLeft;
    const RenderVertex& bottomRight = *quad.bottomRight;
    const float x0 = quad.x0;
    const float x1 = quad.x1;
    const float y0 = quad.y0;
    const float y1 = quad.y1;
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    const SDL_Rect source{static_cast<int>(std::lround(topLeft.u * w)),
                          static_cast<int>(std::lround(topLeft.v * h)),
                          static_cast<int>(std::lround((bottomRight.u - topLeft.u) * w)),
                          static_cast<int>(std::lround((bottomRight.v - topLeft.v) * h))};
    if (source.w <= 0 || source.h <= 0 || std::fabs(x1 - x0 - static_cast<float>(source.w)) > 0.5f ||
        std::fabs(y1 - y0 - static_cast<float>(source.h)) > 0.5f) {
        return false;
    }
    // An untinted copy gives exactly the triangles' pixels; a tinted one rounds its colours a little
    // differently, so small tinted pictures (faded buttons) stay on the triangle path, which draws them
    // right at their size.
    const bool untinted = colour == 0xffffffffu;
    if (!untinted && static_cast<long long>(source.w) * source.h < LargePicturePixels) {
        return false;
    }
    const SDL_FRect target{x0, y0, static_cast<float>(source.w), static_cast<float>(source.h)};
    SDL_SetTextureColorMod(handle, first.r, first.g, first.b);
    SDL_SetTextureAlphaMod(handle, first.a);
    // Blending an opaque picture untinted gives its own pixels, so it is copied row by row instead.
    const bool replaces = untinted && texture.opaque;
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    }
    SDL_RenderCopyF(sdl, handle, &source, &target);
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    return true;
}

void RenderDevice::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices)
{
    if (vertices.empty() || indices.size() < 3) {
        return;
    }
    ++drawCalls;
    trianglesDrawn += static_cast<int>(indices.size() / 3);
    if (sdl == nullptr) {
        return;
    }
    if (texture != nullptr && TexturePainter::HoldsBack(*texture)) {
        return;
    }
    DeviceTexture* uploadedTexture = texture != nullptr ? Upload(*texture) : nullptr;
    if (uploadedTexture != nullptr && !uploadedTexture->rowBands.empty()) {
        PaintRowsRead(*texture, *uploadedTexture, vertices);
    }
    SDL_Texture* handle = uploadedTexture != nullptr ? uploadedTexture->handle : nullptr;
    if (handle != nullptr && software) {
        if (CopyUnscaledQuad(handle, *texture, vertices, indices) ||
            CopyStretchedQuad(handle, *uploadedTexture, *texture, vertices, indices)) {
            return;
        }
        vertices = SoftwareSafe(vertices, indices);
        // Blended textured triangles are drawn here (SDL's own path blends each through generic pixel
        // code); pictures with texture coordinates outside 0..1 go to SDL whole, whose rectangle test
        // differs there between versions.
        if (spanFill && WithinPicture(vertices) && DrawInPlace(handle, uploadedTexture, vertices, indices)) {
            return;
        }
    }
    // Plain-colour triangles blend with the draw blend mode, textured ones with the texture's. Opaque
    // plain-colour ones (the hill's shaded ground) replace what is under them, which is what blending
    // them gives too; the software renderer then fills them in place instead of through a blended copy
    // of each triangle's box.
    const bool opaquePlain = handle == nullptr && AllOpaque(vertices);
    if (opaquePlain && software && spanFill && FillInPlace(vertices, indices)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl, opaquePlain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SubmitGeometry(handle, vertices, indices);
}

void RenderDevice::SubmitGeometry(SDL_Texture* handle, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices)
{
    static_assert(sizeof(SDL_Color) == 4);
    const auto* base = reinterpret_cast<const std::byte*>(vertices.data());
    const int stride = static_cast<int>(sizeof(RenderVertex));
    SDL_RenderGeometryRaw(sdl, handle, reinterpret_cast<const float*>(base + offsetof(RenderVertex, x)),
                          stride, reinterpret_cast<const SDL_Color*>(base + offsetof(RenderVertex, r)),
                          stride, reinterpret_cast<const float*>(base + offsetof(RenderVertex, u)), stride,
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                          static_cast<int>(sizeof(int)));
}

namespace {

// True when the software renderer takes the triangle pair (previous, current) for an axis-aligned
// rectangle of one colour and fills or copies it as a rectangle, with its own rounding: the two share two
// corners, the current one's top-left and bottom-right corners are a diagonal, and both make right angles
// with it. `corners` gets the indices of that top-left and bottom-right corner.
bool IsFilledAsRect(std::span<const RenderVertex> vertices, const int* previous, const int* current,
                    int (&corners)[2])
{
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        if (previous[i] == current[0] || previous[i] == current[1] || previous[i] == current[2]) {
            ++shared;
        }
    }
    if (shared != 2) {
        return false;
    }
    const auto at = [&vertices](int index) -> const RenderVertex& {
        return vertices[static_cast<std::size_t>(index)];
    };
    const RenderVertex& v0 = at(current[0]);
    const RenderVertex& v1 = at(current[1]);
    const RenderVertex& v2 = at(current[2]);
    int topLeft = 0;
    if (v0.x <= v1.x && v0.y <= v1.y) {
        topLeft = v0.x <= v2.x && v0.y <= v2.y ? current[0] : current[2];
    } else {
        topLeft = v1.x <= v2.x && v1.y <= v2.y ? current[1] : current[2];
    }
    int bottomRight = 0;
    if (v0.x >= v1.x && v0.y >= v1.y) {
        bottomRight = v0.x >= v2.x && v0.y >= v2.y ? current[0] : current[2];
    } else {
        bottomRight = v1.x >= v2.x && v1.y >= v2.y ? current[1] : current[2];
    }
    const auto third = [topLeft, bottomRight](const int* triangle) {
        for (int i = 0; i < 2; ++i) {
            if (triangle[i] != topLeft && triangle[i] != bottomRight) {
                return triangle[i];
            }
        }
        return triangle[2];
    };
    const RenderVertex& a = at(topLeft);
    const RenderVertex& b = at(bottomRight);
    const auto rightAngled = [&a, &b](const RenderVertex& c) {
        return (a.x == c.x && b.y == c.y) || (a.y == c.y && b.x == c.x);
    };
    const RenderVertex& c = at(third(current));
    const RenderVertex& c2 = at(third(previous));
    if (!rightAngled(c) || !rightAngled(c2)) {
        return false;
    }
    const std::uint32_t colour = ColourBits(a);
    corners[0] = topLeft;
    corners[1] = bottomRight;
    return ColourBits(b) == colour && ColourBits(c) == colour && ColourBits(c2) == colour;
}

// The copy the software renderer makes of a textured rectangle from its top-left corner `a` to its
// bottom-right corner `b`: the picture's part cut from their texture coordinates, the target cut from
// their positions and moved by the viewport. False where it would copy it mirrored, not at all, or
// another part of the picture than the one named.
bool RectangleCopy(const RenderVertex& a, const RenderVertex& b, int pictureWidth, int pictureHeight,
                   int originX, int originY, PixelRect& source, PixelRect& target)
{
    const auto w = static_cast<float>(pictureWidth);
    const auto h = static_cast<float>(pictureHeight);
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) ||
        std::fabs(a.x) > 1.0e6f || std::fabs(a.y) > 1.0e6f || std::fabs(b.x) > 1.0e6f ||
        std::fabs(b.y) > 1.0e6f) {
        return false;
    }
    source.x = static_cast<int>(a.u * w);
    source.y = static_cast<int>(a.v * h);
    source.width = static_cast<int>(b.u * w - static_cast<float>(source.x));
    source.height = static_cast<int>(b.v * h - static_cast<float>(source.y));
    if (source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
        source.x > pictureWidth - source.width || source.y > pictureHeight - source.height) {
        return false;
    }
    target.x = static_cast<int>(a.x) + originX;
    target.y = static_cast<int>(a.y) + originY;
    target.width = static_cast<int>(b.x - a.x);
    target.height = static_cast<int>(b.y - a.y);
    return true;
}

// True when the rectangle lies wholly on the surface.
bool WithinSurface(const SpanSurface& surface, const PixelRect& rect)
{
    return rect.x >= 0 && rect.y >= 0 && rect.x <= surface.width - rect.width &&
           rect.y <= surface.height - rect.height;
}

} // namespace

bool RenderDevice::CopyStretchedQuad(SDL_Texture* handle, const DeviceTexture& picture,
                                     const Texture& texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices)
{
    // A small picture stretched large (a video decoded small and shown over a wide screen) runs the
    // software triangle path's texel products past 32 bits: our blit hands such triangles back to SDL,
    // whose own arithmetic wraps there, and the picture came out split along the quad's diagonal. An
    // unturned picture is a scaled copy instead, which SDL draws whole. Quads the triangle path draws
    // exactly, and those SDL itself takes for rectangles, keep their pixels.
    PlainQuad quad;
    int rectCorners[2] = {0, 0};
    if (!FindPlainQuad(vertices, indices, quad) ||
        IsFilledAsRect(vertices, indices.data(), indices.data() + 3, rectCorners)) {
        return false;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(sdl, &viewport);
    SpanPicture source;
    source.pixels = picture.pixels;
    source.pitch = picture.pitch;
    source.width = picture.width;
    source.height = picture.height;
    const auto exact = [&](std::size_t first) {
        return SpanFiller::BlitsExactly(source, vertices[static_cast<std::size_t>(indices[first])],
                                        vertices[static_cast<std::size_t>(indices[first + 1])],
                                        vertices[static_cast<std::size_t>(indices[first + 2])], viewport.x,
                                        viewport.y);
    };
    if (source.pixels != nullptr && exact(0) && exact(3)) {
        return false;
    }
    PixelRect from;
    PixelRect to;
    if (!RectangleCopy(*quad.topLeft, *quad.bottomRight, picture.width, picture.height, 0, 0, from, to) ||
        to.width <= 0 || to.height <= 0) {
        return false;
    }
    const RenderVertex& colour = vertices[0];
    SpanSurface span;
    int originX = 0;
    int originY = 0;
    if (spanFill && picture.smooth && source.pixels != nullptr && InPlaceTarget(span, originX, originY)) {
        // What was queued before lands first.
        SDL_RenderFlush(sdl);
        const PixelRect onTarget{to.x + originX, to.y + originY, to.width, to.height};
        if (SpanFiller::StretchLinear(span, source, from, onTarget,
                                      SpanTint{colour.r, colour.g, colour.b, colour.a})) {
            ++scaledCopies;
            return true;
        }
    }
    const SDL_Rect sourceRect{from.x, from.y, from.width, from.height};
    const SDL_Rect targetRect{to.x, to.y, to.width, to.height};
    SDL_SetTextureColorMod(handle, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(handle, colour.a);
    const bool replaces = ColourBits(colour) == 0xffffffffu && texture.opaque;
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    }
    SDL_RenderCopy(sdl, handle, &sourceRect, &targetRect);
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    return true;
}

bool RenderDevice::InPlaceTarget(SpanSurface& span, int& originX, int& originY)
{
    SDL_Surface* target = surface;
    if (target == nullptr) {
        // A software window draws on the window's surface, while that surface is the renderer's size.
        SDL_Window* window = SDL_RenderGetWindow(sdl);
        target = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
        if (target == nullptr || target->w != Width() || target->h != Height()) {
            return false;
        }
    }
    const SDL_PixelFormat* format = target->format;
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(sdl, &scaleX, &scaleY);
    if (SDL_GetRenderTarget(sdl) != nullptr || SDL_MUSTLOCK(target) || format->BytesPerPixel != 4 ||
        format->Rloss != 0 || format->Gloss != 0 || format->Bloss != 0 ||
        (format->Amask != 0 && format->Aloss != 0) || scaleX != 1.0f || scaleY != 1.0f) {
        return false;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(sdl, &viewport);
    SDL_Rect clip = viewport;
    if (SDL_RenderIsClipEnabled(sdl)) {
        SDL_Rect inner;
        SDL_RenderGetClipRect(sdl, &inner);
        inner.x += viewport.x;
        inner.y += viewport.y;
        if (!SDL_IntersectRect(&viewport, &inner, &clip)) {
            clip = SDL_Rect{0, 0, 0, 0};
        }
    }
    span.pixels = static_cast<std::uint8_t*>(target->pixels);
    span.pitch = target->pitch;
    span.width = target->w;
    span.height = target->h;
    span.clip = PixelRect{clip.x, clip.y, clip.w, clip.h};
    span.rShift = format->Rshift;
    span.gShift = format->Gshift;
    span.bShift = format->Bshift;
    span.aShift = format->Ashift;
    span.aMask = format->Amask;
    originX = viewport.x;
    originY = viewport.y;
    return true;
}

bool RenderDevice::FillInPlace(std::span<const RenderVertex> vertices, std::span<const int> indices)
{
    return DrawInPlace(nullptr, nullptr, vertices, indices);
}

bool RenderDevice::DrawInPlace(SDL_Texture* handle, const DeviceTexture* picture,
                               std::span<const RenderVertex> vertices, std::span<const int> indices)
{
    if (indices.size() % 3 != 0 || vertices.size() < 3) {
        // SDL refuses such a call outright; let it.
        return false;
    }
    SpanSurface span;
    int originX = 0;
    int originY = 0;
    if (!InPlaceTarget(span, originX, originY)) {
        return false;
    }
    SpanPicture source;
    if (picture != nullptr) {
        source.pixels = picture->pixels;
        source.pitch = picture->pitch;
        source.width = picture->width;
        source.height = picture->height;
        if (source.pixels == nullptr) {
            return false;
        }
    }

    // What was queued before lands first; rectangles the software renderer fills or copies its own way
    // are handed to it in order, everything else is drawn here.
    SDL_SetRenderDrawBlendMode(sdl, picture == nullptr ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(sdl);
    rectIndices.clear();
    const auto handOver = [&]() {
        if (!rectIndices.empty()) {
            SubmitGeometry(handle, vertices, rectIndices);
            SDL_RenderFlush(sdl);
            rectIndices.clear();
        }
    };
    const auto draw = [&](const int* triangle) {
        handOver();
        const RenderVertex& a = vertices[static_cast<std::size_t>(triangle[0])];
        const RenderVertex& b = vertices[static_cast<std::size_t>(triangle[1])];
        const RenderVertex& c = vertices[static_cast<std::size_t>(triangle[2])];
        if (picture == nullptr) {
            SpanFiller::FillTriangle(span, a, b, c, originX, originY);
        } else if (!SpanFiller::BlitTriangle(span, source, a, b, c, originX, originY)) {
            // Alone, so that SDL cannot pair it with a triangle it never saw next to it.
            rectIndices.insert(rectIndices.end(), triangle, triangle + 3);
            handOver();
        }
    };
    const int* previous = nullptr;
    int corners[2] = {0, 0};
    for (std::size_t t = 0; t + 3 <= indices.size(); t += 3) {
        const int* current = indices.data() + t;
        if (previous == nullptr) {
            previous = current;
        } else if (IsFilledAsRect(vertices, previous, current, corners)) {
            // A smooth picture copied to another size is scaled and blended here as SDL would.
            PixelRect from;
            PixelRect to;
            // Beside a viewport, where a corner off the target's left or top edge lands in whole pixels
            // depends on SDL's own float rounding: such copies stay with SDL.
            if (picture != nullptr && picture->smooth &&
                RectangleCopy(vertices[static_cast<std::size_t>(corners[0])],
                              vertices[static_cast<std::size_t>(corners[1])], picture->width, picture->height,
                              originX, originY, from, to) &&
                ((originX == 0 && originY == 0) || WithinSurface(span, to))) {
                const RenderVertex& colour = vertices[static_cast<std::size_t>(current[0])];
                handOver();
                if (SpanFiller::StretchLinear(span, source, from, to,
                                              SpanTint{colour.r, colour.g, colour.b, colour.a})) {
                    ++scaledCopies;
                    previous = nullptr;
                    continue;
                }
            }
            rectIndices.insert(rectIndices.end(), previous, previous + 3);
            rectIndices.insert(rectIndices.end(), current, current + 3);
            previous = nullptr;
        } else {
            draw(previous);
            previous = current;
        }
    }
    if (previous != nullptr) {
        draw(previous);
    }
    handOver();
    return true;
}

void RenderDevice::PaintAhead(const Texture& texture)
{
    TexturePainter* painter = TexturePainter::Current();
    if (sdl == nullptr || painter == nullptr || !texture.IsPainted() || texture.HoldsPixels()) {
        return;
    }
    const auto found = uploaded.find(texture.id());
    if (found != uploaded.end() && found->second.version == texture.version()) {
        return;
    }
    painter->Queue(texture.shared_from_this());
}

void RenderDevice::PaintRowsRead(const Texture& texture, DeviceTexture& entry,
                                 std::span<const RenderVertex> vertices)
{
    if (entry.rowBands.empty()) {
        return;
    }
    const int height = entry.height;
    int first = 0;
    int end = height;
    float low = 1.0f;
    float high = 0.0f;
    const bool inside = std::all_of(vertices.begin(), vertices.end(), [&low, &high](const RenderVertex& v) {
        low = std::min(low, v.v);
        high = std::max(high, v.v);
        return v.v >= 0.0f && v.v <= 1.0f;
    });
    if (inside && low <= high) {
        // Texel rows are cut from v * height; filtering reads the row below, and the triangle path may pull
        // a row in by one: two rows either way are more than any draw reads.
        first = std::max(0, static_cast<int>(std::floor(low * static_cast<float>(height))) - 2);
        end = std::min(height, static_cast<int>(std::floor(high * static_cast<float>(height))) + 3);
    }
    std::vector<std::uint8_t>& bands = entry.rowBands;
    const std::size_t lastBand = static_cast<std::size_t>(std::max(end - 1, first) / RowBand);
    std::size_t band = static_cast<std::size_t>(first / RowBand);
    while (band <= lastBand && band < bands.size() && bands[band] != 0) {
        ++band;
    }
    if (band > lastBand || band >= bands.size()) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    void* locked = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(entry.handle, nullptr, &locked, &lockedPitch) != 0) {
        return;
    }
    bool whole = false;
    while (band <= lastBand && band < bands.size() && !whole) {
        if (bands[band] != 0) {
            ++band;
            continue;
        }
        std::size_t runEnd = band;
        while (runEnd <= lastBand && runEnd < bands.size() && bands[runEnd] == 0) {
            ++runEnd;
        }
        if (!texture.PaintRowsInto(static_cast<std::uint8_t*>(locked), lockedPitch,
                                   static_cast<int>(band) * RowBand,
                                   std::min(height, static_cast<int>(runEnd) * RowBand), whole)) {
            // It holds a CPU copy now (something asked for its pixels): all of it is copied from there.
            const std::vector<std::uint8_t>& rgba = texture.pixels();
            const std::size_t rowBytes = static_cast<std::size_t>(entry.width) * 4;
            for (int y = 0; y < height && rgba.size() == rowBytes * static_cast<std::size_t>(height); ++y) {
                std::memcpy(static_cast<std::uint8_t*>(locked) + static_cast<std::ptrdiff_t>(y) * lockedPitch,
                            rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
            }
            texture.ReleasePixels();
            whole = true;
        }
        std::fill(bands.begin() + static_cast<std::ptrdiff_t>(band),
                  bands.begin() + static_cast<std::ptrdiff_t>(runEnd), std::uint8_t{1});
        band = runEnd;
    }
    SDL_UnlockTexture(entry.handle);
    if (whole || std::all_of(bands.begin(), bands.end(), [](std::uint8_t b) { return b != 0; })) {
        bands.clear();
    }
    const double painted = SecondsSince(started);
    costs.paintSeconds += painted;
    FramePhaseClock::NoteStep("painting " + texture.name(), painted);
}

void RenderDevice::DropExpired()
{
    for (auto it = uploaded.begin(); it != uploaded.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.handle);
            it = uploaded.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t RenderDevice::DeviceTextureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& entry : uploaded) {
        bytes +=
            static_cast<std::size_t>(entry.second.width) * static_cast<std::size_t>(entry.second.height) * 4;
    }
    return bytes;
}

int RenderDevice::ReleaseUndrawnSince(std::uint64_t frame)
{
    int released = 0;
    for (auto it = uploaded.begin(); it != uploaded.end();) {
        // A texture that is gone goes too, as it would at the next present; one the scene holds to show
        // later stays, however long ago it was drawn.
        const std::shared_ptr<const Texture> owner = it->second.owner.lock();
        if (!owner || (it->second.drawnAt < frame && !owner->HeldAhead())) {
            SDL_DestroyTexture(it->second.handle);
            it = uploaded.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void RenderDevice::Present()
{
    if (sdl != nullptr) {
        const auto started = std::chrono::steady_clock::now();
        SDL_RenderPresent(sdl);
        costs.presentSeconds += SecondsSince(started);
    }
    lastCosts = costs;
    ++presentedFrames;
    costs = FrameCosts{};
    DropExpired();
    drawCalls = 0;
    trianglesDrawn = 0;
    scaledCopies = 0;
    paintedInPlace = 0;
}

std::vector<std::uint8_t> RenderDevice::ReadPixels() const
{
    if (sdl == nullptr) {
        return {};
    }
    const int w = Width();
    const int h = Height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        Log::Warning(std::string("RenderDevice: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return pixels;
}

bool RenderDevice::SavePng(const std::string& path) const
{
    std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty()) {
        Log::Warning("RenderDevice: nothing to save to " + path);
        return false;
    }
    return PngWriter::Write(path, Width(), Height(), pixels);
}

} // namespace engine
