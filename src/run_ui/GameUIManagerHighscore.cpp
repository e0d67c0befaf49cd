/*
 * Runs the highscore entry panel and the sharing of a run's distance. ShowHighscore instantiates
 * the panel and drops it in; submitting reads the letter wheels, hands the score to the platform's
 * leaderboard and the game's web API, then closes the panel. Closing goes one way: a flag stops a
 * second close, and the panel is destroyed and the end buttons are shown once the dimmer has faded
 * out. The web post is a routine of its own that can outlast the panel and starts a later copy of
 * itself after a failure. The steps share the panel's handle and cope with it being empty.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/AnalyticsEvents.h"
#include "core/ManagerUtilities.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "online/ServerTime.h"
#include "platform/GameService.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "platform/http/Http.h"
#include "presentation/Localizer.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/HighscorePanel.h"
#include "run_ui/InitialScrollBox.h"

namespace {

// Deployment settings: the game web API's address, the score digest's salt and the app's share link.
constexpr const char* GameApiHostKey = "game_api_host";
constexpr const char* ScoreSaltKey = "score_salt";
constexpr const char* AppLinkKey = "app_link_url";
// The panel's container waits this far up and drops in.
constexpr float PanelUpY = 1536.0f;
// Retries wait 5 s longer each time, up to 30 s.
constexpr float RetryStep = 5.0f;
// The first post goes out at once, then the waits are 5, 10, 15, 20, 25 and 30 s. A failure after
// the 30 s wait ends the attempts, so one score is posted at most seven times.
constexpr float LastRetryDelay = 30.0f;

int CurrentRunDistance()
{
    return RunLedger::CurrentDistance();
}

// Never returns an empty string, and DoScoreSubmit relies on that: it takes empty error text as
// success. With no transport error and status 503 the result is "HTTP status 503".
std::string FailureText(const platform::HttpResponse& response)
{
    if (!response.error.empty()) {
        return response.error;
    }
    return "HTTP status " + std::to_string(response.status);
}

// Drops the decimals of whole numbers for the log: 5.0 gives "5", while 2.5 gives "2.500000".
std::string Plain(float seconds)
{
    const int whole = static_cast<int>(seconds);
    return static_cast<float>(whole) == seconds ? std::to_string(whole) : std::to_string(seconds);
}

} // namespace

// Looks the component up on each call instead of caching it, so callers get null as soon as the
// panel's handle is empty.
HighscorePanel* GameUIManager::HighscoreParts() const
{
    engine::GameObject* panel = highscorescreen.Get();
    return panel != nullptr ? panel->GetComponent<HighscorePanel>() : nullptr;
}

void GameUIManager::ShowHighscore()
{
    // A panel that is still up, even one fading out, blocks a second one.
    if (highscorescreen || !HighscoreTemplate || !MiddleContainer) {
        return;
    }
    engine::Transform* parent = MiddleContainer->parent();
    engine::GameObject* panel = engine::Engine::Current().Instantiate(
        *HighscoreTemplate.Get(), parent != nullptr ? parent->gameObject() : MiddleContainer->gameObject());
    panel->SetName("HighscoreScreen");
    panel->SetActive(true);
    panel->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    // The handle has to be set before EnableHighscore runs, because that method finds the panel
    // through it.
    highscorescreen = panel;
    EnableHighscore(false);
    HighscorePanel* parts = HighscoreParts();
    if (parts == nullptr) {
        return;
    }
    if (engine::Renderer* sprite = parts->fade.Get()) {
        engine::Color c = sprite->color();
        c.a = 0.0f;
        sprite->SetColor(c);
        engine::Tweens::Fade(sprite, 0.85f, 0.25f).SetEase(engine::Ease::OutCubic);
    }
    if (engine::Transform* container = parts->container.Get()) {
        engine::Vec3 p = container->localPosition();
        container->SetLocalPosition({p.x, PanelUpY, p.z});
        engine::Tweens::MoveLocalY(container, 0.0f, 0.5f).SetEase(engine::Ease::OutCubic);
    }
}

// With ignoreClose the close button's handle is left as it is. Each button must be released by the
// Remove call that matches its Assign call here, with or without the Btn suffix.
void GameUIManager::EnableHighscore(bool ignoreClose)
{
    HighscorePanel* parts = HighscoreParts();
    if (parts == nullptr) {
        return;
    }
    if (engine::TextMesh* mesh = parts->distanceText.Get()) {
        mesh->SetText(EndScreenManager::DistanceDisplay(CurrentRunDistance()));
    }
    if (!ignoreClose) {
        AssignButtonHandle(parts->closeButton.Get());
    }
    AssignButtonHandleBtn(parts->submitButton.Get());
    AssignButtonHandleBtn(parts->shareButton.Get());
}

void GameUIManager::DisableHighscore(bool ignoreClose)
{
    HighscorePanel* parts = HighscoreParts();
    if (parts == nullptr) {
        return;
    }
    if (!ignoreClose) {
        RemoveButtonHandle(parts->closeButton.Get());
    }
    RemoveButtonHandleBtn(parts->submitButton.Get());
    RemoveButtonHandleBtn(parts->shareButton.Get());
}

void GameUIManager::HideHighscore()
{
    HighscorePanel* parts = HighscoreParts();
    if (parts == nullptr) {
        return;
    }
    DisableHighscore(false);
    // A second call during the fade stops here, so the tweens and KillHighscore are not started
    // twice.
    if (isHighscoreClosing) {
        return;
    }
    isHighscoreClosing = true;
    // The fade ends half a second later, when the manager may be gone, so the callback holds a
    // handle and checks it instead of capturing this.
    engine::Handle<GameUIManager> self(this);
    engine::Renderer* fade = parts->fade.Get();
    if (fade != nullptr) {
        engine::Tweens::Fade(fade, 0.0f, 0.5f).SetEase(engine::Ease::OutCubic).OnComplete([self] {
            if (GameUIManager* hud = self.Get()) {
                hud->KillHighscore();
            }
        });
    }
    // The container leaves in 0.25 s, half the fade's time, so it has finished moving when the
    // fade's end destroys the panel.
    if (engine::Transform* container = parts->container.Get()) {
        engine::Tweens::MoveLocalY(container, PanelUpY, 0.25f).SetEase(engine::Ease::OutCubic);
    }
    // Without a dimmer there is no tween to wait for, so the panel goes at once and the end
    // buttons still come back.
    if (fade == nullptr) {
        KillHighscore();
    }
}

void GameUIManager::KillHighscore()
{
    if (engine::GameObject* panel = highscorescreen.Get()) {
        engine::Engine::Current().Destroy(panel);
    }
    highscorescreen = nullptr;
    ShowEndButtons();
}

void GameUIManager::SubmitScore()
{
    if (!highscorescreen || isHighscoreClosing) {
        return;
    }
    // Takes the submit and share handles away first, so a second tap cannot post again. The close
    // button's handle goes in HideHighscore, at the end of SubmitHighscore.
    DisableHighscore(true);
    SubmitHighscore();
}

// Strips trailing slashes so the path never gets a double one, and counts hills from 1: host "h/"
// and hill 0 give "h/leaderboard/1". An empty host gives no URL, which ends the post without a
// retry.
std::optional<std::string> GameUIManager::ScorePostUrl(int hill)
{
    std::string host = platform::Settings::Get().RequireHost(GameApiHostKey, "Score post");
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return host + "/leaderboard/" + std::to_string(hill + 1);
}

// The parts are joined without separators in this fixed order: "ABC" and 120 hash as "ABC120"
// followed by the salt. Changing the order or the number format changes the digest.
std::string GameUIManager::ScoreHash(const std::string& initials, int score, const std::string& salt)
{
    return ManagerUtilities::Md5Sum(initials + std::to_string(score) + salt);
}

void GameUIManager::SubmitHighscore()
{
    std::string initials;
    if (engine::GameObject* panel = highscorescreen.Get()) {
        const std::vector<InitialScrollBox*> wheels = panel->GetComponentsInChildren<InitialScrollBox>(true);
        // Every wheel gets Submit before any SelectedLetter is read.
        for (InitialScrollBox* wheel : wheels) {
            wheel->Submit();
        }
        // Letters are joined by wheel name, not by the order of the child search. A missing wheel
        // adds nothing, so the initials come out shorter.
        for (const char* name : {"Scroll1", "Scroll2", "Scroll3"}) {
            for (InitialScrollBox* wheel : wheels) {
                if (wheel->gameObject()->name() == name) {
                    initials += wheel->SelectedLetter;
                    break;
                }
            }
        }
    }
    const int score = CurrentRunDistance();
    // With hasInfiniteBean set, nothing is sent or stored, but the panel still closes below.
    if (!Wobzel::hasInfiniteBean) {
        const bool hill1 = SaveManager::currentWorld == 0;
        platform::GameService::Get().SubmitScore(hill1 ? platform::GameService::Leaderboard::Hill1
                                                       : platform::GameService::Leaderboard::Hill2,
                                                 score);
        (hill1 ? SaveManager::submitleaderboard : SaveManager::submitleaderboard_w2)
            .SetValue(initials + "-" + std::to_string(score));
        // The salt is shared with the server and never written to the log; without it no post goes out.
        const std::string salt = platform::Settings::Get().Require(ScoreSaltKey, "Score post");
        StartRoutine(DoScoreSubmit(initials, score, ScoreHash(initials, score, salt), 0.0f));
    }
    HideHighscore();
}

// The strings are taken by value because the routine suspends and goes on after its caller has
// returned; references could dangle by then.
engine::Routine GameUIManager::DoScoreSubmit(std::string playerName, int score, std::string hash, float delay)
{
    if (delay > 0.0f) {
        co_await engine::WaitReal{delay};
    }
    std::string error;
    const std::optional<std::string> url = ScorePostUrl(SaveManager::currentWorld);
    if (!url || !platform::Settings::Get().Has(ScoreSaltKey)) {
        // Offline: the missing setting was said once; no post goes out and there is nothing to retry.
        co_return;
    }
    {
        // The request lives in this routine: when the scene goes, the routine and with it the request end.
        platform::HttpRequest request = platform::Http::Get().Send(platform::HttpRequestData::PostForm(
            *url, {{"name", playerName}, {"score", std::to_string(score)}, {"hash", hash}}));
        // The lambda refers to the request by address, so both have to stay in this block until
        // the wait is over.
        engine::WaitUntil finished{[&request] { return request.IsDone(); }};
        co_await finished;
        if (ServerTime::WebRequestHasError(request)) {
            error = FailureText(request.Response());
        }
    }
    if (error.empty()) {
        engine::Log::Info("Score upload success!");
        co_return;
    }
    engine::Log::Error("Error uploading score: " + error);
    if (delay < LastRetryDelay) {
        const float next = delay + RetryStep;
        // Name, score and hash are passed on unchanged, so a retry sends the same form as the
        // first try.
        StartRoutine(DoScoreSubmit(playerName, score, hash, next));
        engine::Log::Info("Retrying score submit in " + Plain(next) + " seconds...");
    } else {
        engine::Log::Info("Score submit error too many times, stopping attempts");
    }
}

void GameUIManager::Share(const char* eventName, const char* titleKey)
{
    AnalyticsEvents::LogEventFirebase(eventName);
    const int distance = CurrentRunDistance();
    Localizer* localizer = Localizer::instance();
    // Without a localizer the distance falls back to grouped digits with "ft". The text then goes
    // between the two halves of the localized body, and the link comes last.
    const std::string distanceText = localizer != nullptr ? localizer->GetUnitDisplay(distance, true)
                                                          : EndScreenManager::Grouped(distance) + "ft";
    const std::string title = Localizer::GetLocalizedString(titleKey);
    std::string body = Localizer::GetLocalizedString("highscore-share-body", 0) + " " + distanceText + " " +
                       Localizer::GetLocalizedString("highscore-share-body", 1);
    const std::string link = platform::Settings::Get().Require(AppLinkKey, "Share link");
    body += " " + link;
    platform::ShareSheet::Get().Open(title, title, body);
}

void GameUIManager::ShareScore()
{
    if (isHighscoreClosing) {
        return;
    }
    Share("highscore_share_clicked", "highscore-share-title");
}

void GameUIManager::ShareEnd()
{
    Share("end_share_clicked", "end-share-title");
}
