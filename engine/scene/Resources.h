#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The data the app carries, read by path without extension ("economy", "Sounds/SFX") under the
// resource roots (the repository's resources/ and the generated placeholder folder). Paths are
// exact and case-sensitive; "..", absolute paths and backslashes are refused.
class Resources {
public:
    // Text of a resource ("economy" finds economy.json or economy.txt). nullopt when absent.
    static std::optional<std::string> LoadText(std::string_view path);
    // Raw bytes of a resource; the path may carry its extension ("Hats/cap.png") or not.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // A JSON data asset, as an insertion-ordered document; nullopt when absent or malformed (logged).
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);
    // Absolute file path of a resource, for loaders that need a file (fonts, WAV); nullopt when absent.
    static std::optional<std::string> FilePath(std::string_view path);
    // Base names of the files of a folder with the given extension (".wav"), in sorted order,
    // merged across roots; each name once.
    static std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension);
    // True when the path is safe to look up (no "..", not absolute, no backslash, not empty).
    static bool IsSafePath(std::string_view path);

    // The resource roots, searched in order.
    static const std::vector<std::string>& Roots();
    static void SetRoots(std::vector<std::string> roots);
    // The default roots of this build.
    static std::vector<std::string> DefaultRoots();
};

} // namespace engine
