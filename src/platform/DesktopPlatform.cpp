#include "platform/DesktopPlatform.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiService.h"
#include "platform/AnalyticsSink.h"
#include "platform/Device.h"
#include "platform/GameService.h"
#include "platform/GameServiceLocal.h"
#include "platform/LocalBackend.h"
#include "platform/LocalSocialNetwork.h"
#include "platform/PlatformService.h"
#include "platform/Preferences.h"
#include "platform/PushMessaging.h"
#include "platform/Settings.h"
#include "platform/SocialNetworkService.h"
#include "platform/SqlitePreferences.h"
#include "platform/Storage.h"
#include "platform/UrlOpener.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/cloud_save/CloudSaveLocal.h"
#include "platform/cloud_save/CloudSaveService.h"
#include "platform/http/Http.h"
#include "platform/video/VideoFilePlayer.h"

namespace platform {

bool InstallDesktopPlatform(const DesktopPlatformConfig& config)
{
    DeviceOverrides overrides;
    std::string dataDir;
    for (const auto& [flag, value] : config.deviceFlags) {
        if (!overrides.ApplyFlag(flag, value)) {
            return false;
        }
        if (flag == "--data-dir") {
            dataDir = overrides.dataDir.value_or(value);
        }
    }
    Device::Install(std::make_unique<Device>(overrides));
    Storage::Install(std::make_unique<Storage>(Storage::LocationsFromEnvironment(dataDir)));
    std::filesystem::path settingsFile =
        config.settingsFile.empty() ? Settings::DefaultFile() : std::filesystem::path(config.settingsFile);
    Settings::Install(std::make_unique<Settings>(Settings::Load(settingsFile)));
    if (auto folder = Storage::Get().DataFolder()) {
        Preferences::Install(std::make_unique<SqlitePreferences>(SqlitePreferences::DefaultFile(*folder)));
        CloudSave::Install(CloudSaveLocal::Open(folder->string()));
        GameService::Install(GameServiceLocal::Open(folder->string()));
        AnalyticsSink::Install(std::make_unique<AnalyticsSink>((*folder / "analytics.jsonl").string()));
        SocialNetwork::Install(LocalSocialNetwork::InFolder(*folder));
        LocalBackend::Install(LocalBackend::Open(
            folder->string(),
            Settings::Get().OptionalText(LocalBackend::BackendStoreSetting,
                                         "the backend keeps its store in the data folder")));
        PushMessaging::Install(PushMessaging::InFolder(folder->string()));
    } else {
        SocialNetwork::Install(std::make_unique<LocalSocialNetwork>());
        engine::Log::Error("No data folder: saved data lasts for this run only");
    }
    UrlOpener::Install(std::make_unique<UrlOpener>(config.headless));
    if (config.headless) {
        // A headless run is a function of its seed, input and the answers it gets: every web answer
        // reaches the game a fixed number of frames after its request, however fast the host replies.
        Http::Get().SetFixedDelivery(HeadlessReplyFrames);
    }
    // In a window frames follow the wall clock: videos decode ahead on a thread and drop late pictures.
    // Headless, each frame shows the picture of its game time.
    VideoFilePlayer::SetDefaultPacing(config.headless ? VideoPacing::GameFrames : VideoPacing::RealTime);
    // The game service finishes its sign-ins, unlocks and score posts in the platform pump.
    engine::Engine::Current().Service<PlatformService>().AddPump([] { GameService::Get().Pump(); });
    // The backend delivers its results, listener snapshots and remote values in the platform pump.
    engine::Engine::Current().Service<PlatformService>().AddPump([] { LocalBackend::Get().Pump(); });
    // Push messages and token answers reach the game in arrival order, after the backend's results.
    engine::Engine::Current().Service<PlatformService>().AddPump([] { PushMessaging::Get().Pump(); });
    AdMediation::Install(std::make_unique<LocalAdMediation>(config.adsMode));
    engine::Engine::Current().Service<CloudSaveService>();
    engine::Engine::Current().Service<SocialNetworkService>();
    // Canvas edges follow the device's safe area, read every frame.
    engine::Engine::Current().Service<engine::UiService>().SetSafeAreaSource([] {
        PixelRect r = Device::Get().SafeArea();
        return engine::Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                            static_cast<float>(r.height)};
    });
    return true;
}

void ShutdownDesktopPlatform()
{
    Preferences::Get().Flush();
    Preferences::Install(nullptr);
    CloudSave::Install(nullptr);
    GameService::Install(nullptr);
    AnalyticsSink::Install(nullptr);
    UrlOpener::Install(nullptr);
    AdMediation::Install(nullptr);
    SocialNetwork::Install(nullptr);
    PushMessaging::Install(nullptr);
    LocalBackend::Install(nullptr);
    Http::Install(nullptr);
}

} // namespace platform
