#include "meta/TitleUIManager.h"

#include <sstream>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "core/ManagerUtilities.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "online/QuarvelMoreApps_Init.h"
#include "presentation/SoundManager.h"
#include "store/SweepstakesController.h"

// The build sets both; a build without them has the debug taps off and no code.
#ifndef TZ_DEBUG_TOOLS
#define TZ_DEBUG_TOOLS 0
#endif
#ifndef TZ_DELETE_CODE
#define TZ_DELETE_CODE ""
#endif

bool TitleUIManager::debugTools = TitleUIManager::DebugToolsBuildDefault();

namespace {

// The scene change of the title's buttons: 0.25 s to a full overlay, at once.
constexpr float LoadSeconds = 0.25f;
constexpr float LoadSpinnerAlpha = 1.0f;
constexpr float LoadDelay = 0.0f;

// The props: no tap sound, no press feedback; their taps feed the wipe code.
bool IsProp(const std::string& name)
{
    return name == "Wobzel" || name == "Meteor" || name == "Plane";
}

// Items that keep their size when pressed.
bool WithoutPressFeedback(const std::string& name)
{
    return IsProp(name) || name == "SweepstakesBtn";
}

LoadingController* Loader()
{
    LoadingController* loader = LoadingController::instance.Get();
    if (loader == nullptr) {
        engine::Log::Warning("Title: no scene loader");
    }
    return loader;
}

} // namespace

bool TitleUIManager::DebugToolsBuildDefault()
{
    return TZ_DEBUG_TOOLS != 0;
}

std::array<std::string, 7> TitleUIManager::DeleteCodeBuildSetting()
{
    std::array<std::string, 7> code;
    std::stringstream names(TZ_DELETE_CODE);
    std::string name;
    std::size_t count = 0;
    while (std::getline(names, name, ',')) {
        if (count < code.size()) {
            code[count] = name;
        }
        ++count;
    }
    if (count != code.size()) {
        if (DebugToolsBuildDefault()) {
            engine::Log::Warning("Title: the build's wipe code does not hold seven prop names; it is off");
        }
        return {};
    }
    return code;
}

void TitleUIManager::OnEnable()
{
    UnhookItems();
    for (const auto& handle : items) {
        engine::TappableItem* item = handle.Get();
        if (item == nullptr) {
            continue;
        }
        ItemHook hook;
        hook.item = item;
        hook.click = item->clicked.Add([this](engine::TappableItem& clicked) { HandleClick(clicked); });
        const std::string& name = item->gameObject()->name();
        hook.feedback = !WithoutPressFeedback(name);
        if (hook.feedback) {
            ManagerUtilities::HandleButtonScaleAssign(item);
        }
        if (name == "ReplayButton") {
            SetReplayButton(*item);
        }
        hooks.push_back(hook);
    }
}

void TitleUIManager::OnDisable()
{
    UnhookItems();
}

void TitleUIManager::UnhookItems()
{
    for (const ItemHook& hook : hooks) {
        if (engine::TappableItem* item = hook.item.Get()) {
            item->clicked.Remove(hook.click);
            if (hook.feedback) {
                ManagerUtilities::HandleButtonScaleRemove(item);
            }
        }
    }
    hooks.clear();
}

void TitleUIManager::HandleClick(engine::TappableItem& clickedItem)
{
    const std::string name = clickedItem.gameObject()->name();
    if (!IsProp(name)) {
        SoundManager::PlaySound(StringConst::SFX::UITap);
    }
    if (name == "PlayButton") {
        if (LoadingController* loader = Loader()) {
            loader->StartHybridLoad(StringConst::Scenes::Game, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
        }
        EconomyLoader::TrackEvent("titlePlayGame");
    } else if (name == "StoreButton") {
        if (LoadingController* loader = Loader()) {
            loader->StartLoadStore();
        }
        EconomyLoader::TrackEvent("titleGotoStore");
    } else if (name == "AchievementsButton") {
        if (LoadingController* loader = Loader()) {
            loader->StartLoad(StringConst::Scenes::Achievements, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
        }
        EconomyLoader::TrackEvent("titleGotoAchievements");
    } else if (name == "AirstrikeButton") {
        if (LoadingController* loader = Loader()) {
            loader->StartLoad(StringConst::Scenes::Airstrike, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
        }
        EconomyLoader::TrackEvent("titleGotoAirstrike");
    } else if (name == "TheatreButton") {
        if (LoadingController* loader = Loader()) {
            loader->StartLoad(StringConst::Scenes::Theater, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
        }
        EconomyLoader::TrackEvent("titleGotoTheater");
    } else if (name == "SettingsButton") {
        ShowSettingsPopup();
    } else if (name == "MoreAppsButton") {
        QuarvelMoreApps_Init::instance().Open();
    } else if (name == "SweepstakesBtn") {
        SweepstakesController::instance().ShowSweepstakes();
        AnalyticsAdjust::LogEvent("sweepstakes_clicked_main_poster");
    } else if (name == "HillArrow" || name == "HillArrow1" || name == "HillArrow2") {
        TransitionWorld();
        EconomyLoader::TrackEvent("titleSwitchHill");
    } else if (IsProp(name)) {
        EnterDeleteCode(name);
    } else if (name == "DebugResetTutorial") {
        if (debugTools) {
            SaveManager::ResetTutorialFlags();
        }
    }
}

void TitleUIManager::EnterDeleteCode(const std::string& value)
{
    // Wiping every bit of progress from a few taps on the decoration is for the developers only.
    if (!debugTools) {
        return;
    }
    currDeleteCodeSequence.push_back(value);
    while (currDeleteCodeSequence.size() > deleteCodeSequence.size()) {
        currDeleteCodeSequence.erase(currDeleteCodeSequence.begin());
    }
    if (currDeleteCodeSequence.size() != deleteCodeSequence.size() || deleteCodeSequence.front().empty()) {
        return;
    }
    for (std::size_t i = 0; i < deleteCodeSequence.size(); ++i) {
        if (currDeleteCodeSequence[i] != deleteCodeSequence[i]) {
            return;
        }
    }
    SaveManager::DEBUG_ResetAbsolutelyEverything(true, true);
    if (LoadingController* loader = Loader()) {
        loader->StartLoadTitle(LoadSeconds, LoadSpinnerAlpha, LoadDelay);
    }
}

void TitleUIManager::SetReplayButton(engine::TappableItem& button)
{
    if (engine::TextMesh* text = button.gameObject()->GetComponentInChildren<engine::TextMesh>(true)) {
        text->SetText(SaveManager::replaysOn ? "REPLAY ON" : "REPLAY OFF");
    }
}
