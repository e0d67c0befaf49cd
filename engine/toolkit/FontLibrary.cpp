/*
 * Hands out shared bitmap fonts by name and can have their glyphs drawn early on another thread.
 * DrawAhead leaves a future in a map; the first Font call for that name takes it, waits if needed
 * and makes the textures on its own thread. Without a usable result Font builds the whole font
 * itself, and later calls get the cached one.
 */
#include "engine/toolkit/FontLibrary.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/toolkit/BitmapFont.h"

namespace engine {

namespace {

constexpr int FontPixels = 32;

const char* FaceFile(const std::string& name)
{
    if (name == "DejaVuSans") {
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
    if (name == "DejaVuSans-Bold") {
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
    return nullptr;
}

} // namespace

std::shared_ptr<BitmapFont> FontLibrary::Font(const std::string& name)
{
    auto found = fonts.find(name);
    if (found != fonts.end()) {
        return found->second;
    }
    const char* file = FaceFile(name);
    if (file == nullptr) {
        if (reported.insert(name).second) {
            Log::Warning("FontLibrary: no font '" + name + "', using " + DefaultFont);
        }
        // This recursion ends because FaceFile knows the default name. The result is cached under
        // the unknown name too, so the next lookup finds it at once.
        auto font = Font(DefaultFont);
        fonts[name] = font;
        return font;
    }
    std::shared_ptr<BitmapFont> font;
    if (auto ahead = drawing.find(name); ahead != drawing.end()) {
        // Taken off the list first: should the drawing have thrown, the next use builds the font here.
        std::future<std::shared_ptr<const BitmapFontRaster>> ready = std::move(ahead->second);
        drawing.erase(ahead);
        std::shared_ptr<const BitmapFontRaster> raster = ready.get();
        if (raster) {
            font = BitmapFont::FromRaster(name, *raster);
        }
    }
    if (!font) {
        font = BitmapFont::Build(name, file, FontPixels);
    }
    fonts[name] = font;
    return font;
}

void FontLibrary::DrawAhead(const std::string& name)
{
    const char* file = FaceFile(name);
    if (file == nullptr || fonts.count(name) > 0 || drawing.count(name) > 0) {
        return;
    }
    try {
        // The thread works on its own copy of the path and returns its raster through the future,
        // so it never touches the library's maps.
        drawing[name] = std::async(std::launch::async, [path = std::string(file)] {
            std::shared_ptr<const BitmapFontRaster> raster;
            try {
                raster = BitmapFont::Rasterise(path, FontPixels);
            } catch (...) {
                // EndThread has to run on this thread whether drawing succeeds or throws; the
                // rethrown exception then surfaces from get() in Font.
                FontFace::EndThread();
                throw;
            }
            FontFace::EndThread();
            return raster;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the font is drawn when first used, as without asking ahead.
        drawing.erase(name);
    }
}

} // namespace engine
