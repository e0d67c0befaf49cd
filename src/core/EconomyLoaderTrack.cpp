/*
 * Reports tracked events to the analytics services and the backend, and hands out the JSON blocks
 * that configure groups, the featured list and store pages. TrackEvent filters names and passes
 * the accepted ones to FBLogAdd and OnlineLink; the pause and quit handlers also submit the cached
 * events. The block getters fill static optionals on demand, and where a local block exists too, a
 * qualifying remote one wins over it. That state lasts until ResetDataBlocks clears it.
 */
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/OnlineLink.h"
#include "core/SaveManager.h"
#include "engine/scene/Resources.h"
#include "platform/Device.h"

const std::vector<std::string> EconomyLoader::alwaysTrackedEvents{"installApp", "runApp"};
std::optional<engine::JsonValue> EconomyLoader::FartGroupJSON_Local;
std::optional<engine::JsonValue> EconomyLoader::FeaturedListJSON_Local;
std::optional<engine::JsonValue> EconomyLoader::FartGroupJSON_RemoteConfig;
std::optional<engine::JsonValue> EconomyLoader::FeaturedListJSON_RemoteConfig;
std::optional<engine::JsonValue> EconomyLoader::StoreOrderPagesJSON_RemoteConfig;
// When set, this function is asked for remote blocks instead of OnlineLink::RemoteJSON.
std::function<std::optional<engine::JsonValue>(const std::string& key)> EconomyLoader::getRemoteJSON;

namespace {

// The app's own blocks are read once per app run.
bool localBlocksParsed = false;

void ParseLocalBlocks()
{
    if (localBlocksParsed) {
        return;
    }
    // Set before loading, so a resource that is absent is not looked up again on every getter
    // call; its optional just stays empty.
    localBlocksParsed = true;
    if (auto text = engine::Resources::LoadText("fartgroups")) {
        EconomyLoader::FartGroupJSON_Local = engine::ParseJson(*text);
    }
    if (auto text = engine::Resources::LoadText("featuredlist")) {
        EconomyLoader::FeaturedListJSON_Local = engine::ParseJson(*text);
    }
}

// Holds the remote block of `key` once one that qualifies is found; until then asks again each time.
void FindRemoteBlock(std::optional<engine::JsonValue>& held, const std::string& key,
                     bool (*qualifies)(const engine::JsonReader&))
{
    // The first qualifying block is kept, so later changes on the remote side are not picked up
    // until ResetDataBlocks.
    if (held) {
        return;
    }
    std::optional<engine::JsonValue> block =
        EconomyLoader::getRemoteJSON ? EconomyLoader::getRemoteJSON(key) : OnlineLink::RemoteJSON(key);
    // A rejected block leaves `held` empty, which lets the caller fall back and the next call ask
    // again.
    if (block && qualifies(engine::JsonReader(*block))) {
        held = std::move(block);
    }
}

// Rejects an empty remote block, which would otherwise hide the local groups.
bool HasMembers(const engine::JsonReader& block)
{
    return block.Size() > 0;
}

// Checks only that the key is present; "data" itself may still be empty.
bool HasData(const engine::JsonReader& block)
{
    return block.Has("data");
}

bool OnList(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The four parameters of a "track" event, in their fixed order.
AnalyticsEvents::Parameters TrackParameters(const std::string& functionCalled, bool logEconomyVersion)
{
    AnalyticsEvents::Parameters parameters{{"random_id", SaveManager::randomID},
                                            {"device_id", platform::Device::Get().UniqueId()}};
    // The last two parameters are optional: with logEconomyVersion false and an empty
    // functionCalled, only the two ids are sent.
    if (logEconomyVersion) {
        parameters.emplace_back("economy_version", EconomyLoader::subEconomyGroup);
    }
    if (!functionCalled.empty()) {
        parameters.emplace_back("function_called", functionCalled);
    }
    return parameters;
}

} // namespace

void EconomyLoader::OnApplicationPause(bool paused)
{
    if (paused) {
        // Tracked before the submit, so that pauseApp is already logged when the cached events go
        // out.
        TrackEvent("pauseApp");
        SubmitCachedEvents();
    } else {
        TrackEvent("resumeApp");
    }
}

void EconomyLoader::OnApplicationQuit()
{
    TrackEvent("exitApp");
    SubmitCachedEvents();
}

void EconomyLoader::TrackEvent(const std::string& eventName)
{
    // A name on either list is enough, so "runApp" passes even when trackedEvents is empty.
    if (!OnList(trackedEvents, eventName) && !OnList(alwaysTrackedEvents, eventName)) {
        return;
    }
    // The analytics event is itself called "track" and the tracked name travels as a parameter:
    // TrackEvent("runApp") gives function_called = "runApp".
    FBLogAdd("track", eventName, true);
    // The backend gets the parameters as they are: a tracked name keeps its hyphens, blanks and dots.
    OnlineLink::LogAdd("track", subEconomyGroup, eventName, true);
}

void EconomyLoader::FBLogAdd(const std::string& eventName, const std::string& functionCalled,
                             bool logEconomyVersion)
{
    AnalyticsEvents::Parameters parameters = TrackParameters(functionCalled, logEconomyVersion);
    AnalyticsEvents::LogEventFacebook(eventName, parameters, false);
    AnalyticsEvents::LogEventDDNA(eventName, parameters);
}

engine::JsonValue EconomyLoader::GetFartGroups()
{
    ParseLocalBlocks();
    FindRemoteBlock(FartGroupJSON_RemoteConfig, "fart_groups", &HasMembers);
    if (FartGroupJSON_RemoteConfig) {
        return *FartGroupJSON_RemoteConfig;
    }
    // With neither a remote nor a local block the caller gets an empty object, not null.
    return FartGroupJSON_Local.value_or(engine::JsonValue::object());
}

std::optional<engine::JsonValue> EconomyLoader::GetFeaturedList()
{
    ParseLocalBlocks();
    FindRemoteBlock(FeaturedListJSON_RemoteConfig, "featured_list", &HasData);
    const std::optional<engine::JsonValue>& source =
        FeaturedListJSON_RemoteConfig ? FeaturedListJSON_RemoteConfig : FeaturedListJSON_Local;
    // The remote block was checked for "data" before it was held, but the local one was stored
    // unchecked, so this test is what protects the at() call below.
    if (!source || !engine::JsonReader(*source).Has("data")) {
        return std::nullopt;
    }
    return source->at("data");
}

std::optional<std::vector<std::string>> EconomyLoader::GetStoreOrderPages()
{
    // There is no local fallback here: the result is nullopt until a qualifying remote block
    // arrives.
    FindRemoteBlock(StoreOrderPagesJSON_RemoteConfig, "store_order_pages", &HasData);
    if (!StoreOrderPagesJSON_RemoteConfig) {
        return std::nullopt;
    }
    engine::JsonReader data = engine::JsonReader(*StoreOrderPagesJSON_RemoteConfig)["data"];
    std::vector<std::string> pages;
    // "data" may be an array or an object. For an object the keys are dropped, so {"a": "x", "b":
    // "y"} yields the pages "x" and "y".
    if (data.IsArray()) {
        for (const engine::JsonReader& element : data.Elements()) {
            pages.push_back(element.AsText());
        }
    } else {
        for (const auto& [name, value] : data.Members()) {
            pages.push_back(value.AsText());
        }
    }
    return pages;
}

int EconomyLoader::GetCurrentBeanStars()
{
    int tier = SaveManager::bean.Value();
    // With three tiers, bean values 0 to 2 pick from the table, while -1 or 3 falls back to
    // WobzelBeanStars.
    if (tier >= 0 && tier < static_cast<int>(WobzelBeanStarTiers.size())) {
        return WobzelBeanStarTiers[static_cast<std::size_t>(tier)];
    }
    return WobzelBeanStars;
}

// Makes the next getter call read and ask for everything afresh. It also drops getRemoteJSON, so a
// custom source has to be set after this call, not before it.
void EconomyLoader::ResetDataBlocks()
{
    localBlocksParsed = false;
    FartGroupJSON_Local.reset();
    FeaturedListJSON_Local.reset();
    FartGroupJSON_RemoteConfig.reset();
    FeaturedListJSON_RemoteConfig.reset();
    StoreOrderPagesJSON_RemoteConfig.reset();
    getRemoteJSON = nullptr;
}
