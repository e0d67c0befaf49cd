#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/scene/EngineService.h"

namespace engine {

class BitmapFont;
struct BitmapFontRaster;

// Bitmap fonts by name, built once from the Debian DejaVu faces: "DejaVuSans" (the default) and
// "DejaVuSans-Bold", at 32 font pixels. An unknown name gives the default font and one warning.
class FontLibrary : public EngineService {
public:
    static constexpr const char* DefaultFont = "DejaVuSans";

    // The font of that name, built at its first use (from glyphs drawn ahead when DrawAhead was asked).
    std::shared_ptr<BitmapFont> Font(const std::string& name = DefaultFont);
    // Starts drawing a font's glyphs on a thread of its own, for a scene that is about to be built with
    // it: its first Font() then only makes the textures, or waits for the rest of the drawing. The font
    // is the same either way. Nothing for a font already built or being drawn, or an unknown name.
    void DrawAhead(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    std::set<std::string> reported;
    // Glyphs being drawn ahead, by font name; null when the face could not be opened there.
    std::map<std::string, std::future<std::shared_ptr<const BitmapFontRaster>>> drawing;
};

} // namespace engine
