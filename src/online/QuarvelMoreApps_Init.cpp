/*
 * Loads the panel's local defaults, then replaces them with downloaded content, and opens and
 * closes the panel. Setup fills settings, strings and page addresses from resources and the
 * deployment settings before it starts Preload, a routine that fetches the string table, link
 * manifest, app manifest and pictures in that order. A failed string table or link manifest leaves
 * the earlier values and the run goes on; a failed app manifest ends it. One static handle names
 * the loader in use. A counter, raised at each restart, ties the running flag to the newest
 * preload.
 */
#include "online/QuarvelMoreApps_Init.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "online/ServerTime.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/http/Http.h"
#include "presentation/QuarvelLocalization.h"

engine::Handle<QuarvelMoreApps_Init> QuarvelMoreApps_Init::current;
std::vector<QuarvelMoreApps_Init::CloseCallback> QuarvelMoreApps_Init::OnCloseCallback;

namespace {

constexpr const char* ObjectName = "Quarvel More Apps";
constexpr const char* Feature = "More apps";

// The page fields of the link manifest and the deployment settings that hold them until it loads.
struct PageField {
    const char* key;
    const char* setting;
    std::string QuarvelMoreApps_Init::*field;
};
// Setup reads the setting column and TakeLinkManifest the key column, so a new page needs only a
// field and one row here to get both.
const PageField pageFields[] = {
    {"facebookURL", "more_apps_facebook_url", &QuarvelMoreApps_Init::facebookURL},
    {"twitterURL", "more_apps_twitter_url", &QuarvelMoreApps_Init::twitterURL},
    {"instagramURL", "more_apps_instagram_url", &QuarvelMoreApps_Init::instagramURL},
    {"websiteURL", "more_apps_website_url", &QuarvelMoreApps_Init::websiteURL},
    {"allappsURL", "more_apps_allapps_url", &QuarvelMoreApps_Init::allappsURL},
    {"allappsURLios", "more_apps_allapps_ios_url", &QuarvelMoreApps_Init::allappsURLios},
    {"allappsURLandroid", "more_apps_allapps_android_url", &QuarvelMoreApps_Init::allappsURLandroid},
    {"subscribeURL", "more_apps_subscribe_url", &QuarvelMoreApps_Init::subscribeURL},
};

// A GET of the address; an empty address (no content host) gives a handle that reads as a connection
// error without a request.
platform::HttpRequest Download(const std::string& url, bool picture)
{
    if (url.empty()) {
        return {};
    }
    platform::HttpRequestData data = platform::HttpRequestData::Get(url);
    data.decodeImage = picture;
    data.kind = picture ? platform::HttpRequestKind::Picture : platform::HttpRequestKind::Query;
    if (!picture) {
        data.maxBodyBytes = QuarvelMoreApps_Init::MaxTextBytes;
    }
    return platform::Http::Get().Send(std::move(data));
}

// Only connection and protocol errors count as failures; any other answer is read.
bool Failed(const platform::HttpRequest& request)
{
    platform::HttpResultKind kind = request.Kind();
    return kind == platform::HttpResultKind::ConnectionError ||
           kind == platform::HttpResultKind::ProtocolError;
}

// Clears the running flag when the preload that set it ends or is dropped, unless a newer one runs or the
// loader is gone (a stopped routine's frame may outlive it).
struct PreloadEnd {
    engine::Handle<QuarvelMoreApps_Init> loader;
    int mine;
    ~PreloadEnd()
    {
        if (QuarvelMoreApps_Init* alive = loader.Get()) {
            alive->PreloadEnded(mine);
        }
    }
};

} // namespace

void QuarvelMoreApps_Init::Awake()
{
    current = this;
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
}

void QuarvelMoreApps_Init::OnDestroy()
{
    // A loader that another has replaced as current must not clear the newer one's handle.
    if (current.Get() == this) {
        current = nullptr;
    }
}

QuarvelMoreApps_Init& QuarvelMoreApps_Init::instance()
{
    if (QuarvelMoreApps_Init* existing = current.Get()) {
        return *existing;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* object = eng.CreateObject(ObjectName);
    eng.DontDestroyOnLoad(object);
    QuarvelMoreApps_Init* created = object->AddComponent<QuarvelMoreApps_Init>();
    current = created;
    return *created;
}

void QuarvelMoreApps_Init::ResetInstance()
{
    if (QuarvelMoreApps_Init* existing = current.Get()) {
        if (engine::GameObject* object = existing->gameObject(); object && engine::Engine::HasCurrent()) {
            engine::Engine::Current().DestroyImmediate(object);
        }
    }
    // Needed even after the destruction above: without a running engine the object is not
    // destroyed, yet the loader must still be forgotten.
    current = nullptr;
    OnCloseCallback.clear();
}

void QuarvelMoreApps_Init::Load()
{
    instance().Setup();
}

void QuarvelMoreApps_Init::Setup()
{
    std::optional<engine::JsonValue> settings = engine::Resources::LoadJson(SettingsResource);
    if (!settings) {
        engine::Log::Warning("More apps: the settings resource is missing or unreadable; defaults apply");
    }
    Settings = QuarvelMoreApps_Settings::FromJson(settings.value_or(engine::JsonValue::object()));
    LandscapeTemplate = LandscapeTemplateName;
    PortraitTemplate = PortraitTemplateName;

    std::optional<engine::JsonValue> defaults = engine::Resources::LoadJson(DefaultStringsResource);
    if (defaults && defaults->is_object()) {
        strings = std::move(*defaults);
    } else {
        engine::Log::Warning("More apps: the default strings are missing or unreadable");
        strings = engine::JsonValue::object();
    }

    platform::Settings& deployment = platform::Settings::Get();
    for (const PageField& page : pageFields) {
        // On a repeated Setup this also undoes the addresses taken from a link manifest.
        this->*page.field = deployment.Get(page.setting);
    }
    std::string host = deployment.RequireHost(ContentHostSetting, Feature);
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    // An empty host must leave these three empty, because an empty address is what makes Preload
    // send nothing.
    manifestURL = host.empty() ? "" : host + "/localization/Manifest.json";
    linkmanifestURL = host.empty() ? "" : host + "/localization/LinkManifest.json";
    stringFolderURL = host.empty() ? "" : host + "/localization/strings";
    RestartPreload();
}

// The order matters. Old routines stop first, the flag and the number are set next, and Preload
// starts last because it copies the number when it begins. If the frame of preload 3 is dropped
// only after 4 has started, PreloadEnded(3) finds 4 and leaves the flag up.
void QuarvelMoreApps_Init::RestartPreload()
{
    StopAllRoutines();
    preloadRunning = true;
    ++preloadGeneration;
    StartRoutine(Preload());
}

void QuarvelMoreApps_Init::PreloadEnded(int generation)
{
    if (generation == preloadGeneration) {
        preloadRunning = false;
    }
}

std::string QuarvelMoreApps_Init::CacheBreaker()
{
    return "?" + ServerTime::TimeQueryValue(engine::WallClock::Get().LocalNow());
}

std::string QuarvelMoreApps_Init::Field(const engine::JsonValue& object, const std::string& key)
{
    // Preload passes list entries in before checking them, so a value that is no object must give
    // the empty text.
    if (!object.is_object()) {
        return {};
    }
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

namespace {

std::optional<engine::JsonValue> ReadKind(std::string_view text, bool list)
{
    std::optional<engine::JsonValue> value = engine::ParseJson(text);
    if (!value || (list ? !value->is_array() : !value->is_object())) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<engine::JsonValue> QuarvelMoreApps_Init::ReadStringTable(std::string_view text)
{
    return ReadKind(text, false);
}

std::optional<engine::JsonValue> QuarvelMoreApps_Init::ReadLinkManifest(std::string_view text)
{
    return ReadKind(text, false);
}

std::optional<engine::JsonValue> QuarvelMoreApps_Init::ReadManifest(std::string_view text)
{
    return ReadKind(text, true);
}

void QuarvelMoreApps_Init::TakeLinkManifest(const engine::JsonValue& links)
{
    for (const PageField& page : pageFields) {
        auto it = links.find(page.key);
        // A missing or non-text field keeps its earlier address; an empty text counts as a text
        // and replaces it.
        if (it != links.end() && it->is_string()) {
            this->*page.field = it->get<std::string>();
        }
    }
}

engine::Routine QuarvelMoreApps_Init::Preload()
{
    // Declared first, so its destructor runs on each co_return, at the normal end and when a
    // suspended frame is destroyed.
    PreloadEnd end{engine::Handle<QuarvelMoreApps_Init>(this), preloadGeneration};
    engine::Log::Info("Content Not Preloaded. Starting Preload...");
    // The pictures are dropped at the start, but the manifest of an earlier run stays until a new
    // one is read, so the two may not match while this flag is false.
    isContentPreloaded = false;
    ImageDownloads.clear();
    const std::string breaker = CacheBreaker();

    {
        // The host check comes before the breaker is added, since an empty address with a breaker
        // would no longer be empty and would be sent.
        std::string url =
            stringFolderURL.empty()
                ? std::string()
                : stringFolderURL + "/" + QuarvelLocalization::GetLanguage(true) + "_strings.json" + breaker;
        platform::HttpRequest request = Download(url, false);
        // The wait refers to `request`, which lives in the routine's frame and so stays valid
        // while the routine is suspended.
        engine::WaitUntil finished{[&request] { return request.IsDone(); }};
        co_await finished;
        if (!Failed(request)) {
            std::optional<engine::JsonValue> table = ReadStringTable(request.Text());
            if (table) {
                strings = std::move(*table);
            } else {
                engine::Log::Warning("More apps: the string table is no JSON object; the previous one stays");
            }
        }
    }
    {
        platform::HttpRequest request =
            Download(linkmanifestURL.empty() ? "" : linkmanifestURL + breaker, false);
        engine::WaitUntil finished{[&request] { return request.IsDone(); }};
        co_await finished;
        if (!Failed(request)) {
            std::optional<engine::JsonValue> links = ReadLinkManifest(request.Text());
            if (links) {
                TakeLinkManifest(*links);
            } else {
                engine::Log::Warning("More apps: the link manifest is no JSON object; the pages stay");
            }
        }
    }
    if (manifestURL.empty()) {
        // No content host: nothing was asked, so nothing failed (the settings said once that More apps is
        // off); the panel keeps its defaults.
        co_return;
    }
    {
        platform::HttpRequest request = Download(manifestURL + breaker, false);
        engine::WaitUntil finished{[&request] { return request.IsDone(); }};
        co_await finished;
        // Unlike the two replies above, this one is required: the run ends with isContentPreloaded
        // still false, though strings and addresses already taken stay.
        if (Failed(request)) {
            engine::Log::Info("Failed Manifest Download. Quitting...");
            co_return;
        }
        std::optional<engine::JsonValue> list = ReadManifest(request.Text());
        if (!list) {
            engine::Log::Warning("More apps: the app manifest is no JSON list");
            engine::Log::Info("Failed Manifest Download. Quitting...");
            co_return;
        }
        manifest = std::move(*list);
    }
    // The manifest stays as read while its pictures arrive; a copy keeps the walk safe from a new preload.
    const engine::JsonValue entries = *manifest;
    for (const engine::JsonValue& entry : entries) {
        const std::string name = Field(entry, "name");
        // The game named in the settings gets no picture, though its entry stays in `manifest`; an
        // entry that is no object is passed over too.
        if (!entry.is_object() || name == Settings.CurrentGameName) {
            continue;
        }
        const std::string image = Field(entry, "image");
        if (!platform::Settings::IsSecureHost(image)) {
            engine::Log::Info("Failed Image Download");
            continue;
        }
        platform::HttpRequest request = Download(image, true);
        engine::WaitUntil finished{[&request] { return request.IsDone(); }};
        co_await finished;
        const platform::HttpResponse& response = request.Response();
        // Stricter than Failed alone: an answer that is no error may still hold no decoded
        // picture, which would give a texture without width.
        if (Failed(request) || response.kind != platform::HttpResultKind::Success ||
            response.image.width <= 0) {
            engine::Log::Info("Failed Image Download");
            continue;
        }
        // Keyed by name: of two entries with the same name the later picture wins, and an entry
        // skipped above has no key, so readers must allow for a missing one.
        ImageDownloads[name] = engine::Texture::FromPixels("MoreApps " + name, response.image.width,
                                                           response.image.height, response.image.pixels);
    }
    engine::Log::Info("Content Preloaded!");
    // Set once the whole list has been walked, even if some or all pictures failed.
    isContentPreloaded = true;
}

engine::GameObject* QuarvelMoreApps_Init::Open()
{
    engine::Engine& eng = engine::Engine::Current();
    platform::Device& device = platform::Device::Get();
    // The casts matter: 2732 / 1536 is about 1.78 and gives landscape, but in whole numbers it
    // would be 1 and give portrait. A square screen, at exactly 1, is portrait.
    const bool landscape =
        static_cast<float>(device.ScreenWidth()) / static_cast<float>(device.ScreenHeight()) > 1.0f;
    const std::string& name = landscape ? LandscapeTemplate : PortraitTemplate;
    // Falls back to the standard name when the field is empty, as it is before Setup has run. The
    // reference keeps the chosen temporary string alive to the end of the method.
    const std::string& templateName =
        name.empty() ? (landscape ? LandscapeTemplateName : PortraitTemplateName) : name;
    if (!eng.HasTemplate(templateName)) {
        engine::Log::Warning("More apps: the panel template " + templateName + " is not registered");
        return nullptr;
    }
    engine::GameObject* panel = eng.Instantiate(templateName, gameObject());
    panel->SetName(landscape ? LandscapeTemplateName : PortraitTemplateName);
    panel->transform()->SetPosition({0, 0, 0});
    return panel;
}

void QuarvelMoreApps_Init::Close()
{
    // A handler may add or clean handlers; the ones present at the close run.
    std::vector<CloseCallback> handlers = OnCloseCallback;
    for (const CloseCallback& handler : handlers) {
        // Calling an empty std::function throws, which would keep the later handlers from running.
        if (handler) {
            handler();
        }
    }
}

void QuarvelMoreApps_Init::CleanAllCallbacks()
{
    OnCloseCallback.clear();
}
