#pragma once

#include <memory>
#include <string>

#include "core/CoreScenes.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "game/gameplay/RunFixture.h"
#include "gameplay/GameManager.h"
#include "gameplay/ItemSwitches.h"
#include "online/QuarvelFacebook.h"
#include "platform/AnalyticsSink.h"
#include "platform/GameService.h"
#include "platform/PlatformService.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "platform/SocialNetwork.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/RunHudScene.h"
#include "support/FakeGameService.h"
#include "support/FakeSocialNetwork.h"

namespace tz {

// The run scene (character free, held still) with recorded backend and social analytics, a recording
// game service, share sheet and empty deployment settings, for the end of a run.
class EndOfRunFixture : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        platform::AnalyticsSink::Install(std::make_unique<platform::AnalyticsSink>());
        auto network = std::make_unique<FakeSocialNetwork>();
        social = network.get();
        platform::SocialNetwork::Install(std::move(network));
        auto service = std::make_unique<FakeGameService>();
        games = service.get();
        platform::GameService::Install(std::move(service));
        platform::ShareSheet::Install(nullptr);
        auto values = std::make_unique<platform::Settings>();
        settings = values.get();
        platform::Settings::Install(std::move(values));
        SaveManager::isFirstDropTutorial = false;
        Wobzel::hasInfiniteBean = false;
        // The first-drop achievement's own stars would mix with the run's.
        SaveManager::achievement_first_drop.SetValue(true);
        eng().Service<platform::PlatformService>();
    }

    void TearDown() override
    {
        SaveManager::isFirstDropTutorial = false;
        Wobzel::hasInfiniteBean = false;
        RunFixture::TearDown();
        platform::Settings::Install(nullptr);
        platform::ShareSheet::Install(nullptr);
        platform::GameService::Install(nullptr);
        platform::SocialNetwork::Install(nullptr);
        platform::AnalyticsSink::Install(nullptr);
    }

    // Starts one case of a table on a fresh app run (the first case uses the test's own).
    void StartCase()
    {
        if (cases++ > 0) {
            TearDown();
            SetUp();
        }
        log.clear();
    }

    GameUIManager& Hud()
    {
        LoadRun();
        return TakeHud();
    }

    // The HUD over the small world of the offers and the screens that end a run: the run manager, the
    // character free at the start, the spawn switches, the run camera and the HUD, without the hill (its
    // ground and the templates it places), the sky or the starter bike.
    GameUIManager& HudWithoutHill()
    {
        Build("Run Hud", [] {
            engine::GameObject* run = engine::Engine::Current().CreateObject("GameManager");
            run->AddComponent<GameManager>();
            GameplayScenes::BuildWobzel(run, 0.0f);
            GameplayScenes::BuildItemSwitches();
            RunHudScene::BuildRunHud(GameplayScenes::BuildGameCamera(0.0f));
        });
        return TakeHud();
    }

    // The loaded scene's HUD, with the social wrapper the end screens post through.
    GameUIManager& TakeHud()
    {
        if (QuarvelFacebook::instance() == nullptr) {
            CoreScenes::BuildSocialWrapper();
        }
        hud = GameUIManager::instance.Get();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }

    // Ends a run of `feet` with `stars` collected stars.
    // The character is held where the run reached, so the HUD keeps counting the same distance.
    void EndRun(int feet, int stars, float delay = 0.0f)
    {
        // The character is parked high above the slope, where the space rain would burst on it and
        // throw it on.
        ItemSwitches::asteroid = false;
        engine::Rigidbody2D& body = *Wobzel::instance->GetBody();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        body.SetVelocity({0.0f, 0.0f});
        // Without the hill the run starts at 0.
        const ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
        const float slopeStart = hill != nullptr ? hill->slopeStart : 0.0f;
        body.SetPosition({slopeStart + static_cast<float>(feet) / 2.0f + 0.1f, 5.0f});
        driver->Step(1);
        GameManager::instance->ledger.Restore(feet, GameManager::instance->distanceTraveledOffset());
        GameManager::instance->ledger.SetStars(stars);
        hud->ShowEndScreen(delay);
    }

    engine::Transform* Screen() const { return hud->endscreen ? hud->endscreen->transform() : nullptr; }

    std::string TextOf(const std::string& path) const
    {
        engine::Transform* node = Screen() != nullptr ? Screen()->Find(path) : nullptr;
        auto* text = node != nullptr ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
        return text != nullptr ? text->text() : "<missing " + path + ">";
    }

    // Clicks a button by its object name through the dispatcher.
    void Click(const std::string& name)
    {
        engine::GameObject* object = eng().CreateObject(name);
        hud->HandleClick(*object->AddComponent<engine::TappableItem>());
        eng().Destroy(object);
    }

    // Backend events of that name.
    int Events(const std::string& name) const
    {
        int count = 0;
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
    const platform::AnalyticsEvent* Event(const std::string& name) const
    {
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            if (event.name == name) {
                return &event;
            }
        }
        return nullptr;
    }

    GameUIManager* hud = nullptr;
    int cases = 0;
    FakeSocialNetwork* social = nullptr;
    FakeGameService* games = nullptr;
    platform::Settings* settings = nullptr;
};

} // namespace tz
