/*
 * Plays the end-of-run reveal and looks after the screen's video button. DoShowAnimation puts
 * everything into its starting state, has the button row made, and queues one sequence that slides
 * the panels in, flies the icons and counts up stars, distance and balance. Callbacks in that
 * sequence choose where stars fly from and to and switch their creation on and off, while Update
 * releases them one at a time. The numbers shown come from the count-ups, not from the flying
 * stars. PrepareButtons must run before the video button can be shown, hidden or given its star
 * amount.
 */
#include "run_ui/EndScreenManager.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/StarEndPosition.h"
#include "run_ui/BadgeCounters.h"
#include "run_ui/EndButtonMaker.h"
#include "run_ui/EndButtonParts.h"
#include "run_ui/RendererAlpha.h"
#include "run_ui/VideoBonus.h"

namespace {

// Where the icons fly in from, and the bend of their path.
constexpr float IconStartX = -2750.0f;
// An offset from each icon's resting place: added to it, it gives the point the path passes
// through before landing.
const engine::Vec3 IconPathBend{-1250.0f, 200.0f, 0.0f};
// Local y of the header and the totals panel before and after they slide in.
constexpr float HeaderStartY = 315.0f;
constexpr float HeaderEndY = -275.0f;
constexpr float ContainerStartY = 250.0f;
constexpr float ContainerEndY = -1000.0f;
// The share button's rise.
constexpr float ShareStartY = -350.0f;
constexpr float ShareEndY = -705.0f;
// Catmull-Rom samples per segment of the icons' paths.
constexpr int IconPathSamples = 10;
// A video button that is off is drawn at this opacity.
constexpr float AdButtonOffAlpha = 0.25f;
// The total's count-up after a paid video.
constexpr float VideoStarCountSeconds = 0.5f;

// These must equal the object names EndButtonMaker gives its buttons, not the aliases it accepts;
// a button missing here would not be shrunk for its pop-in.
const char* const BottomButtons[] = {"HomeButton",    "RestartButton",  "StoreButton", "AdButton",
                                     "TheatreButton", "ContinueButton", "ShareButton"};

// Passes an unset node through as none, so callers need only one null check, on the renderer.
engine::Renderer* RendererOf(engine::Transform* node)
{
    return node != nullptr ? node->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

// A count-up of one of the screen's values from `from` to `to`, shown in `text` on every step.
engine::Tween CountUp(engine::Handle<EndScreenManager> screen, int from, int to, float seconds,
                      int EndScreenManager::*value, engine::TextMesh* text)
{
    // The tween can outlive the text, so it holds a handle and looks the text up again on every
    // step.
    engine::Handle<engine::TextMesh> shown(text);
    return engine::Tweens::Value(from, to, seconds, [screen, value, shown](int v) {
        if (EndScreenManager* manager = screen.Get()) {
            manager->*value = v;
            manager->UpdateTally(shown.Get(), static_cast<float>(v));
        }
    });
}

// Runs the screen's operations in order while it exists.
template <class... Ops> std::function<void()> Calls(engine::Handle<EndScreenManager> screen, Ops... ops)
{
    // The fold runs the operations left to right, which lets a caller set the star targets first
    // and start the stars second in one callback.
    return [screen, ops...] {
        if (EndScreenManager* manager = screen.Get()) {
            (((*manager).*ops)(), ...);
        }
    };
}

} // namespace

std::string EndScreenManager::Grouped(long long number)
{
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetCommaInt(number);
    }
    return engine::FormatGrouped(number, ",");
}

// Without a localizer the number is shown as it is, grouped but with no unit.
std::string EndScreenManager::DistanceDisplay(int feet)
{
    if (Localizer* localizer = Localizer::instance()) {
        return localizer->GetUnitDisplay(feet, false);
    }
    return engine::FormatGrouped(feet, ",");
}

void EndScreenManager::UpdateTally(engine::TextMesh* text, float tally)
{
    if (text == nullptr) {
        return;
    }
    const long long value = std::llround(tally);
    const std::string& name = text->gameObject()->name();
    // The object's name picks the format: "StarText" shows 1234 as "+1,234" when there is no
    // localizer, a name containing "DistanceText" goes through DistanceDisplay, and others get the
    // plain grouped number. Renaming one of these objects changes what it shows.
    if (name == "StarText") {
        text->SetText("+" + Grouped(value));
    } else if (name.find("DistanceText") != std::string::npos) {
        text->SetText(DistanceDisplay(static_cast<int>(value)));
    } else {
        text->SetText(Grouped(value));
    }
}

void EndScreenManager::UpdateBike()
{
    if (engine::Transform* rocket = bikeRocket.Get()) {
        // Zero or less means no rocket, so the node is hidden; number 3 selects the sprite
        // "Rocket_3_01".
        const int number = SaveManager::rocket.Value();
        rocket->gameObject()->SetActive(number > 0);
        if (number > 0) {
            if (auto* sprite = rocket->gameObject()->GetComponent<engine::ToolkitSprite>()) {
                sprite->SetSprite(sprite->collection(), "Rocket_" + std::to_string(number) + "_01");
            }
        }
    }
    const std::string wheel = "Wheel_" + std::to_string(SaveManager::wheel.Value());
    for (const engine::Handle<engine::ToolkitSprite>& part : bikeWheels) {
        if (engine::ToolkitSprite* sprite = part.Get()) {
            sprite->SetSprite(sprite->collection(), wheel);
        }
    }
}

void EndScreenManager::SetStarBoxText()
{
    // Does nothing until PrepareButtons has found a video button with a star text.
    if (engine::TextMesh* mesh = adButtonStarBoxText.Get()) {
        mesh->SetText("+" + std::to_string(VideoBonus::GetVideoBonusStarAmount()));
    }
}

void EndScreenManager::PrepareButtons()
{
    // The row is made by EndButtonMaker when the reveal starts, from the economy's button order (which
    // may name any of them, or an old saved copy of it none), so no builder can hand these buttons over:
    // they are looked up in the maker's row by the names it gives them (the continue button, the
    // screen's own, lies in the same row). Their own parts come with each copy (EndButtonParts).
    const EndButtonMaker* maker = gameObject()->GetComponent<EndButtonMaker>();
    // The maker fills an unset parent in its Start, so until that has run there may be no row to
    // search.
    engine::Transform* row = maker != nullptr ? maker->buttonParent.Get() : nullptr;
    if (row == nullptr) {
        return;
    }
    // The economy's order may leave out any of these, so a missing button is skipped.
    for (const char* name : BottomButtons) {
        engine::Transform* button = row->Find(name);
        if (button == nullptr) {
            continue;
        }
        // Invisible until the end buttons pop in.
        button->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::GameObject* object = button->gameObject();
        const EndButtonParts* parts = object->GetComponent<EndButtonParts>();
        const std::string buttonName = name;
        if (buttonName == "AdButton") {
            // Kept for ShowRewardedVideoButton, HideRewardedVideoButton and UpdateStarBox, which
            // work on these handles without searching the row again. A button without parts clears
            // the star box handles.
            adButtonRef = object->GetComponent<engine::TappableItem>();
            adButtonSprite = object->GetComponent<engine::ToolkitSprite>();
            adButtonCollider = object->GetComponent<engine::TapCollider>();
            adButtonStarBox = parts != nullptr ? parts->starBox.Get() : nullptr;
            adButtonStarBoxText = parts != nullptr ? parts->starBoxText.Get() : nullptr;
            if (engine::GameObject* box = adButtonStarBox.Get()) {
                box->SetActive(true);
            }
            // Has to come after the star text handle is set above, since it writes through that
            // handle.
            SetStarBoxText();
        } else if (buttonName == "StoreButton") {
            if (parts != nullptr) {
                BadgeCounters::UpdateStoreCounter(parts->counter.Get(), true);
            }
        } else if (buttonName == "TheatreButton") {
            if (parts != nullptr) {
                BadgeCounters::UpdateTheatreCounter(parts->counter.Get());
            }
        }
    }
}

// Works in two stages: everything up to the button row takes effect at once, so nothing shows its
// final state early, and the rest only queues steps that run later. Parts that are unset are left
// out of both stages. The finished sequence is handed back to the caller.
engine::Sequence EndScreenManager::DoShowAnimation(float delay, int starsInit, int starsEarned,
                                                   int distanceStars, bool highscore, int oldhighscore,
                                                   std::function<void()> callAfterPanUp)
{
    // With 100 stars in the balance, 20 earned and 5 for distance, starsPlusDist is 25 and
    // starsTotal 125; the last count-up takes starsTally from 100 to 125.
    starsTally = starsInit;
    starsDist = distanceStars;
    starsPlusDist = starsEarned + distanceStars;
    starsTotal = starsEarned + distanceStars + starsInit;
    animHighScore = oldhighscore;
    UpdateBike();

    struct Icon {
        engine::Transform* node = nullptr;
        engine::Vec3 rest;
        float angle = 0.0f;
    };
    Icon wobzelFlight{wobzelIcon.Get(), {}, 0.0f};
    Icon bikeFlight{bikeIcon.Get(), {}, 0.0f};
    for (Icon* icon : {&wobzelFlight, &bikeFlight}) {
        if (icon->node == nullptr) {
            continue;
        }
        // The resting place and angle are read before the icon is moved off to the left, because
        // the flight has to end there.
        icon->rest = icon->node->localPosition();
        // Brings the angle into 0 to 360: -30 becomes 330 and 400 becomes 40.
        icon->angle = std::fmod(icon->node->localEulerAngles().z, 360.0f);
        if (icon->angle < 0.0f) {
            icon->angle += 360.0f;
        }
        icon->node->SetLocalPosition({IconStartX, icon->rest.y, icon->rest.z});
        icon->node->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }

    engine::TextMesh* distanceCount = distanceText.Get();
    // This local is the text and hides the member starCount, which is the number of stars still to
    // fly.
    engine::TextMesh* starCount = starText.Get();
    engine::TextMesh* bestText = bestDistanceText.Get();
    engine::TextMesh* totalText = totalStarText.Get();
    engine::Transform* header = headerBanner.Get();
    engine::Transform* container = totals.Get();
    engine::Renderer* sparkle1 = RendererOf(stars1.Get());
    engine::Renderer* sparkle2 = RendererOf(stars2.Get());
    engine::Renderer* starIcon = RendererOf(starTextIcon.Get());
    if (distanceCount != nullptr) {
        distanceCount->SetText("0");
    }
    if (header != nullptr) {
        engine::Vec3 p = header->localPosition();
        header->SetLocalPosition({p.x, HeaderStartY, p.z});
    }
    // Stays hidden through the whole reveal; DoShowShare brings it back.
    if (engine::Transform* share = shareEndButton.Get()) {
        share->gameObject()->SetActive(false);
    }
    if (starCount != nullptr) {
        starCount->SetText("+0");
    }
    // The cast gives the list a single element type, without which the loop would not compile.
    // Their colour is reset to white as well as made transparent, and the icon phase fades them
    // in.
    for (engine::Renderer* faded :
         {static_cast<engine::Renderer*>(starCount), sparkle1, sparkle2, starIcon}) {
        if (faded != nullptr) {
            faded->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        }
    }
    if (bestText != nullptr) {
        // Starts from the old record; it moves only if this run beat it.
        bestText->SetText(DistanceDisplay(oldhighscore));
    }
    if (totalText != nullptr) {
        totalText->SetText(Grouped(starsTally));
    }
    if (container != nullptr) {
        engine::Vec3 p = container->localPosition();
        container->SetLocalPosition({p.x, ContainerStartY, p.z});
    }
    // The row has to exist before PrepareButtons, which finds the buttons by name and shrinks
    // them.
    if (auto* maker = gameObject()->GetComponent<EndButtonMaker>()) {
        maker->MakeButtonArrangement(EconomyLoader::endButtonOrder, EconomyLoader::endButtonAreaWidth, 0.0f,
                                     0.0f);
    }
    PrepareButtons();

    // Read once while the sequence is built, so the later count-up uses the distance as it stands
    // now.
    const int distance = RunLedger::CurrentDistance();
    engine::Handle<EndScreenManager> self(this);
    engine::Sequence reveal = engine::Sequence::Create();
    reveal.SetLink(*gameObject());

    // 1-2: the header and the totals slide in.
    reveal.AppendInterval(delay);
    if (header != nullptr) {
        reveal.Append(engine::Tweens::MoveLocalY(header, HeaderEndY, 0.5f).SetEase(engine::Ease::OutCubic));
    }
    if (container != nullptr) {
        reveal.Join(
            engine::Tweens::MoveLocalY(container, ContainerEndY, 0.5f).SetEase(engine::Ease::OutCubic));
    }
    // 3: the camera's pan-up frees what the run no longer needs.
    reveal.AppendCallback([callAfterPanUp] {
        // The caller may pass an empty function, and calling one would throw.
        if (callAfterPanUp) {
            callAfterPanUp();
        }
    });
    // 4: the icons fly in and the run's star counter appears.
    bool iconPhase = false;
    // The first tween placed is appended and the later ones join it, so the icons and fades begin
    // together whichever of them are missing. The flag is captured by reference so that it carries
    // over from one call to the next.
    auto place = [&reveal, &iconPhase](const engine::Tween& tween) {
        if (iconPhase) {
            reveal.Join(tween);
        } else {
            reveal.Append(tween);
            iconPhase = true;
        }
    };
    if (wobzelFlight.node != nullptr) {
        engine::Handle<engine::Transform> node(wobzelFlight.node);
        // Flies through the bend point to rest. The sprite animation runs during the flight and is
        // stopped on landing.
        place(engine::Tweens::PathLocal(wobzelFlight.node,
                                        {wobzelFlight.rest + IconPathBend, wobzelFlight.rest}, 0.75f,
                                        IconPathSamples)
                  .SetEase(engine::Ease::OutSine)
                  .OnComplete([node] {
                      if (engine::Transform* n = node.Get()) {
                          if (auto* animator = n->gameObject()->GetComponent<engine::SpriteAnimator>()) {
                              animator->Stop();
                          }
                      }
                  }));
        place(engine::Tweens::RotateLocal(wobzelFlight.node, wobzelFlight.angle, 0.75f)
                  .SetEase(engine::Ease::OutSine));
    }
    if (bikeFlight.node != nullptr) {
        // The same path shape in 0.5 seconds instead of 0.75, so the bike lands first.
        place(engine::Tweens::PathLocal(bikeFlight.node, {bikeFlight.rest + IconPathBend, bikeFlight.rest},
                                        0.5f, IconPathSamples)
                  .SetEase(engine::Ease::OutSine));
        place(engine::Tweens::RotateLocal(bikeFlight.node, bikeFlight.angle, 0.5f)
                  .SetEase(engine::Ease::OutSine));
    }
    for (engine::Renderer* faded : {sparkle1, starIcon, sparkle2}) {
        if (faded != nullptr) {
            // Held back 0.2 seconds within the phase, so the sparkles and the star icon follow the
            // number.
            place(engine::Tweens::Fade(faded, 1.0f, 0.25f).SetDelay(0.2f).SetEase(engine::Ease::OutCubic));
        }
    }
    if (starCount != nullptr) {
        place(engine::Tweens::Fade(starCount, 1.0f, 0.25f).SetEase(engine::Ease::OutCubic));
    }
    // 5: the run's stars count up.
    if (starsEarned > 0) {
        // A run that earned nothing skips both the count and the pause after it, leaving the
        // counter at "+0".
        reveal.Append(CountUp(self, 0, starsEarned, EconomyLoader::endDurationCollected,
                              &EndScreenManager::animStarsEarned, starCount)
                          .SetEase(engine::Ease::OutCubic));
        reveal.AppendInterval(EconomyLoader::endDelayCollected);
    }
    // 6: the distance counts up, paying its stars into the run's counter.
    if (distance > 0) {
        if (distanceStars > 0) {
            // Queued ahead of the count-up so that stars are already flying while the distance
            // runs.
            reveal.AppendCallback(
                Calls(self, &EndScreenManager::SetStarTargetsForDistance, &EndScreenManager::StartStars));
        }
        // One duration for all three counts, so the distance, the record and the stars finish
        // together.
        const float seconds = EconomyLoader::endDurationDistance;
        reveal.Append(CountUp(self, 0, distance, seconds, &EndScreenManager::animScoreTotal, distanceCount)
                          .SetEase(engine::Ease::InCubic));
        if (highscore) {
            // The record climbs from its old value to this run's distance, for example from 800 to
            // 950.
            reveal.Join(
                CountUp(self, oldhighscore, distance, seconds, &EndScreenManager::animHighScore, bestText)
                    .SetEase(engine::Ease::InOutCubic));
        }
        if (distanceStars > 0) {
            // Carries on from where the earned stars stopped: 20 earned and 5 for distance count
            // from 20 to 25.
            reveal.Join(CountUp(self, starsEarned, starsPlusDist, seconds, &EndScreenManager::animStarsEarned,
                                starCount)
                            .SetEase(engine::Ease::OutCubic));
        }
        // Queued even when no stars were started, which is harmless: it only clears the flag and
        // the number left.
        reveal.AppendCallback(Calls(self, &EndScreenManager::StopStars));
        reveal.AppendInterval(EconomyLoader::endDelayDistance);
    }
    // 7: the run's stars fly into the balance, which counts up to the new total.
    if (starsPlusDist > 0) {
        // Covers earned and distance stars together, so it also runs when only one of them is
        // above zero.
        reveal.AppendCallback(
            Calls(self, &EndScreenManager::SetStarTargetsForFinal, &EndScreenManager::StartStars));
        reveal.Append(CountUp(self, starsInit, starsTotal, EconomyLoader::endDurationTotal,
                              &EndScreenManager::starsTally, totalText)
                          .SetEase(engine::Ease::OutCubic));
        // Ends the flight when the balance has reached its total, even if some stars were never
        // released.
        reveal.AppendCallback(Calls(self, &EndScreenManager::StopStars));
    }
    return reveal;
}

// Stars leave the distance text and land on the run's star icon. They start transparent and fade
// in on the way, and end at full scale.
void EndScreenManager::SetStarTargetsForDistance()
{
    curStarSrc = distanceText ? distanceText->transform() : nullptr;
    curStarTarget = starTextIcon;
    starStartAlpha = 0.0f;
    starEndScale = 1.0f;
    // How many may fly at most; the step's duration can cut that short.
    starCount = starsDist;
}

// Stars leave the run's star icon for the balance icon, visible from the start and shrinking to
// half scale.
void EndScreenManager::SetStarTargetsForFinal()
{
    curStarSrc = starTextIcon;
    curStarTarget = totalStarIcon;
    starStartAlpha = 1.0f;
    starEndScale = 0.5f;
    starCount = starsPlusDist;
}

void EndScreenManager::StartStars()
{
    // From zero, so the first star appears only after a full starTime has passed.
    starTimer = 0.0f;
    isCreatingStars = true;
}

void EndScreenManager::StopStars()
{
    // Stars not yet released are dropped. The totals are unaffected, since the count-ups reach
    // their end values on their own.
    isCreatingStars = false;
    starCount = 0;
}

void EndScreenManager::Update()
{
    if (!isCreatingStars) {
        return;
    }
    // Releases at most one star per frame and discards the surplus time: with a starTime of 0.05,
    // a frame of 0.12 seconds gives one star, not two.
    starTimer += engine::Time::deltaTime();
    if (starTimer >= starTime) {
        starTimer = 0.0f;
        CreateStar();
    }
}

// Copies the run's star icon and sends the copy from the current source to the current target in
// 0.2 seconds, after which it is destroyed.
void EndScreenManager::CreateStar()
{
    engine::Transform* source = curStarSrc.Get();
    engine::Transform* target = curStarTarget.Get();
    engine::Transform* icon = starTextIcon.Get();
    // Checked before the number goes down, so a missing end point uses up no star.
    if (starCount <= 0 || source == nullptr || target == nullptr || icon == nullptr) {
        return;
    }
    --starCount;
    SoundManager::PlaySound("collect-star");
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* star = eng.Instantiate(*icon->gameObject(), gameObject());
    star->SetName("FlyingStar");
    // The copy brings this component along from the icon; it is removed because the position set
    // below and the tween place the flying star.
    if (auto* placement = star->GetComponent<StarEndPosition>()) {
        star->RemoveComponent(placement);
    }
    // World positions, since source, target and the new star may have different parents.
    const engine::Vec3 from = source->position();
    const engine::Vec3 to = target->position();
    engine::Transform* node = star->transform();
    // The star takes the target's depth less one from the start, so its z stays constant in flight
    // while x and y change.
    node->SetPosition({from.x, from.y, to.z - 1.0f});
    engine::Handle<engine::GameObject> handle(star);
    engine::Tweens::Move(node, {to.x, to.y, to.z - 1.0f}, 0.2f)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([handle] {
            // The star may already be gone by the time the tween completes, so it is looked up
            // again through the handle.
            if (engine::GameObject* arrived = handle.Get()) {
                engine::Engine::Current().Destroy(arrived);
            }
        });
    engine::Tweens::Scale(node, starEndScale, 0.2f).SetEase(engine::Ease::InOutSine);
    if (auto* sprite = star->GetComponent<engine::ToolkitSprite>()) {
        // The copied icon may be at any point of its own fade, so the opacity is set outright.
        // Starting from 0 the star fades in; starting from 1 the fade changes nothing.
        SetRendererAlpha(sprite, starStartAlpha);
        engine::Tweens::Fade(sprite, 1.0f, starFadeTime).SetEase(engine::Ease::Linear);
    }
}

// Follows the reveal: after half a second the run's star icon and number fade out together, making
// way for the share button to slide in. Without a share button only the fades are played.
void EndScreenManager::DoShowShare()
{
    engine::Renderer* starIcon = RendererOf(starTextIcon.Get());
    // A renderer here, again hiding the member starCount.
    engine::Renderer* starCount = starText.Get();
    engine::Transform* share = shareEndButton.Get();
    engine::Sequence show = engine::Sequence::Create();
    show.SetLink(*gameObject());
    show.AppendInterval(0.5f);
    bool first = true;
    for (engine::Renderer* faded : {starIcon, starCount}) {
        if (faded == nullptr) {
            continue;
        }
        engine::Tween fade = engine::Tweens::Fade(faded, 0.0f, 0.25f).SetEase(engine::Ease::OutCubic);
        // Whichever part exists first is appended and the other joins it, so both fade at once
        // even if one is unset.
        first ? show.Append(fade) : show.Join(fade);
        first = false;
    }
    if (share == nullptr) {
        return;
    }
    engine::Handle<engine::Transform> shareHandle(share);
    // Placed and switched on in a callback, once the fades are over; moving it before switching it
    // on keeps it from showing at its old place.
    show.AppendCallback([shareHandle] {
        if (engine::Transform* node = shareHandle.Get()) {
            engine::Vec3 p = node->localPosition();
            node->SetLocalPosition({p.x, ShareStartY, p.z});
            node->gameObject()->SetActive(true);
        }
    });
    show.Append(engine::Tweens::MoveLocalY(share, ShareEndY, 0.5f).SetEase(engine::Ease::OutCubic));
}

void EndScreenManager::UpdateStarBox()
{
    if (engine::GameObject* box = adButtonStarBox.Get()) {
        box->SetActive(true);
    }
    // The amount is asked for again, so the box shows the current bonus and not the one from when
    // the row was made.
    SetStarBoxText();
}

void EndScreenManager::ShowRewardedVideoButton()
{
    engine::TappableItem* item = adButtonRef.Get();
    // The item's enabled flag doubles as the button's state, so repeated calls do nothing, as do
    // calls when the row has no video button.
    if (item == nullptr || item->enabled()) {
        return;
    }
    item->SetEnabled(true);
    if (engine::TapCollider* collider = adButtonCollider.Get()) {
        collider->SetEnabled(true);
    }
    SetRendererAlpha(adButtonSprite.Get(), 1.0f);
    UpdateStarBox();
}

// The reverse of ShowRewardedVideoButton. The button stays in the row, faint and without its star
// box, but takes no taps.
void EndScreenManager::HideRewardedVideoButton()
{
    engine::TappableItem* item = adButtonRef.Get();
    if (item == nullptr || !item->enabled()) {
        return;
    }
    item->SetEnabled(false);
    if (engine::TapCollider* collider = adButtonCollider.Get()) {
        collider->SetEnabled(false);
    }
    SetRendererAlpha(adButtonSprite.Get(), AdButtonOffAlpha);
    if (engine::GameObject* box = adButtonStarBox.Get()) {
        box->SetActive(false);
    }
}

// Expects the bonus to be in the saved balance already, and counts up to that balance from the
// amount before it: 500 with a bonus of 50 runs from 450 to 500. The sound plays even if there is
// no total to update.
void EndScreenManager::DelayedStarUpdate()
{
    SoundManager::PlaySound("collect-star-multiple");
    engine::TextMesh* total = totalStarText.Get();
    if (total == nullptr) {
        return;
    }
    const int balance = SaveManager::GetCurrency();
    const int from = balance - VideoBonus::GetVideoBonusStarAmount();
    engine::Handle<engine::TextMesh> text(total);
    // An earlier count still running would write to the same text, so it is stopped before the new
    // starting value is shown.
    videoStarTween.Kill(false);
    total->SetText(Grouped(from));
    // Writes the text directly instead of going through CountUp, so starsTally keeps the value the
    // reveal left in it.
    videoStarTween = engine::Tweens::Value(from, balance, VideoStarCountSeconds,
                                           [text](int value) {
                                               if (engine::TextMesh* mesh = text.Get()) {
                                                   mesh->SetText(Grouped(value));
                                               }
                                           })
                         .SetEase(engine::Ease::OutCubic)
                         .SetLink(*this);
}
