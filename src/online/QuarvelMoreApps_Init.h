#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "online/QuarvelMoreApps_Settings.h"

namespace engine {
class Texture;
}

// The more-apps panel's loader and entry point, on the persistent object "Quarvel More Apps": before the
// first scene it preloads the panel's content from our content host (the string table, the link
// manifest with our social and store pages, the app manifest and one picture per listed app), one
// request at a time; it opens the panel for the screen's orientation and reports its close. Without a
// content host or offline the panel keeps the default strings and the page addresses of the deployment
// settings, and stays loading.
class QuarvelMoreApps_Init : public engine::Component {
public:
    using CloseCallback = std::function<void()>;

    // The deployment setting of the content host (https only); its "/localization/..." folder holds the
    // manifests and the string tables.
    static constexpr const char* ContentHostSetting = "more_apps_content_host";
    static constexpr const char* SettingsResource = "QuarvelMoreApps/QuarvelMoreAppsSettings.json";
    static constexpr const char* DefaultStringsResource = "QuarvelMoreApps/default_strings.json";
    static constexpr const char* LandscapeTemplateName = "QuarvelMoreApps_Landscape";
    static constexpr const char* PortraitTemplateName = "QuarvelMoreApps_Portrait";
    // Largest text reply taken in (string table, manifests).
    static constexpr std::size_t MaxTextBytes = 1u << 20;

    void Awake() override;
    void OnDestroy() override;

    // The loader; creates the persistent object with the loader on it when there is none.
    static QuarvelMoreApps_Init& instance();
    // Drops the loader and its object (test harness).
    static void ResetInstance();
    // The start-up hook before the first scene: Setup on instance.
    static void Load();

    // Loads the settings, the templates and the default strings, then (re)starts Preload.
    void Setup();
    // Downloads the content; see the class comment. Use RestartPreload to run it.
    engine::Routine Preload();
    // Stops the loader's routines and starts Preload anew.
    void RestartPreload();
    // True while a preload runs.
    bool IsPreloading() const { return preloadRunning; }
    // The preload of that start ended (or was dropped).
    void PreloadEnded(int generation);
    // Opens the panel: the landscape one when the screen is wider than tall, else the portrait one.
    engine::GameObject* Open();
    // Raises OnCloseCallback; the panel calls it when it closes.
    void Close();
    // Removes every close handler.
    static void CleanAllCallbacks();

    // The cache breaker of a moment: "?" and the local date and time as digits.
    static std::string CacheBreaker();
    // The content as read from a reply: the string table and the link manifest are JSON objects, the app
    // manifest a JSON list; none for any other text.
    static std::optional<engine::JsonValue> ReadStringTable(std::string_view text);
    static std::optional<engine::JsonValue> ReadLinkManifest(std::string_view text);
    static std::optional<engine::JsonValue> ReadManifest(std::string_view text);
    // The text under `key` of a JSON object; the empty text when it is missing or no text.
    static std::string Field(const engine::JsonValue& object, const std::string& key);

    QuarvelMoreApps_Settings Settings;
    std::string LandscapeTemplate;
    std::string PortraitTemplate;
    bool isContentPreloaded = false;
    std::optional<engine::JsonValue> manifest;
    std::map<std::string, std::shared_ptr<engine::Texture>> ImageDownloads;
    std::string manifestURL;
    std::string linkmanifestURL;
    std::string stringFolderURL;
    engine::JsonValue strings = engine::JsonValue::object();
    std::string facebookURL;
    std::string twitterURL;
    std::string instagramURL;
    std::string websiteURL;
    std::string allappsURL;
    std::string allappsURLios;
    std::string allappsURLandroid;
    std::string subscribeURL;

    static std::vector<CloseCallback> OnCloseCallback;

private:
    // The fields of a parsed link manifest that are texts replace the page addresses.
    void TakeLinkManifest(const engine::JsonValue& links);

    bool preloadRunning = false;
    int preloadGeneration = 0;
    static engine::Handle<QuarvelMoreApps_Init> current;
};
