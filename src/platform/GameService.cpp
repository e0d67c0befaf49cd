/*
 * Turns game names into platform ids through the settings, and keeps the one installed service in
 * a function-local static that Get() fills with an in-memory one when it is empty.
 */
#include "platform/GameService.h"

#include "platform/GameServiceLocal.h"
#include "platform/Settings.h"

namespace platform {

namespace {

std::unique_ptr<GameService>& Installed()
{
    static std::unique_ptr<GameService> service;
    return service;
}

} // namespace

std::string GameService::AchievementId(const std::string& gameId)
{
    std::string platformId = Settings::Get().Get(AchievementSettingPrefix + gameId);
    return platformId.empty() ? gameId : platformId;
}

std::string GameService::LeaderboardId(Leaderboard board)
{
    const char* setting = board == Leaderboard::Hill1 ? "leaderboard_hill1" : "leaderboard_hill2";
    std::string platformId = Settings::Get().Get(setting);
    return platformId.empty() ? setting : platformId;
}

GameService& GameService::Get()
{
    std::unique_ptr<GameService>& service = Installed();
    if (!service) {
        service = std::make_unique<GameServiceLocal>("");
    }
    return *service;
}

std::unique_ptr<GameService> GameService::Install(std::unique_ptr<GameService> service)
{
    // Moving out leaves the slot empty, so after a nullptr install the next Get() builds a new
    // default. References from earlier Get() calls live only as long as the returned service.
    std::unique_ptr<GameService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

} // namespace platform
