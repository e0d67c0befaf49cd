/*
 * Runs the theatre screen: the poster shelf, the drawer, the video, the bonus overlay and the
 * character's idle play. OnEnable hooks the buttons, and Start then measures the screen edge,
 * builds the shelf and either plays the latest episode or opens the drawer. From then on Update
 * decides every frame, from the open, playing, advertisement and cached flags, whether the overlay
 * is up, and moves the fade and idle timers on. Posters and posterObjects run in parallel by
 * index, which the placing of the later posters relies on. References are handles that are checked
 * before use, so a missing part skips its own step.
 */
#include "meta/theatre/TheatreUIManager.h"

#include <algorithm>
#include <cmath>

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/theatre/TheatrePosterParts.h"
#include "online/QuarvelFacebook.h"
#include "platform/Preferences.h"
#include "platform/video/VideoView.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/StarCount.h"
#include "run_ui/VideoBonus.h"

namespace {

// The unlock distance of a locked episode: the display units' whole number with its unit, or (without the
// localiser) the feet with group separators and "ft".
std::string UnlockDistanceText(int feet)
{
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetUnitDisplay(feet, true);
    }
    return StarCount::Format(feet) + "ft";
}

} // namespace

void TheatreUIManager::Awake()
{
    CheckInstagram();
}

// Drops old hooks first, so enabling the screen again does not make one tap fire twice. The items
// list must be filled before this runs.
void TheatreUIManager::OnEnable()
{
    UnhookItems();
    for (const auto& handle : items) {
        engine::TappableItem* item = handle.Get();
        if (item == nullptr) {
            continue;
        }
        hooks.Add(item->clicked.Subscribe([this](engine::TappableItem& clicked) { HandleClick(clicked); }));
        // A button gets exactly one kind of press feedback: the screen's own shrink and tint, or
        // the shared scaling. With both, two handlers would work on the same button.
        if (buttonActions.FeedbackOf(item->gameObject()->name()) == PressFeedback::ShrinkAndTint) {
            hooks.Add(
                item->pressed.Subscribe([this](engine::TappableItem& pressed) { HandleBtnDown(pressed); }));
            hooks.Add(item->released.Subscribe(
                [this](engine::TappableItem& released) { HandleBtnRelease(released); }));
        } else {
            ButtonPressFeedback::HandleButtonScaleAssign(item);
            // Keeps a handle instead of the raw pointer, because the release runs later, when the
            // button may already be gone.
            hooks.AddRelease([button = engine::Handle<engine::TappableItem>(item)] {
                ButtonPressFeedback::HandleButtonScaleRemove(button.Get());
            });
        }
    }
}

void TheatreUIManager::OnDisable()
{
    UnhookItems();
}

void TheatreUIManager::UnhookItems()
{
    hooks.Reset();
}

void TheatreUIManager::OnDestroy()
{
    UnhookItems();
    if (platform::VideoPlayer* player = Player()) {
        player->RemoveAllListeners();
    }
    // 0 stands for no subscription; resetting it keeps a second pass from removing the same token
    // again.
    if (facebookToken != 0) {
        QuarvelFacebook::OnFacebookFeedSuccessCallback.Remove(facebookToken);
        facebookToken = 0;
    }
    // The game's sound never stays off when the theatre goes.
    SetMasterVolume(1.0f);
}

// The order counts. The anchor is placed before its x is read, startPoster is set before the shelf
// uses it, and the posters exist before the content is measured. The planks come after the
// measuring, so they do not lengthen the scroll range.
void TheatreUIManager::Start()
{
    // 1. The anchor's screen-edge place, now.
    if (engine::Transform* anchor = Anchor.Get()) {
        if (auto* pin = anchor->gameObject()->GetComponent<engine::CameraAnchor>()) {
            pin->UpdateNow();
        }
    }
    // 2. Every unlocked episode counts as seen, so the title's badge goes.
    platform::Preferences::Get().SetInt(StringConst::Prefs::PostersViewed,
                                        SaveManager::postersunlocked.Value());
    platform::Preferences::Get().Save();
    // 3.
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic(Music, false);
    }
    // 4.
    if (engine::SpriteAnimator* animator = WobzelAnimation.Get()) {
        // The completion event is what closes the idle loop: popcorn ends, and the idle clip
        // starts with a new wait.
        animToken = animator->animationCompleted.Add(
            [this](engine::SpriteAnimator& a, const engine::SpriteAnimationClip& clip) {
                HandleAnimComplete(a, clip);
            });
    }
    // 5.
    UpdateStarCount(-1);
    // 6.
    if (engine::GameObject* button = FullscreenButton.Get()) {
        button->SetActive(false);
    }
    // 7.
    const float anchorX = Anchor.Get() != nullptr ? Anchor.Get()->localPosition().x : 0.0f;
    // Measured from the left edge when the view is centred: with the anchor at x 960 the first
    // poster stands at -610, 350 units in from -960.
    startPoster = 350.0f - anchorX;
    // 8.
    BuildShelf();
    // 9.
    if (engine::ScrollableArea* area = PosterScrollArea.Get()) {
        // With the anchor at 960 this gives 1680 of the 1920 units across the view.
        area->SetVisibleAreaLength(anchorX * 1.75f);
        area->SetContentLength(area->MeasureContentLength());
    }
    // 10.
    CheckCachedRewardedVideo(true);
    adCacheCheckTimer = delayBetweenCacheChecks;
    // 11.
    LayPlanks();
    // 12.
    if (SaveManager::AutoPlayLatestVideo) {
        // The flag lives in SaveManager and outlasts this screen, so it is cleared at once;
        // otherwise the next visit would play the episode again.
        SaveManager::AutoPlayLatestVideo = false;
        // A saved count from elsewhere (another device, an edited save) may exceed the shelf.
        const int latest =
            std::clamp(SaveManager::postersunlocked.Value(), 0, static_cast<int>(Posters.size()) - 1);
        // The saved count is used directly as an index: a count of 3 plays the film named after
        // Posters[3]. The list must have at least one entry, since the clamp needs an upper bound
        // that is not below 0.
        nextMovie = Posters[static_cast<std::size_t>(latest)] + ".mp4";
        PlayMovie();
    } else {
        OpenPullout();
    }
    // 13.
    StartWobzelIdleAnimation();
}

// Makes one poster per name and dresses it from the saved unlock count. A poster whose index is at
// most that count is open; a later one is locked, except that the preview and the teaser get no
// lock picture or text.
void TheatreUIManager::BuildShelf()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::ScrollableArea* area = PosterScrollArea.Get();
    engine::GameObject* content = area != nullptr ? area->contentContainer() : nullptr;
    engine::TappableItem* scrollItem = area != nullptr ? area->backgroundItem() : nullptr;
    const int unlocked = SaveManager::postersunlocked.Value();
    posterObjects.clear();
    for (std::size_t index = 0; index < Posters.size(); ++index) {
        const std::string& name = Posters[index];
        const int i = static_cast<int>(index);
        // Each poster is a copy of the poster template made here; its parts are its own, handed over by
        // the template's builder.
        engine::GameObject* poster = eng.Instantiate(PosterTemplate, content);
        if (poster == nullptr) {
            engine::Log::Error("Theatre: the poster template is missing");
            // Leaves posterObjects shorter than Posters, which SetRewardedVideoButton checks for
            // before it indexes.
            return;
        }
        poster->SetName(name);
        engine::Transform* place = poster->transform();
        // The x is set in world units, then converted by reading the local position back; the
        // second call keeps that x and fixes the local height and depth.
        place->SetPosition({startPoster + posterDistance * static_cast<float>(i), 0.0f, 0.0f});
        engine::Vec3 local = place->localPosition();
        place->SetLocalPosition({local.x, 0.0f, -1.0f});
        if (i % 2 == 1) {
            // The tilt constant is in radians, while the transform takes degrees.
            place->SetLocalEulerAngles({0.0f, 0.0f, OddPosterTilt * 180.0f / 3.14159265f});
        }
        // Added once per name and in the same order, so posterObjects[i] belongs to Posters[i].
        posterObjects.emplace_back(poster);

        auto* sprite = poster->GetComponent<engine::ToolkitSprite>();
        const int spriteId = PosterSprites ? PosterSprites->GetSpriteIdByName(name) : -1;
        if (sprite != nullptr) {
            if (spriteId >= 0) {
                sprite->SetSprite(PosterSprites, spriteId);
            } else {
                // Without this the copy would show the template's own picture under a wrong name.
                sprite->SetEnabled(false);
            }
        }
        // The teaser has no episode behind it, so it takes no taps whatever count was saved.
        if (unlocked >= i && name != "ComingSoon-Poster") {
            // With a count of 2, posters 0, 1 and 2 get a handler and poster 3 does not.
            if (auto* item = poster->GetComponent<engine::TappableItem>()) {
                item->clicked.Add([this](engine::TappableItem& clicked) { HandlePosterClick(clicked); });
                item->parentItem = scrollItem;
            }
        }
        const TheatrePosterParts* parts = poster->GetComponent<TheatrePosterParts>();
        if (engine::GameObject* starbox = parts != nullptr ? parts->starbox.Get() : nullptr) {
            const bool preview = name == "Preview-Poster";
            // Set on every copy, shown or hidden, so the result does not depend on the template's
            // state.
            starbox->SetActive(preview);
            if (preview) {
                if (engine::TextMesh* mesh = parts->starboxText.Get()) {
                    mesh->SetText("+" + std::to_string(VideoBonus::GetVideoBonusStarAmount()));
                }
            }
        }
        engine::TextMesh* lockText = parts != nullptr ? parts->lockText.Get() : nullptr;
        if (lockText != nullptr) {
            // Off by default; the code further down turns it on again for locked episodes only.
            lockText->gameObject()->SetActive(false);
        }
        const bool episode = name != "Preview-Poster" && name != "ComingSoon-Poster";
        if (!episode || i <= unlocked) {
            continue;
        }
        if (sprite != nullptr && PosterSprites) {
            // Locked art is found by suffix, such as "episode5-lock" for "episode5". If there is
            // none, the poster keeps whatever the step above gave it.
            const int lockId = PosterSprites->GetSpriteIdByName(name + "-lock");
            if (lockId >= 0) {
                sprite->SetSprite(PosterSprites, lockId);
                // Needed when the plain picture was missing and the sprite was switched off above.
                sprite->SetEnabled(true);
            }
        }
        if (lockText == nullptr) {
            continue;
        }
        lockText->gameObject()->SetActive(true);
        // Only the next episode shows its distance. With a count of 2, poster 3 shows three times
        // the unlock step and poster 4 onwards the coming-up text.
        if (i == unlocked + 1) {
            const int feet = static_cast<int>(SaveManager::PosterUnlockDistance * static_cast<float>(i));
            lockText->SetText(Localizer::poster_unlockat + UnlockDistanceText(feet));
        } else {
            lockText->SetText(Localizer::poster_comingup);
        }
    }
}

// Lays the wood under the posters as a row that starts one plank distance per poster to the left
// of -anchorX, so the shelf has planks before its first poster too.
void TheatreUIManager::LayPlanks()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::ScrollableArea* area = PosterScrollArea.Get();
    engine::GameObject* content = area != nullptr ? area->contentContainer() : nullptr;
    const float anchorX = Anchor.Get() != nullptr ? Anchor.Get()->localPosition().x : 0.0f;
    const int count = static_cast<int>(Posters.size());
    for (int k = 0; k < PlanksPerPoster * count; ++k) {
        engine::GameObject* plank = eng.Instantiate(PlankTemplate, content);
        if (plank == nullptr) {
            engine::Log::Error("Theatre: the plank template is missing");
            return;
        }
        plank->SetName("Wood");
        engine::Transform* place = plank->transform();
        place->SetPosition(
            {-anchorX - PlankDistance * static_cast<float>(count) + PlankDistance * static_cast<float>(k),
             0.0f, 0.0f});
        const engine::Vec3 local = place->localPosition();
        // Each plank is 0.01 nearer than the one before, so overlaps are drawn in a fixed order.
        // Posters sit at local z -1, so fewer than 200 planks all stay behind them.
        place->SetLocalPosition({local.x, -353.0f, 1.0f - 0.01f * static_cast<float>(k)});
        planks.emplace_back(plank);
    }
}

// The overlay needs a closed drawer, no film, no advertisement on screen and a cached one ready.
// It is decided again each frame, so the hide and show calls must bear being repeated.
void TheatreUIManager::Update()
{
    // 1. The overlay of the rewarded video.
    if (isOpen || isPlaying || isViewingAdvertisement || !adIsCached) {
        HideAdPreview();
    } else {
        ShowAdPreview();
    }
    // 2.
    CheckDroppedReward();
    if (!isViewingAdvertisement) {
        CheckAdCacheTimer();
    }
    // 3.
    UpdateFullscreenFade();
    // 4.
    UpdateIdle();
}

// In normal size the button is held opaque. Enlarged, a touch sets the touch alpha and the value
// then falls by 1 per second: from 1.5 the button would hold for half a second and fade over the
// next full one.
void TheatreUIManager::UpdateFullscreenFade()
{
    platform::VideoPlayer* player = Player();
    if (player == nullptr || !player->IsEnlarged()) {
        fullscreenfade = 1.0f;
    } else if (engine::InputSystem::Current().GetTouch()) {
        fullscreenfade = FullscreenTouchAlpha;
    } else {
        fullscreenfade -= engine::Time::deltaTime();
    }
    // Alpha above 1 draws opaque and below 0 invisible, so the button holds before it fades.
    for (const auto& handle : FullscreenButtonFade) {
        if (engine::ToolkitSprite* sprite = handle.Get()) {
            sprite->SetAlpha(fullscreenfade);
        }
    }
}

// didIdle works as a latch: the popcorn clip is started once, and nothing counts down until
// StartWobzelIdleAnimation clears it.
void TheatreUIManager::UpdateIdle()
{
    if (didIdle) {
        return;
    }
    idleTimer -= engine::Time::deltaTime();
    if (idleTimer <= 0.0f) {
        didIdle = true;
        if (engine::SpriteAnimator* animator = WobzelAnimation.Get()) {
            animator->Play("Popcorn");
        }
    }
}

// Returns early while the idle clip runs, which keeps the current wait instead of drawing a new
// one.
void TheatreUIManager::StartWobzelIdleAnimation()
{
    engine::SpriteAnimator* animator = WobzelAnimation.Get();
    if (animator != nullptr && animator->IsPlaying("Idle")) {
        return;
    }
    if (animator != nullptr) {
        animator->Play("Idle");
    }
    idleTimer = engine::Random::Range(idleMin, idleMax);
    didIdle = false;
}

void TheatreUIManager::HandleAnimComplete(engine::SpriteAnimator& /*animator*/,
                                          const engine::SpriteAnimationClip& clip)
{
    // The name check keeps the end of another clip from restarting the wait.
    if (clip.name == "Popcorn") {
        StartWobzelIdleAnimation();
    }
}

void TheatreUIManager::ShowRewardedVideoButton()
{
    SetRewardedVideoButton(true);
}

void TheatreUIManager::HideRewardedVideoButton()
{
    SetRewardedVideoButton(false);
}

void TheatreUIManager::SetRewardedVideoButton(bool shown)
{
    const auto found = std::find(Posters.begin(), Posters.end(), "Preview-Poster");
    const auto p = static_cast<std::size_t>(found - Posters.begin());
    // The second test covers a shelf that was cut short because its template could not be copied.
    if (found == Posters.end() || p >= posterObjects.size()) {
        engine::Log::Info("did not find ad button");
        return;
    }
    if (engine::GameObject* poster = posterObjects[p].Get()) {
        poster->SetActive(shown);
    }
    // Runs for both states, so the later posters close the gap when the poster is hidden and make
    // room when it returns.
    PlaceLaterPosters(p, shown);
}

// Places from poster p instead of shifting, so repeated calls give the same result. For p = 1,
// posters 2 and 3 stand 1 and 2 slots on when it is shown, and 0 and 1 when it is hidden, so
// poster 2 takes the empty place.
void TheatreUIManager::PlaceLaterPosters(std::size_t p, bool shown)
{
    engine::GameObject* first = posterObjects[p].Get();
    if (first == nullptr) {
        return;
    }
    // A hidden poster keeps its position and can still serve as the base. World x is used for all
    // of them, so the scroll offset cancels out.
    const float baseX = first->transform()->position().x;
    for (std::size_t j = p + 1; j < posterObjects.size(); ++j) {
        engine::GameObject* poster = posterObjects[j].Get();
        if (poster == nullptr) {
            continue;
        }
        const float slots = static_cast<float>(j - p) - (shown ? 0.0f : 1.0f);
        // Only x is replaced; height and depth stay as BuildShelf set them.
        engine::Vec3 at = poster->transform()->position();
        at.x = baseX + posterDistance * slots;
        poster->transform()->SetPosition(at);
    }
}

void TheatreUIManager::SetMasterVolume(float volume)
{
    // Acts on the listener and so on all the game's sound, which is why OnDestroy puts it back to
    // full.
    engine::Engine::Current().Service<engine::AudioService>().SetListenerVolume(volume);
}

// Null when the view is gone or has no player, so callers have to test the result.
platform::VideoPlayer* TheatreUIManager::Player() const
{
    platform::VideoView* view = MoviePlayer.Get();
    return view != nullptr ? view->player() : nullptr;
}
