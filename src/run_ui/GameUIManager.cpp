#include "run_ui/GameUIManager.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/ProceduralTerrain.h"
#include "gameplay/Wobzel.h"

engine::Handle<GameUIManager> GameUIManager::instance;

void GameUIManager::Awake()
{
    instance = this;
}

void GameUIManager::OnDestroy()
{
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

int GameUIManager::RunDistance(float x, float slopeStart, int distanceTraveledOffset)
{
    return static_cast<int>(std::floor(2.0f * (x - slopeStart))) + distanceTraveledOffset;
}

void GameUIManager::Update()
{
    GameManager* run = GameManager::instance.Get();
    Wobzel* wobzel = Wobzel::instance.Get();
    if (run == nullptr || wobzel == nullptr) {
        return;
    }
    float x = wobzel->transform()->position().x;
    ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    if (hill != nullptr && (x >= hill->slopeStart || run->distanceTraveledOffset > 0)) {
        int d = RunDistance(x, hill->slopeStart, run->distanceTraveledOffset);
        if (d > run->distanceTraveled) {
            run->distanceTraveled = d;
        }
    } else {
        run->distanceTraveled = 0;
    }
}

void GameUIManager::ResumeWorld()
{
    if (GameManager* run = GameManager::instance.Get()) {
        run->ResumeWorld();
    }
}

// The HUD's meters, counters and popups come with the HUD itself; until then these answer quietly.

void GameUIManager::UpdateBeanCount(int /*count*/) {}

void GameUIManager::UpdateBeanLid(int /*count*/, int /*total*/) {}

void GameUIManager::SetStars(int /*value*/) {}

void GameUIManager::UpdateTicketCount(bool /*hasTicket*/, bool /*immediate*/) {}

void GameUIManager::ShowBeanUI() {}

void GameUIManager::RunTutorial(const std::string& /*type*/, const std::string& /*icon*/, float /*delay*/,
                                bool /*centeredIcon*/)
{}

// Ride and boost requests; quiet until the HUD brings its controls and meter.

void GameUIManager::HideBottomUI(bool /*keepTruckPedals*/) {}

void GameUIManager::ShowBottomUI(bool /*withTruckPedals*/) {}

void GameUIManager::ShowTruckPedals() {}

void GameUIManager::HideTruckPedals() {}

void GameUIManager::HidePedals() {}

void GameUIManager::DoFlashBeans() {}

void GameUIManager::AnimateBean(bool /*gained*/) {}
