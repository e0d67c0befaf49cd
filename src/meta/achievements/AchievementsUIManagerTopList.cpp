#include "meta/achievements/AchievementsUIManager.h"

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "meta/TopListReader.h"
#include "online/ServerTime.h"
#include "platform/Settings.h"
#include "platform/http/Http.h"
#include "presentation/TextBoxLocalizer.h"

namespace {

// The deployment setting with the game web API's base address.
constexpr const char* GameApiHostKey = "game_api_host";
// Start of every log line about a failed download.
constexpr const char* DownloadError = "Error Downloading Leaderboards: ";

engine::TextMesh* RowText(engine::GameObject& row, const char* name)
{
    engine::Transform* node = row.transform()->Find(name);
    return node ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

std::string FailureText(const platform::HttpResponse& response)
{
    if (!response.error.empty()) {
        return response.error;
    }
    return "HTTP status " + std::to_string(response.status);
}

} // namespace

std::optional<platform::HttpRequestData> AchievementsUIManager::TopListDownload(int world)
{
    // A missing host (or one that is not https, plain http only to this machine) was said once; every
    // later visit stays quiet.
    std::string host = platform::Settings::Get().RequireHost(GameApiHostKey, "Top list");
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return platform::HttpRequestData::Get(
        host + "/scores/" + std::to_string(world + 1) + "/?" +
        ServerTime::TimeQueryValue(engine::WallClock::Get().LocalNow()));
}

engine::Routine AchievementsUIManager::SetupLeaderboard()
{
    std::optional<platform::HttpRequestData> download = TopListDownload(currentWorld);
    if (!download) {
        co_return;
    }
    // The request lives in this routine: when the screen goes, the routine and with it the request end.
    platform::HttpRequest request = platform::Http::Get().Send(std::move(*download));
    engine::WaitUntil finished{[&request] { return request.IsDone(); }};
    co_await finished;
    if (ServerTime::WebRequestHasError(request)) {
        engine::Log::Warning(DownloadError + FailureText(request.Response()));
        co_return;
    }
    TopListReading reading = TopListReader::Read(request.Text());
    if (!reading.warning.empty()) {
        engine::Log::Warning("Top list reply: " + reading.warning);
    }
    BuildTopList(reading.rows);
}

void AchievementsUIManager::BuildTopList(const std::vector<TopListEntry>& rows)
{
    engine::ScrollableArea* area = LeaderboardScrollArea.Get();
    engine::GameObject* content = area ? area->contentContainer() : nullptr;
    if (content == nullptr) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    // Skipped entries leave no gap: rows follow one another, each with its rank from the reply.
    float slot = 0.0f;
    for (const TopListEntry& entry : rows) {
        engine::GameObject* row = eng.Instantiate(LeaderboardItemPrefab, content);
        if (row == nullptr) {
            return;
        }
        row->SetName(std::to_string(entry.index));
        row->transform()->SetLocalPosition({0.0f, TopListRowTop + TopListRowStep * slot, TopListRowZ});
        slot += 1.0f;
        engine::TextMesh* player = RowText(*row, "Player");
        engine::TextMesh* score = RowText(*row, "Score");
        if (player == nullptr || score == nullptr) {
            continue;
        }
        if (localizeUnits) {
            if (auto* fonts = score->gameObject()->GetComponent<TextBoxLocalizer>()) {
                fonts->UpdateTextBoxFont();
            }
        }
        // Names are the server's text: shown as they are (never as markup) and cut to the row.
        player->inlineStyling = false;
        player->SetText(std::to_string(entry.index + 1) + ". " + entry.name);
        ClipToWidth(*player, TopListPlayerWidth);
        SetScoreWithDots(*player, *score, DistanceText(entry.score));
        AlphaIn(player);
        AlphaIn(score);
    }
    area->SetContentLength(area->MeasureContentLength());
}

void AchievementsUIManager::AlphaIn(engine::TextMesh* text)
{
    if (text == nullptr) {
        return;
    }
    text->SetAlpha(0.0f);
    engine::Tweens::Fade(text, 1.0f, FadeInSeconds).SetEase(engine::Ease::OutCubic);
}
