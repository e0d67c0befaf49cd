#include "engine/toolkit/FontLibrary.h"

#include "engine/base/Log.h"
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
        auto font = Font(DefaultFont);
        fonts[name] = font;
        return font;
    }
    auto font = BitmapFont::Build(name, file, FontPixels);
    fonts[name] = font;
    return font;
}

} // namespace engine
