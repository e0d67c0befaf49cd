/*
 * Turns the fart-group JSON into an AirstrikeData and answers lookups on it. Load and FromJson
 * differ in where the document comes from and share FromDocument for the checks. GetRandomClip
 * builds on FindClips, which scans the groups in order.
 */
#include "meta/airstrike/AirstrikeData.h"

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Resources.h"

namespace {

// A missing or non-list "Data" fails the whole document, but an empty list is valid and gives data
// without groups. Bad entries cost just themselves.
std::optional<AirstrikeData> FromDocument(const engine::JsonValue& document)
{
    engine::JsonReader groups = engine::JsonReader(document)["Data"];
    if (!groups.IsArray()) {
        return std::nullopt;
    }
    AirstrikeData data;
    for (const engine::JsonReader& entry : groups.Elements()) {
        if (!entry["GroupID"].IsString()) {
            engine::Log::Warning("AirstrikeData: a group without a text GroupID was left out");
            continue;
        }
        AirstrikeGroup group{entry["GroupID"].AsString(), {}};
        for (const engine::JsonReader& clip : entry["Clips"].Elements()) {
            if (clip.IsString()) {
                group.Clips.push_back(clip.AsString());
            } else {
                engine::Log::Warning("AirstrikeData: a clip of " + group.GroupID + " is not a name");
            }
        }
        // A group whose clips were all rejected is still kept, so FindClips finds it with an empty
        // list.
        data.Data.push_back(std::move(group));
    }
    return data;
}

} // namespace

std::optional<AirstrikeData> AirstrikeData::Load()
{
    std::optional<engine::JsonValue> document = engine::Resources::LoadJson(ResourcePath);
    std::optional<AirstrikeData> data = document ? FromDocument(*document) : std::nullopt;
    if (!data) {
        engine::Log::Error("AirstrikeData could not be read");
    }
    return data;
}

std::optional<AirstrikeData> AirstrikeData::FromJson(std::string_view text)
{
    std::optional<engine::JsonValue> document = engine::ParseJson(text);
    return document ? FromDocument(*document) : std::nullopt;
}

std::optional<std::string> AirstrikeData::GetRandomClip(const std::string& groupId) const
{
    const std::vector<std::string>* clips = FindClips(groupId);
    // The empty check must come before the draw, which needs at least one index to choose from.
    if (clips == nullptr || clips->empty()) {
        return std::nullopt;
    }
    return (*clips)[engine::Random::Source().Choice(clips->size())];
}

const std::vector<std::string>* AirstrikeData::FindClips(const std::string& groupId) const
{
    for (const AirstrikeGroup& group : Data) {
        if (group.GroupID == groupId) {
            // Points into Data, so it holds only until Data is changed or destroyed.
            return &group.Clips;
        }
    }
    return nullptr;
}
