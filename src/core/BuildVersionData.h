#pragma once

#include <optional>
#include <string>
#include <string_view>

// The build's version texts, a data asset of the app's resources ("BuildVersionData").
struct BuildVersionData {
    std::string Version;
    std::string Build;

    // Reads the asset from the resources; none (logged) when it is absent or malformed.
    static std::optional<BuildVersionData> Load();
    // Reads the asset's JSON text; absent or non-text members read as empty texts. None when malformed.
    static std::optional<BuildVersionData> FromJson(std::string_view text);
};
