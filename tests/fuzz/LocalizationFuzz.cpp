// The localisation settings and a string table, read from a resource folder, and texts looked up by
// key path.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/scene/Resources.h"
#include "presentation/QuarvelLocalization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    engine::Resources::SetRoots({fuzz::Scratch().Path().string()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The string table, the settings and a key path.
    std::vector<std::string> parts = fuzz::Parts(data, size, 3);
    fuzz::Scratch().Clear();
    fuzz::Scratch().Write("Localization Strings/en_strings.json", parts[0]);
    fuzz::Scratch().Write("QuarvelLocalizationSettings.json", parts[1]);
    QuarvelLocalization::ResetForTests();
    (void)QuarvelLocalization::GetSettingsLanguage();
    for (const std::string& path : {parts[2], std::string("title/play"), std::string("")}) {
        (void)QuarvelLocalization::GetLocalizedString(path);
        (void)QuarvelLocalization::GetLocalizedString(path, 1);
        (void)QuarvelLocalization::GetLocalizedJSONNode(path, 0);
    }
    return 0;
}
