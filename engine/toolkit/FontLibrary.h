#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/scene/EngineService.h"

namespace engine {

class BitmapFont;

// Bitmap fonts by name, built once from the Debian DejaVu faces: "DejaVuSans" (the default) and
// "DejaVuSans-Bold", at 32 font pixels. An unknown name gives the default font and one warning.
class FontLibrary : public EngineService {
public:
    static constexpr const char* DefaultFont = "DejaVuSans";

    std::shared_ptr<BitmapFont> Font(const std::string& name = DefaultFont);

private:
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    std::set<std::string> reported;
};

} // namespace engine
