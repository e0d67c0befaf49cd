/*
 * Picks a frame image name and remembers the last item and frame, so that a new override waits for
 * a frame change.
 */
#include "presentation/kivo/KivoFrameChoice.h"

#include "presentation/kivo/KivoUtils.h"

std::optional<std::string> KivoFrameChoice::Pick(const std::string& libraryItemName, int frameIndex,
                                                 const std::function<bool(const std::string&)>& exists)
{
    // With "arm" frame 4 showing, setting "glove" keeps "arm-0005"; frame 5 then gives "glove" if
    // "arm-0006" exists.
    if (!overrideName.empty() && libraryItemName == prevLibraryItemName && frameIndex == prevFrameIndex) {
        return std::nullopt;
    }
    std::string name = KivoUtils::FrameImageName(libraryItemName, frameIndex);
    prevLibraryItemName = libraryItemName;
    prevFrameIndex = frameIndex;
    if (!overrideName.empty() && exists(name)) {
        name = overrideName;
    }
    return name;
}
