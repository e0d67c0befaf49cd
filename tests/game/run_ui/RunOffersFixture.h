#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EconomyLoader.h"
#include "engine/audio/AudioService.h"
#include "engine/scene/Transform.h"
#include "game/run_ui/EndOfRunFixture.h"
#include "gameplay/character/Wobzel.h"
#include "online/QuarvelAdsManager.h"
#include "platform/AdMediation.h"
#include "run_ui/DeathWheel.h"
#include "support/FakeAdMediation.h"

namespace tz {

// The run's HUD at game over, over a small world without the hill, with the ad wrapper over the
// scriptable ad service (no video ready until a test says so), the offers' track events switched on and
// the social and backend events recorded.
class RunOffersFixture : public EndOfRunFixture {
protected:
    void SetUp() override
    {
        EndOfRunFixture::SetUp();
        QuarvelAdsManager::ResetState();
        auto service = std::make_unique<FakeAdMediation>();
        ads = service.get();
        ads->loadAnswer = FakeAdMediation::LoadAnswer::Never;
        platform::AdMediation::Install(std::move(service));
        QuarvelAdsManager::Setup();
        HudWithoutHill();
        wobzel = Wobzel::instance.Get();
        // After the run scene's economy load, which sets the list from the economy.
        EconomyLoader::trackedEvents = {"rescueSharkYes",  "rescueSharkNo",   "rescueSharkTimeout",
                                        "spunDeathWheel",  "rewardAdClosed",  "rewardAdWatchedAtEnd",
                                        "deathWheelMoney", "deathWheelSkull", "deathWheelNone",
                                        "deathWheelBomb",  "deathWheelBike",  "deathWheelStars",
                                        "deathWheelBean",  "deathWheelPoop",  "deathWheelAsteroid"};
    }

    // A fresh app run for the next case of a table, up to the run scene.
    void NextCase() { StartCase(); }

    void TearDown() override
    {
        EconomyLoader::trackedEvents.clear();
        QuarvelAdsManager::ResetState();
        EndOfRunFixture::TearDown();
        platform::AdMediation::Install(nullptr);
    }

    // Makes a video ready (or not), answering a show as `script` says.
    void VideoReady(bool ready, FakeAdMediation::ShowScript script = FakeAdMediation::RewardedThenClosed())
    {
        ads->available = ready;
        ads->showScript = std::move(script);
    }

    // Game over with `stars` run stars: the character's own decision opens what it opens.
    void GameOver(int stars)
    {
        wobzel->StarCount = stars;
        GameManager::instance->ledger.SetStars(stars);
        hud->SetStars(stars);
        wobzel->CheckEnd();
        driver->Step(1);
    }

    engine::Transform* Offer(const std::string& path = "") const
    {
        if (!hud->rescuescreen) {
            return nullptr;
        }
        return path.empty() ? hud->rescuescreen->transform() : hud->rescuescreen->transform()->Find(path);
    }

    // Clicks an offer button as a tap would (through its wired click).
    void Tap(engine::Transform* button)
    {
        ASSERT_NE(button, nullptr);
        auto* item = button->gameObject()->GetComponent<engine::TappableItem>();
        ASSERT_NE(item, nullptr);
        item->clicked.Raise(*item);
    }

    // Track events sent with that name.
    int Tracks(const std::string& name) const
    {
        int count = 0;
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            for (const auto& [key, value] : event.parameters) {
                count += event.name == "track" && key == "function_called" && value == name ? 1 : 0;
            }
        }
        return count;
    }
    // Names of the backend events, track events as "track:<name>".
    std::vector<std::string> BackendNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            std::string name = event.name;
            for (const auto& [key, value] : event.parameters) {
                if (event.name == "track" && key == "function_called") {
                    name += ":" + value;
                }
            }
            names.push_back(name);
        }
        return names;
    }
    // A text parameter of the last social event of that name, or "<none>".
    std::string SocialParam(const std::string& eventName, const std::string& key) const
    {
        std::string found = "<none>";
        for (const auto& event : social->Events()) {
            if (event.name != eventName) {
                continue;
            }
            if (auto text = FakeSocialNetwork::AsText(event.parameters)) {
                for (const auto& [k, v] : *text) {
                    if (k == key) {
                        found = v;
                    }
                }
            }
        }
        return found;
    }
    int SocialEvents(const std::string& eventName) const
    {
        int count = 0;
        for (const auto& event : social->Events()) {
            count += event.name == eventName ? 1 : 0;
        }
        return count;
    }
    // Plays of a sound (headless runs without the sound service only log the name).
    int Sounds(const std::string& name)
    {
        int count =
            eng().Service<engine::AudioService>().recorder().Count(engine::AudioCall::PlayOneShot, name);
        for (const std::string& line : log) {
            count += line == "Sound Manager not initialized: " + name ? 1 : 0;
        }
        return count;
    }
    float ListenerVolume() { return eng().Service<engine::AudioService>().listenerVolume(); }

    FakeAdMediation* ads = nullptr;
    Wobzel* wobzel = nullptr;
};

} // namespace tz
