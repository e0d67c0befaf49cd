#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One fart group of the airstrike screen: its id (also the text key of its name and the key of its
// star cost) and the names of its fart sounds (each one a sound of the sound service).
struct AirstrikeGroup {
    std::string GroupID;
    std::vector<std::string> Clips;
};

// The airstrike screen's fart groups, a data asset of the app's resources ("AirstrikeData"):
//   {"Data": [{"GroupID": "fartgroup-classic", "Clips": ["airstrike-classic-1", ...]}, ...]}
// Lookups take the first group with the id, so a repeated id never hides the first one.
class AirstrikeData {
public:
    std::vector<AirstrikeGroup> Data;

    // Reads the asset from the resources; none (logged) when it is absent or malformed.
    static std::optional<AirstrikeData> Load();
    // Reads the asset's JSON text; none when it is malformed or holds no "Data" list. Groups without a
    // text id and clip names that are not texts are left out (logged).
    static std::optional<AirstrikeData> FromJson(std::string_view text);

    // The name of a clip of the first group with the id, chosen uniformly at random (the engine's random
    // source); none when no group has the id or it has no clips.
    std::optional<std::string> GetRandomClip(const std::string& groupId) const;
    // The clip names of the first group with the id; nullptr when no group has it.
    const std::vector<std::string>* FindClips(const std::string& groupId) const;

    // Resource path of the asset.
    static constexpr const char* ResourcePath = "AirstrikeData";
};
