#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// An image held as 8-bit RGBA pixels (row 0 at the top), shared by reference count.
// Renderers upload it on first use and re-upload it when its version changes; the device copy goes
// when the last reference goes. SDL has no mipmaps or wrap modes, so those flags are only stored.
// A painted texture knows only its size until its pixels are first asked for; a renderer that has
// taken its pixels lets go of the CPU copy, which is painted again should anything ask later.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Draws a painted texture's width*height*4 RGBA bytes; called on the main thread or on a
    // TexturePainter's thread, possibly more than once, and must give the same pixels every time. It may
    // only read data that nothing changes while it runs.
    using Painter = std::function<std::vector<std::uint8_t>()>;

    // Makes a texture from width*height*4 bytes; a size mismatch yields a 1x1 magenta texture and an error
    // line.
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);

    // A texture of a known size whose pixels `painter` draws when first needed. A painter giving the
    // wrong number of bytes yields magenta pixels of that size and an error line.
    static std::shared_ptr<Texture> Painted(std::string name, int width, int height, Painter painter);

    // Draws a painted texture's pixels into `rgba`: height rows of width*4 RGBA bytes, `pitch` bytes
    // apart, all zero on entry. The same rules as a Painter: any thread, the same pixels every time.
    using PainterInto = std::function<void(std::uint8_t* rgba, int pitch)>;
    // A painted texture whose painter writes where it is told: a software renderer has it paint straight
    // into its own copy, with no CPU copy made on the way; anything else that asks gets a CPU copy as from
    // Painted.
    static std::shared_ptr<Texture> PaintedInto(std::string name, int width, int height, PainterInto painter);

    // Draws, into `rgba` as a PainterInto does, at least the parts of the picture that lie in rows
    // firstRow up to endRow (not included): whole parts (a page's whole sprites), so it may write rows
    // beyond those too, always with the same pixels. Called for several row ranges into the same rgba, it
    // never changes what an earlier call wrote.
    using PainterRows = std::function<void(std::uint8_t* rgba, int pitch, int firstRow, int endRow)>;
    // A painted texture that can also be painted a few rows at a time: a software renderer paints into its
    // own copy only the rows a draw reads, leaving the rest clear (and costing no memory) until drawn.
    static std::shared_ptr<Texture> PaintedInRows(std::string name, int width, int height,
                                                  PainterRows painter);

    // Decodes a PNG or JPEG image; null with a warning when the bytes are not an image.
    static std::shared_ptr<Texture> FromImageBytes(std::string name, const std::vector<std::uint8_t>& bytes);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return textureName; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    // Pixel bytes, RGBA, width*height*4; a painted texture is painted now when it holds no copy.
    const std::vector<std::uint8_t>& pixels() const;
    // RGBA of one pixel, 0 when outside.
    std::uint32_t PixelAt(int x, int y) const;
    // Replaces the pixels (same rules as FromPixels); renderers re-upload on their next draw. A painted
    // texture becomes a plain one.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // True for a texture that can paint its pixels again.
    bool IsPainted() const { return static_cast<bool>(painter); }
    // True while the CPU copy of the pixels exists.
    bool HoldsPixels() const { return !data.empty(); }
    // Drops the CPU copy of a painted texture (a renderer keeps its own); plain textures keep theirs.
    // Neither the size nor the version changes.
    void ReleasePixels() const;
    // Marks the texture as shown later by the scene on screen (one mark per holder, taken back when it
    // goes): a renderer keeps its copy of a marked texture when it lets go of long-undrawn ones, so that
    // showing it again paints and uploads nothing. Main thread.
    void HoldAhead() const { ++heldAhead; }
    void LetGoAhead() const { heldAhead = heldAhead > 0 ? heldAhead - 1 : 0; }
    bool HeldAhead() const { return heldAhead > 0; }
    // Times the painter ran, here or on a TexturePainter's thread, for tests.
    int paintCount() const;
    // True while a TexturePainter has this texture queued or is painting it.
    bool PaintingAhead() const;
    // Paints a texture made by PaintedInto that holds no CPU copy into `rgba` (height rows of width*4
    // bytes, `pitch` bytes apart, which it clears first): pixels a TexturePainter finished are copied,
    // else its painter draws there. Makes no CPU copy. False, with nothing written, for any other texture.
    bool PaintInto(std::uint8_t* rgba, int pitch) const;
    // True for a texture made by PaintedInRows that holds no CPU copy.
    bool PaintsByRows() const { return static_cast<bool>(painterRows) && data.empty(); }
    // Paints rows firstRow..endRow of such a texture into `rgba` (which holds what earlier calls painted,
    // clear elsewhere); when a TexturePainter had finished the whole picture, copies all of it instead and
    // sets `whole`. Makes no CPU copy. False, with nothing written, for any other texture.
    bool PaintRowsInto(std::uint8_t* rgba, int pitch, int firstRow, int endRow, bool& whole) const;

    // Unique per process, never reused.
    std::uint64_t id() const { return textureId; }
    // Bumped by every SetPixels.
    std::uint32_t version() const { return pixelVersion; }

    // Stored flags; SDL's renderer cannot honour them.
    bool mipmaps = false;
    bool wrapRepeat = false;
    // Linear filtering when true, nearest otherwise.
    bool smooth = true;
    // Every pixel has alpha 255 (a video picture): a software target may copy it shown untinted at its
    // own size instead of blending it, with the same pixels.
    bool opaque = false;

    // The hand-over between a TexturePainter's thread and the texture, guarded by its mutex.
    struct PaintAhead {
        enum class State {
            None,
            Queued,
            Painting,
            Ready
        };
        std::mutex lock;
        std::condition_variable done;
        State state = State::None;
        // Finished pixels waiting to be taken (Ready).
        std::vector<std::uint8_t> pixels;
        // Paints made on a painter's thread.
        int paints = 0;
    };

private:
    friend class TexturePainter;

    // Holders that mark the texture as shown later (see HoldAhead).
    mutable int heldAhead = 0;

    Texture() = default;
    // Marks a painted texture without pixels queued and gives the slot to fill; null when it is plain,
    // holds pixels or is already queued, being painted or painted.
    std::shared_ptr<PaintAhead> TakeQueueSlot() const;
    // Finished pixels from the painter's thread, waiting for a paint under way; empty when there are none,
    // and then a queued paint is called off (the caller paints now).
    std::vector<std::uint8_t> TakePaintedAhead() const;

    std::string textureName;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The CPU copy; of a painted texture a cache that pixels() fills and ReleasePixels empties.
    mutable std::vector<std::uint8_t> data;
    Painter painter;
    // Set for textures made by PaintedInto (`painter` then wraps it).
    PainterInto painterInto;
    // Set for textures made by PaintedInRows (`painterInto` then wraps it).
    PainterRows painterRows;
    mutable int paints = 0;
    // Set for painted textures only.
    std::shared_ptr<PaintAhead> ahead;
    std::uint64_t textureId = 0;
    std::uint32_t pixelVersion = 0;
};

} // namespace engine
