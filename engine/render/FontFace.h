#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One rasterised glyph or string: RGBA pixels (white with alpha coverage unless coloured), row 0 at the top.
struct GlyphImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Metrics of one glyph in pixels, y up from the baseline.
struct GlyphMetrics {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
};

// How an open face reads its file: as glyphs are asked for (little memory while it stays open), or all
// at once into memory when it opens (no file seeks per glyph, for drawing many glyphs in one go).
enum class FaceReading {
    Streamed,
    Whole
};

// A TrueType face at one pixel size, opened through SDL2_ttf, used to build glyph atlases and labels.
class FontFace {
public:
    // The face every bitmap font and label uses unless told otherwise (from fonts-dejavu-core).
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Opens a face; null with an error line when the file or SDL2_ttf fails.
    static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize,
                                          FaceReading reading = FaceReading::Streamed);
    // The same without logging: null with the cause in `error`. Safe on any thread.
    static std::unique_ptr<FontFace> TryOpen(const std::string& path, int pixelSize, FaceReading reading,
                                             std::string& error);
    // Frees what the font library kept for the calling thread (its last error text): called last on a
    // thread of our own that opened or drew faces, which the library does not know to clean up after.
    static void EndThread();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return size; }
    // Distance from the baseline to the top of the tallest glyph, pixels.
    int Ascent() const;
    // Distance from the baseline down to the lowest glyph, pixels (positive).
    int Descent() const;
    // Recommended distance between baselines, pixels.
    int LineSkip() const;
    // True when the face has a glyph for the code point.
    bool HasGlyph(char32_t codepoint) const;
    // Metrics of a glyph; false when the face lacks it.
    bool Metrics(char32_t codepoint, GlyphMetrics& out) const;
    // The glyph drawn in white on a transparent cell of Ascent()+Descent() rows, its left edge at the pen.
    GlyphImage RenderGlyph(char32_t codepoint) const;
    // A whole UTF-8 string in one colour (0xRRGGBBAA), tightly cropped to the line box.
    GlyphImage RenderText(const std::string& utf8, std::uint32_t rgba) const;

private:
    FontFace() = default;

    TTF_Font* font = nullptr;
    int size = 0;
    // The whole file when read at once; the face reads from it until closed.
    std::vector<std::uint8_t> fileBytes;
};

} // namespace engine
