/*
 * Connects taps on the title's items to what they do. OnEnable subscribes each live entry of
 * `items` to HandleClick, which looks up the tapped object's name in the action table, plays the
 * tap sound if that action wants one, and runs the action on this manager. The scene-opening
 * actions go through the shared loader and then send a track event. Press feedback is decided from
 * the action table while enabling, so an item's action has to be set before then. Subscriptions
 * and feedback releases collect in `hooks`, which OnDisable empties. Prop taps feed a separate
 * sequence that can wipe the save when debug tools are on.
 */
#include "meta/TitleUIManager.h"

#include <sstream>
#include <utility>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "online/QuarvelMoreApps_Init.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"
#include "store/sweepstakes/SweepstakesController.h"

// The build sets both; a build without them has the debug taps off and no code.
#ifndef TZ_DEBUG_TOOLS
#define TZ_DEBUG_TOOLS 0
#endif
#ifndef TZ_DELETE_CODE
#define TZ_DELETE_CODE ""
#endif

// Reads only a compile-time constant, so the value does not depend on the order in which static
// objects are initialised.
bool TitleUIManager::debugTools = TitleUIManager::DebugToolsBuildDefault();

namespace {

// The scene change of the title's buttons: 0.25 s to a full overlay, at once.
constexpr float LoadSeconds = 0.25f;
constexpr float LoadSpinnerAlpha = 1.0f;
constexpr float LoadDelay = 0.0f;

// The props: no tap sound, no press feedback; their taps feed the wipe code.
LoadingController* Loader()
{
    // With no live loader the scene-opening actions skip the load but still send their track
    // event.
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
        // Names past the seventh are counted but not stored, so a list of eight ends with a count
        // of 8 and is refused instead of being cut to seven.
        if (count < code.size()) {
            code[count] = name;
        }
        ++count;
    }
    if (count != code.size()) {
        if (DebugToolsBuildDefault()) {
            engine::Log::Warning("Title: the build's wipe code does not hold seven prop names; it is off");
        }
        // Seven empty names stand for "no code"; EnterDeleteCode recognises this by the empty
        // first name.
        return {};
    }
    return code;
}

void TitleUIManager::OnEnable()
{
    // Dropping earlier hooks first keeps a repeated enable from subscribing an item twice, which
    // would run its action twice per tap.
    UnhookItems();
    for (const auto& handle : items) {
        engine::TappableItem* item = handle.Get();
        if (item == nullptr) {
            continue;
        }
        // The callback holds a bare `this`, so the subscription must be gone before the manager
        // is; OnDisable sees to that.
        hooks.Add(item->clicked.Subscribe([this](engine::TappableItem& clicked) { HandleClick(clicked); }));
        const std::string& name = item->gameObject()->name();
        if (clickActions.FeedbackOf(name) != PressFeedback::None) {
            ButtonPressFeedback::HandleButtonScaleAssign(item);
            // Keeps a handle, not the raw pointer, because the item may be destroyed before the
            // release runs.
            hooks.AddRelease([button = engine::Handle<engine::TappableItem>(item)] {
                ButtonPressFeedback::HandleButtonScaleRemove(button.Get());
            });
        }
        if (name == "ReplayButton") {
            SetReplayButton(*item);
        }
    }
}

void TitleUIManager::OnDisable()
{
    UnhookItems();
}

void TitleUIManager::UnhookItems()
{
    hooks.Reset();
}

void TitleUIManager::SetClickAction(const std::string& itemName, ClickAction action)
{
    clickActions.Set(itemName, std::move(action));
}

void TitleUIManager::HandleClick(engine::TappableItem& clickedItem)
{
    const std::string& name = clickedItem.gameObject()->name();
    if (clickActions.PlaysTapSound(name)) {
        SoundManager::PlaySound(StringConst::SFX::UITap);
    }
    clickActions.Run(name, *this);
}

void TitleUIManager::OpenGame()
{
    if (LoadingController* loader = Loader()) {
        loader->StartHybridLoad(StringConst::Scenes::Game, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
    }
    // Sent whether or not a loader was found, as in the four scene-opening actions that follow.
    EconomyLoader::TrackEvent("titlePlayGame");
}

void TitleUIManager::OpenStore()
{
    if (LoadingController* loader = Loader()) {
        loader->StartLoadStore();
    }
    EconomyLoader::TrackEvent("titleGotoStore");
}

void TitleUIManager::OpenAchievements()
{
    if (LoadingController* loader = Loader()) {
        loader->StartLoad(StringConst::Scenes::Achievements, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
    }
    EconomyLoader::TrackEvent("titleGotoAchievements");
}

void TitleUIManager::OpenAirstrike()
{
    if (LoadingController* loader = Loader()) {
        loader->StartLoad(StringConst::Scenes::Airstrike, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
    }
    EconomyLoader::TrackEvent("titleGotoAirstrike");
}

void TitleUIManager::OpenTheatre()
{
    if (LoadingController* loader = Loader()) {
        loader->StartLoad(StringConst::Scenes::Theater, LoadSeconds, LoadSpinnerAlpha, LoadDelay);
    }
    EconomyLoader::TrackEvent("titleGotoTheater");
}

void TitleUIManager::OpenMoreApps()
{
    QuarvelMoreApps_Init::instance().Open();
}

void TitleUIManager::OpenSweepstakes()
{
    SweepstakesController::instance().ShowSweepstakes();
    AnalyticsAdjust::LogEvent("sweepstakes_clicked_main_poster");
}

void TitleUIManager::SwitchHill()
{
    TransitionWorld();
    // Counts the tap even when TransitionWorld ignores it during its time-out.
    EconomyLoader::TrackEvent("titleSwitchHill");
}

void TitleUIManager::DebugResetTutorial()
{
    if (debugTools) {
        SaveManager::ResetTutorialFlags();
    }
}

void TitleUIManager::EnterDeleteCode(const std::string& value)
{
    // Wiping every bit of progress from a few taps on the decoration is for the developers only.
    if (!debugTools) {
        return;
    }
    // The list is a sliding window: after an eighth tap it holds taps 2 to 8, so a wrong start
    // needs no reset and the code can begin at any tap.
    currDeleteCodeSequence.push_back(value);
    while (currDeleteCodeSequence.size() > deleteCodeSequence.size()) {
        currDeleteCodeSequence.erase(currDeleteCodeSequence.begin());
    }
    if (currDeleteCodeSequence.size() != deleteCodeSequence.size() || deleteCodeSequence.front().empty()) {
        return;
    }
    for (std::size_t i = 0; i < deleteCodeSequence.size(); ++i) {
        // Order matters: the oldest tap in the window is compared with the first name of the code.
        if (currDeleteCodeSequence[i] != deleteCodeSequence[i]) {
            return;
        }
    }
    // The wipe comes before the reload, so the new title starts from the cleared save.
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
