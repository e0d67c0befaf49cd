#pragma once

#include <functional>
#include <optional>
#include <string>

// Which frame image a Kivo layer renderer shows: "<item>-0001" for frame 0 of a library item, or the
// override name when one is set and that frame image exists. The world and the canvas sprite share it so
// both follow overrides by the same rule, whatever holds their images.
class KivoFrameChoice {
public:
    // The image name for frame `frameIndex` of `libraryItemName`; none while an override is set and the
    // same frame as last time is asked for. `exists` tells whether an image of a name is available.
    std::optional<std::string> Pick(const std::string& libraryItemName, int frameIndex,
                                    const std::function<bool(const std::string&)>& exists);

    // A replacement frame image name; "" for none.
    std::string overrideName;

private:
    std::string prevLibraryItemName;
    int prevFrameIndex = -1;
};
