/*
 * Runs the title screen after its objects are built. Start fits the layout to the screen shape and
 * the current hill, then either plays the intro on the first load or jumps straight to its end
 * state. Both paths read the same TitleAnimation list of objects and destinations, so a new entry
 * there is handled by each of them. SaveManager::currentWorld serves as the index into the part
 * arrays, which must therefore be filled in hill order. Parts are reached through handles, and the
 * loops skip empty ones.
 */
#include "meta/TitleUIManager.h"

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Numbers.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SkeletalFigure.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "meta/TitleArt.h"
#include "platform/Device.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/ConstantRotation.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/StarCounterPlus.h"
#include "presentation/WorldHeaderText.h"
#include "run_ui/BadgeCounters.h"
#include "store/sweepstakes/SweepstakesController.h"

// Set in Awake and cleared in OnDestroy; code outside the title checks it for null to learn
// whether the title is showing.
engine::Handle<TitleUIManager> TitleUIManager::instance;

namespace {

// Seconds the text tally takes to count to a new total.
constexpr float TallySeconds = 0.5f;
// Local heights of the moved parts: the front cactus on screens at least twice as wide as tall, the
// settings buttons on narrower ones.
constexpr float WideCactusY = -275.0f;
// The scene builds the settings button and its destination at y 400, so narrower screens raise
// both by 30.
constexpr float NarrowSettingsY = 430.0f;
// Scale of the sweepstakes poster on narrower screens.
constexpr float NarrowPosterScale = 0.85f;

// Accepts null, so callers can pass an empty handle's pointer directly.
void SetActive(engine::Transform* transform, bool active)
{
    if (transform != nullptr) {
        transform->gameObject()->SetActive(active);
    }
}

// Shows only the parts of one array whose index is the current hill.
void KeepCurrentHill(const std::vector<engine::Handle<engine::Transform>>& parts)
{
    // Index 0 is hill 1 and index 1 is hill 2: with currentWorld at 1, parts[0] is hidden and
    // parts[1] shown. An index outside the array would hide every part.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SetActive(parts[i].Get(), static_cast<int>(i) == SaveManager::currentWorld);
    }
}

engine::TapDispatcher& Taps()
{
    return engine::Engine::Current().Service<engine::TapDispatcher>();
}

} // namespace

// The hill switch time is copied here, so a later change to the EconomyLoader value does not reach
// a title that already exists.
TitleUIManager::TitleUIManager()
    : bgTransitionTime(EconomyLoader::TitleSwitchTime), deleteCodeSequence(DeleteCodeBuildSetting())
{}

void TitleUIManager::Awake()
{
    instance = this;
    EnableInputs();
}

void TitleUIManager::OnDestroy()
{
    // Clears the pointer only if it is still this manager's, so a newer title that has already
    // registered itself in Awake is not lost.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void TitleUIManager::Start()
{
    if (engine::Transform* second = backgroundPart2.Get()) {
        // The distance between the two backdrops is taken from where the scene put the second one:
        // 2600 as TitleScene builds it.
        centerDistance = second->localPosition().x;
    }

    // Screen shape: "above 1" means at least twice as wide as tall.
    platform::Device& device = platform::Device::Get();
    const int height = device.ScreenHeight();
    // Integer division drops the fraction: 1280x720 gives 1 and 2400x1080 gives 2. A height of
    // zero counts as 1, which avoids dividing by it and selects the narrower layout.
    const int aspect = height > 0 ? device.ScreenWidth() / height : 1;
    if (aspect > 1) {
        TitleArt::SetLocalY(FrontCactusLeft.Get(), WideCactusY);
    } else {
        TitleArt::SetLocalY(settingsBtn.Get(), NarrowSettingsY);
        // The destination has to move along with the button; otherwise the intro or
        // PlaceAtDestinations would bring the button back to its old height.
        TitleArt::SetLocalY(settingsDestBtn.Get(), NarrowSettingsY);
    }
    if (engine::GameObject* poster = Sweepstakes.Get()) {
        // This scale has to last, which is why both users of TitleAnimation leave the poster's
        // scale alone.
        const float scale = aspect > 1 ? 1.0f : NarrowPosterScale;
        poster->transform()->SetLocalScale({scale, scale, scale});
        poster->SetActive(SweepstakesController::instance().IsSweepstakesAvailable());
    }

    // Every hill part wakes once, then only the current hill's stay.
    for (const auto* parts : {&rotatingParts, &slidingParts}) {
        for (const auto& part : *parts) {
            SetActive(part.Get(), true);
        }
        KeepCurrentHill(*parts);
    }

    // Arrows and labels start fully transparent; TitleInstant shows them at once, TitleAnimate
    // fades them in.
    for (const auto& arrow : hillArrows) {
        if (engine::ToolkitSprite* sprite = arrow.Get()) {
            sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        }
    }
    for (const auto& text : hillArrowTexts) {
        if (engine::TextMesh* mesh = text.Get()) {
            mesh->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        }
    }
    for (std::size_t i = 0; i < spriteParts.size(); ++i) {
        engine::Transform* part = spriteParts[i].Get();
        if (part == nullptr) {
            continue;
        }
        // The sky sprites are hidden by alpha, and their parents stay active. With currentWorld at
        // 0 the sun and clouds get 1, the moon and stars 0.
        const float alpha = static_cast<int>(i) == SaveManager::currentWorld ? 1.0f : 0.0f;
        for (engine::ToolkitSprite* sprite :
             part->gameObject()->GetComponentsInChildren<engine::ToolkitSprite>(true)) {
            sprite->SetAlpha(alpha);
        }
    }

    if (engine::SkeletalFigure* figure = WobzelFigure.Get()) {
        figure->SetAnimation(0, "pedaling", true);
        figure->timeScale = TitleAnimationBikeSpeed;
    }
    for (const auto& wheel : {WobzelRotate1, WobzelRotate2}) {
        if (ConstantRotation* rotation = wheel.Get()) {
            rotation->isEnabled = true;
            rotation->speed = TitleAnimationRotateSpeed;
        }
    }

    if (engine::GameObject* blocker = InputBlocker.Get()) {
        blocker->SetActive(true);
    }
    platform::CloudSave::Get().Save();
    engine::Engine::Current().ReleaseUnusedAssets();
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic("music_main-title");
    }

    BadgeCounters::UpdateStoreCounter(StoreCounter.Get(), false);
    BadgeCounters::UpdateTheatreCounter(TheatreCounter.Get());
    WorldHeaderText::UpdateWorldHeader(WorldText.Get(), -1);

    if (SaveManager::FirstLoad) {
        // Cleared before the intro starts, so the next title built takes the instant path.
        SaveManager::FirstLoad = false;
        StartRoutine("TitleAnimate", TitleAnimate());
    } else {
        TitleInstant();
    }
    CheckForUnlockHill2();
    // The scene creates this button active and with a tap action; it is hidden here on both paths.
    if (engine::GameObject* moreApps = MoreAppsBtn.Get()) {
        moreApps->SetActive(false);
    }
}

void TitleUIManager::Update()
{
    // Counted down before the input check, so the timeout keeps running while taps are disabled.
    // It may end slightly below zero.
    if (worldSwitchTimeout > 0.0f) {
        worldSwitchTimeout -= engine::Time::deltaTime();
    }
    if (!Taps().InputEnabled()) {
        return;
    }
    // Input being enabled is the signal that nothing blocks the title any more, so a fade left
    // showing, here or on the save manager below, is removed on the next frame.
    if (engine::GameObject* fade = BlockFade.Get(); fade != nullptr && fade->activeSelf()) {
        fade->SetActive(false);
    }
    if (SaveManager::instance != nullptr) {
        if (engine::GameObject* fade = SaveManager::instance->BlockFade.Get();
            fade != nullptr && fade->activeSelf()) {
            fade->SetActive(false);
        }
    }
}

void TitleUIManager::RefreshAllValues()
{
    BadgeCounters::UpdateStoreCounter(StoreCounter.Get(), false);
    BadgeCounters::UpdateTheatreCounter(TheatreCounter.Get());
    UpdateStarCount(-1);
}

// Passing -1 means "use the saved currency"; any other value is shown as given.
void TitleUIManager::UpdateStarCount(int forceStars)
{
    const int value = forceStars == -1 ? SaveManager::GetCurrency() : forceStars;
    if (StarCounterPlus* counter = starCounter.Get()) {
        counter->SetStarValueTween(value);
        return;
    }
    // Without a star counter the manager tallies by itself. The running tween is stopped first so
    // that two do not write the same text. As currentStars holds the last step shown, a tally
    // stopped at 40 on its way to 100 continues from 40 to a new total.
    starTween.Kill(false);
    starTween = engine::Tweens::Value(currentStars, value, TallySeconds,
                                      [this](int step) {
                                          currentStars = step;
                                          UpdateTally(TotalStarText.Get(), currentStars);
                                      })
                    .SetEase(engine::Ease::InOutCubic)
                    .SetLink(*this);
}

void TitleUIManager::UpdateTally(engine::TextMesh* txt, int tally)
{
    if (txt == nullptr) {
        return;
    }
    const Localizer* localizer = Localizer::instance();
    // The number is still grouped with commas when there is no localizer.
    txt->SetText(localizer != nullptr ? localizer->GetCommaInt(tally) : engine::FormatGrouped(tally, ","));
}

bool TitleUIManager::CheckForCanPlay() const
{
    // The first hill can be played regardless of the unlock flag; only the second depends on it.
    return SaveManager::currentWorld == 0 || SaveManager::unlocked_hill2.Value();
}

void TitleUIManager::CheckForUnlockHill2()
{
    if (SaveManager::unlocked_hill2.Value()) {
        UnlockHill2();
        return;
    }
    UnlockHill2();
    platform::CloudSave::Get().Save();
}

void TitleUIManager::UnlockHill2()
{
    SaveManager::unlocked_hill2.SetValue(true);
}

void TitleUIManager::EnableInputs()
{
    Taps().SetInputEnabled(true);
    if (engine::GameObject* fade = BlockFade.Get()) {
        fade->SetActive(false);
    }
}

void TitleUIManager::DisableFade()
{
    if (engine::ToolkitSprite* fade = Fade.Get()) {
        fade->gameObject()->SetActive(false);
    }
}

// Gives each listed object the pose the intro would leave it in, in one step. An entry lacking its
// object or destination is skipped.
void TitleUIManager::PlaceAtDestinations()
{
    for (const TitleAnimationData& entry : TitleAnimation) {
        engine::Transform* object = entry.Object.Get();
        engine::Transform* destination = entry.Destination.Get();
        if (object == nullptr || destination == nullptr) {
            continue;
        }
        object->SetPosition(destination->position());
        object->SetRotation(destination->rotation());
        // The destination's scale is not copied to the poster, since that would undo the 0.85
        // Start sets on narrower screens. Its position and tilt are copied.
        if (object->gameObject()->name() != "SweepstakesBtn") {
            object->SetLocalScale(destination->localScale());
        }
    }
}

// The counterpart of TitleAnimate for later loads: fade gone, objects at their destinations,
// arrows and labels opaque, without waiting.
void TitleUIManager::TitleInstant()
{
    DisableFade();
    UpdateStarCount(-1);
    PlaceAtDestinations();
    SetWorld();
    for (const auto& arrow : hillArrows) {
        if (engine::ToolkitSprite* sprite = arrow.Get()) {
            sprite->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    for (const auto& text : hillArrowTexts) {
        if (engine::TextMesh* mesh = text.Get()) {
            mesh->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        }
    }
    CheckRatePopup();
    KeepCurrentHill(rotatingParts);
    KeepCurrentHill(slidingParts);
}

// The intro in order: a short wait, the fade clears, a hold, the objects move in while the arrows
// appear, then the stars are counted up. Each wait covers the step before it, so changing a
// duration shifts all that follows.
engine::Routine TitleUIManager::TitleAnimate()
{
    co_await engine::WaitGame{0.1};

    if (engine::ToolkitSprite* fade = Fade.Get()) {
        engine::Tweens::Fade(fade, 0.0f, EconomyLoader::TitleFadeTime)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([this] { DisableFade(); });
    }
    co_await engine::WaitGame{EconomyLoader::TitleFadeTime};

    // Sets the counter to zero first, so the call with -1 at the end counts up to the saved total.
    UpdateStarCount(0);
    co_await engine::WaitGame{EconomyLoader::TitleHoldTime};

    const float move = EconomyLoader::TitleMoveTime;
    for (const TitleAnimationData& entry : TitleAnimation) {
        engine::Transform* object = entry.Object.Get();
        engine::Transform* destination = entry.Destination.Get();
        if (object == nullptr || destination == nullptr) {
            continue;
        }
        // The delay is a share of the move time and is added to it: if a move takes 1 second, an
        // entry with 0.4 starts at 0.4 and arrives at 1.4.
        const float delay = move * entry.DelayPercent;
        engine::Tweens::Move(object, destination->position(), move).SetEase(entry.EasingType).SetDelay(delay);
        engine::Tweens::Rotate(object, destination->eulerAngles().z, move)
            .SetEase(entry.EasingType)
            .SetDelay(delay);
        if (object->gameObject()->name() != "SweepstakesBtn") {
            engine::Tweens::Scale(object, destination->localScale(), move)
                .SetEase(entry.EasingType)
                .SetDelay(delay);
        }
    }
    for (const auto& arrow : hillArrows) {
        if (engine::ToolkitSprite* sprite = arrow.Get()) {
            sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            engine::Tweens::Fade(sprite, 1.0f, move).SetEase(engine::Ease::OutCubic);
        }
    }
    for (const auto& text : hillArrowTexts) {
        if (engine::TextMesh* mesh = text.Get()) {
            mesh->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
            engine::Tweens::Fade(mesh, 1.0f, move).SetEase(engine::Ease::OutCubic);
        }
    }
    // Waits for the undelayed moves only; delayed objects may still be travelling when the star
    // count and the rate popup check begin.
    co_await engine::WaitGame{move};

    UpdateStarCount(-1);
    CheckRatePopup();
}
