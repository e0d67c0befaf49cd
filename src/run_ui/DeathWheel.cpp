/*
 * Drives a prize wheel from the player's drag to the prize being handed over. Update reads the
 * disc's turn and the touch until a fast enough release sets isLocked; physics then turns the disc
 * while FixedUpdate carries the pegs along, and Update waits for it to stop. The stop leads
 * through TakeResult and ChooseSegment to a pulse, whose end either returns the prize or raises
 * the respin banner. While the banner waits, FixedUpdate counts down to ReturnResult, unless
 * RejectLastSpin clears isLocked and isDone for another spin. Start has to run before TurnOn,
 * because it records the resting positions and fades out the hint that TurnOn fades in.
 */
#include "run_ui/DeathWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/RendererAlpha.h"

namespace {

// The hint's fades, the countdown overlay's fades and its dimming.
constexpr float HintFadeSeconds = 0.5f;
constexpr float OverlayFadeSeconds = 0.25f;
constexpr float OverlayAlpha = 0.8f;
// The prize icon's pulse.
constexpr float PulseScale = 1.5f;
// One direction of the pulse: growing and shrinking back take 0.7 s together, and ChooseSegment
// waits equally long when there is no icon to pulse.
constexpr float PulseSeconds = 0.35f;
// The respin banner: rise from this far below, its rise, and its bob.
constexpr float BannerDrop = 500.0f;
constexpr float BannerRiseSeconds = 0.5f;
constexpr float BannerBob = 25.0f;
// One direction of the bob, so a full rise and fall takes 2 s.
constexpr float BannerBobSeconds = 1.0f;
// The arrow ripple: one step, the grown scale and the pause after a ripple.
constexpr float RippleStep = 0.1f;
constexpr float RippleScale = 1.2f;
constexpr float RipplePause = 0.5f;
// The countdown digit: its fade-in, its shrink from 1.1 and the text's own size.
constexpr float DigitFadeSeconds = 1.0f;
constexpr float DigitShrinkSeconds = 0.5f;
constexpr float DigitStartScale = 1.1f;
constexpr float CountdownTextScale = 2.0f * 100.0f;
// Touches closer to the centre than this have no direction.
constexpr float CentreEpsilon = 0.00001f;

// The first field has to match the segment object's name without its "-Icon" ending. It is also
// the string passed to CheckReturn and the tail of the analytics event, so renaming an entry
// touches all three.
const DeathWheelPrize Prizes[] = {
    {"Money", "wol-win", true},   {"Bomb", "wol-win", true},   {"Bike", "wol-win", true},
    {"Stars", "wol-win", true},   {"Bean", "wol-win", false},  {"Asteroid", "wol-win", false},
    {"Skull", "wol-lose", false}, {"Poop", "wol-lose", false},
};

// Null when there is no HUD, so callers test the result before using it.
GameUIManager* Hud()
{
    return GameUIManager::instance.Get();
}

// Accepts null, so callers can pass a handle's content straight in and a part the template left
// out is skipped.
template <class T> void FadeTo(T* renderer, float alpha, float seconds)
{
    if (renderer != nullptr) {
        engine::Tweens::Fade(renderer, alpha, seconds).SetEase(engine::Ease::OutCubic);
    }
}

engine::HingeJoint2D* HingeOf(engine::Transform* node)
{
    return node != nullptr ? node->gameObject()->GetComponent<engine::HingeJoint2D>() : nullptr;
}

} // namespace

// Rules ----------------------------------------------------------------------------------------------

DeathWheelPrize DeathWheel::PrizeFor(const std::string& segmentName)
{
    for (const DeathWheelPrize& prize : Prizes) {
        // "Bomb-Icon" matches the entry "Bomb"; the comparison is exact, including upper and lower
        // case.
        if (segmentName == prize.result + "-Icon") {
            return prize;
        }
    }
    // An empty name ends here too: ChooseSegment passes one when nothing lay under the tip, so a
    // spin still yields a result.
    return {"None", "wol-win", true};
}

// Negative is clockwise: from 5 to 355 degrees gives -10, and from 350 to 10 gives 20.
float DeathWheel::FramePower(float angle, float previousAngle)
{
    // A drag across 0/360 degrees is the small turn it looks like, not a turn of almost a circle.
    return engine::DeltaAngle(previousAngle, angle);
}

std::optional<float> DeathWheel::FlickSpeed(float power, float randomOffset)
{
    // The test is written as a negation so that a NaN power is refused as well. A power of -0.5
    // gives no spin, while exactly -1 does.
    if (!(power <= minSpinActivate)) {
        return std::nullopt;
    }
    // Clockwise is negative, so min picks the faster turn. With an offset of 2, a power of -4 is
    // raised to the base speed and gives (-15 + 2) * 50 = -650, and a power of -30 gives -28 * 50
    // = -1400.
    return (std::min(power, minSpinPower) + randomOffset) * FlickScale;
}

int DeathWheel::CountdownValue(float timeout, float elapsed)
{
    // With a timeout of 3.25 the first step leaves about 3.23, which rounds up to 4 and is capped
    // to 3. The 3 therefore stays for 1.25 s and the 2 and the 1 for a second each; 0 comes up
    // once the time has run out.
    return std::min(3, static_cast<int>(std::ceil(timeout - elapsed)));
}

float DeathWheel::FixedStepRealSeconds()
{
    const float scale = engine::Time::timeScale();
    const float h = engine::Time::fixedDeltaTime();
    // At half speed a step of 0.02 game seconds lasts 0.04 real seconds. A time scale of zero
    // would divide by zero, so the plain step is returned then.
    return scale > 0.0f ? h / scale : h;
}

// Lifecycle ------------------------------------------------------------------------------------------

void DeathWheel::OnEnable()
{
    ButtonPressFeedback::HandleButtonScaleAssign(respinAdButton.Get());
    ButtonPressFeedback::HandleButtonScaleAssign(respinFreeButton.Get());
}

void DeathWheel::OnDisable()
{
    ButtonPressFeedback::HandleButtonScaleRemove(respinAdButton.Get());
    ButtonPressFeedback::HandleButtonScaleRemove(respinFreeButton.Get());
    // The click subscription is dropped here and not restored by OnEnable; WireAdButton adds it
    // when a banner has finished rising.
    UnwireAdButton();
}

void DeathWheel::Start()
{
    if (respinBanner) {
        // The banner must stand at its final place when this runs: the rise, the bob and the slide
        // away are all measured from this position.
        respinStartPos = respinBanner->transform()->localPosition();
    }
    if (engine::ToolkitSprite* sprite = SpinSprite.Get()) {
        sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    for (const auto& text : SpinText) {
        SetRendererAlpha(text.Get(), 0.0f);
    }
    for (const auto* arrows : {&LeftArrows, &RightArrows}) {
        for (const auto& arrow : *arrows) {
            if (engine::ToolkitSprite* sprite = arrow.Get()) {
                sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            }
        }
    }
    // In world 1 just the picture changes. The prize is looked up by the segment's name, so it
    // does not follow the icon.
    if (SaveManager::currentWorld == 1 && Wheel) {
        if (engine::ToolkitSprite* sprite = asteroidIcon.Get()) {
            sprite->SetSprite(sprite->collection(), "SpinIcon_TrashCan");
        }
    }
    pegPos.clear();
    for (const auto& peg : pegs) {
        // A missing peg still gets an entry, which keeps pegPos[i] matched to pegs[i].
        pegPos.push_back(peg ? peg->transform()->localPosition() : engine::Vec3());
    }
    if (engine::Transform* wheel = Wheel.Get()) {
        // The disc starts at a multiple of 45 degrees, an eighth of a turn: a draw of 3 gives 135.
        const float start = static_cast<float>(engine::Random::RangeInt(0, 8)) * 45.0f;
        const engine::Vec3 euler = wheel->localEulerAngles();
        wheel->SetLocalEulerAngles({euler.x, euler.y, start});
        if (engine::Rigidbody2D* body = WheelBody()) {
            // The body gets the same angle as the transform so that physics and drawing start from
            // one orientation.
            body->SetRotation(start);
        }
    }
    // Read after the disc has been turned, so that the random start does not count as movement for
    // the clicks or for the drag.
    soundAngle = WheelAngle();
    prevAngle = soundAngle;
    LockSpin();
    StartArrowRipple(LeftArrows, leftRipple);
    StartArrowRipple(RightArrows, rightRipple);
    AnalyticsAdjust::LogEvent("ticket_spin");
}

void DeathWheel::SetupDeathWheel()
{
    if (engine::TappableItem* free = respinFreeButton.Get()) {
        free->gameObject()->SetActive(false);
    }
    if (engine::TappableItem* ad = respinAdButton.Get()) {
        ad->gameObject()->SetActive(true);
    }
    if (engine::GameObject* banner = respinBanner.Get()) {
        banner->SetActive(false);
    }
    if (engine::ToolkitSprite* overlay = countdownOverlay.Get()) {
        overlay->gameObject()->SetActive(false);
    }
    if (engine::TextMesh* text = countdownText.Get()) {
        text->gameObject()->SetActive(false);
    }
    didSetup = true;
}

// Resets the state of a spin but leaves allowRespin alone, so a wheel whose respin has been used
// does not offer another one after being turned on again.
void DeathWheel::TurnOn()
{
    holdRespinTimeout = false;
    waitForRespin = false;
    curRespinTimeout = 0.0f;
    isDone = false;
    isLocked = false;
    UnlockSpin();
    // The parts go home before the hinges and dynamic bodies are switched on, so the joints take
    // hold with the disc and the ticker in their proper places.
    HoldParts();
    SetBodies(true);
    isEnabled = true;
    prevAngle = WheelAngle();
    if (GameUIManager* hud = Hud()) {
        hud->rewardAdState = GameUIManager::RewardAdState::REWARD_WHEEL;
    }
}

void DeathWheel::TurnOff()
{
    SetBodies(false);
    isEnabled = false;
    // A drag cut off here must not carry on with the old start angles when the wheel is turned on
    // again.
    isDown = false;
    if (GameUIManager* hud = Hud()) {
        hud->rewardAdState = GameUIManager::RewardAdState::REWARD_STARS;
    }
}

void DeathWheel::SetBodies(bool dynamic)
{
    const engine::RigidbodyType2D type =
        dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic;
    for (engine::Transform* node : {Wheel.Get(), Ticker.Get()}) {
        if (node == nullptr) {
            continue;
        }
        if (engine::HingeJoint2D* hinge = HingeOf(node)) {
            hinge->SetEnabled(dynamic);
        }
        if (auto* body = node->gameObject()->GetComponent<engine::Rigidbody2D>()) {
            body->SetBodyType(type);
            if (!dynamic) {
                // A kinematic body keeps its velocity, as no force or friction slows it, so the
                // disc would go on turning without this.
                body->SetAngularVelocity(0.0f);
            }
        }
    }
}

// Frame: ticker, spin and input ----------------------------------------------------------------------

float DeathWheel::WheelAngle() const
{
    // Wraps into one circle, since a drag can write angles outside it: -30 reads as 330. Without a
    // disc the angle is 0.
    return Wheel ? engine::Repeat(Wheel->localEulerAngles().z, 360.0f) : 0.0f;
}

engine::Rigidbody2D* DeathWheel::WheelBody() const
{
    return Wheel ? Wheel->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::Rigidbody2D* DeathWheel::TickerBody() const
{
    return Ticker ? Ticker->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void DeathWheel::Update()
{
    if (!isEnabled) {
        return;
    }
    UpdateTicker();
    const float angle = WheelAngle();
    if (isLocked) {
        // The pegs are drawn where they sit on the rim (the physics step carries them a step ahead).
        for (std::size_t i = 0; i < pegs.size() && i < pegPos.size(); ++i) {
            if (engine::Rigidbody2D* peg = pegs[i].Get()) {
                peg->transform()->SetLocalPosition(pegPos[i]);
            }
        }
        // The mark moves to the current angle instead of by a fixed 10 degrees, so a frame that
        // turns the disc by 25 degrees plays one click, not two.
        if (std::fabs(engine::DeltaAngle(soundAngle, angle)) >= ClickDegrees) {
            soundAngle = angle;
            SoundManager::PlaySound("wol-click");
        }
        engine::Rigidbody2D* body = WheelBody();
        // A missing body counts as stopped, otherwise the wheel would wait for a result forever.
        // This branch is reached in every frame after the stop as well; isDone in TakeResult keeps
        // the result from being taken again.
        if (body == nullptr || std::fabs(body->angularVelocity()) < StopSpeed) {
            TakeResult();
        }
        return;
    }
    // Has to come before UpdateInput, which writes the new drag angle. A drag from 100 to 92
    // degrees in one frame is thus seen as -8 in the next, and on the frame of the release power
    // still holds the last move of the finger.
    power = FramePower(angle, prevAngle);
    prevAngle = angle;
    UpdateInput();
}

void DeathWheel::UpdateTicker()
{
    engine::Transform* ticker = Ticker.Get();
    engine::Rigidbody2D* body = TickerBody();
    engine::Transform* tip = tickerTip.Get();
    if (ticker == nullptr || body == nullptr || tip == nullptr || !Wheel) {
        return;
    }
    // The ticker is steered to point at the wheel's centre: the rest direction is measured from the
    // centre, so it rests alike wherever the popup stands.
    const engine::Vec2 p = ticker->position().xy();
    const engine::Vec2 u = ticker->up().xy();
    const engine::Vec2 q = tip->position().xy();
    const engine::Vec2 rest = p - u - Wheel->position().xy();
    // Points from the tip back to the ticker's own position, the same way round as rest, so the
    // two angles agree when the ticker points at the centre.
    const engine::Vec2 along = p - q;
    const float error =
        engine::DeltaAngle(engine::Atan2Deg(along.y, along.x), engine::Atan2Deg(rest.y, rest.x));
    // The speed is proportional to the error, so the ticker slows as it nears its rest: with along
    // at 80 degrees and rest at 90 it turns at 100 degrees per second.
    body->SetAngularVelocity(TickerSteer * error);
}

engine::Camera* DeathWheel::DrawingCamera() const
{
    engine::Camera* best = nullptr;
    const int layer = gameObject()->layer();
    for (engine::Camera* camera : engine::Engine::Current().Service<engine::RenderService>().Cameras()) {
        // Of the active cameras that see this layer, the one with the greatest depth wins; between
        // equal depths the first one found is kept.
        if (camera->isActiveAndEnabled() && camera->Sees(layer) &&
            (best == nullptr || camera->depth() > best->depth())) {
            best = camera;
        }
    }
    return best;
}

float DeathWheel::FingerAngle(engine::Vec2 screen) const
{
    engine::Camera* camera = DrawingCamera();
    if (camera == nullptr || !Wheel) {
        return 0.0f;
    }
    const engine::Vec2 touch = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
    const engine::Vec2 d = touch - Wheel->position().xy();
    // So close to the centre the direction would jump with the slightest movement, so it is given
    // as 0, as it is without a camera or a disc.
    if (d.Length() <= CentreEpsilon) {
        return 0.0f;
    }
    return engine::Atan2Deg(d.y, d.x);
}

void DeathWheel::UpdateInput()
{
    engine::InputSystem& input = engine::InputSystem::Current();
    engine::Transform* wheel = Wheel.Get();
    if (wheel == nullptr) {
        return;
    }
    if (input.GetTouchDown()) {
        isDown = true;
        startAngle = WheelAngle();
        prevAngle = startAngle;
        // The 90 degrees taken off here are taken off again while dragging, so they cancel out and
        // the finger's change of angle is what counts.
        startRot = FingerAngle(input.TouchPosition()) - 90.0f;
    } else if (isDown && input.GetTouch()) {
        const float finger = FingerAngle(input.TouchPosition());
        // Turns the disc by as much as the finger has moved round the centre, so it does not jump
        // on touch. Pressed at 100 degrees with the disc at 45, startRot is 10; a finger now at 80
        // gives 45 - (10 - (-10)) = 25, a turn of -20.
        const float z = startAngle - (startRot - (finger - 90.0f));
        const engine::Vec3 euler = wheel->localEulerAngles();
        wheel->SetLocalEulerAngles({euler.x, euler.y, z});
    } else if (input.GetTouchUp()) {
        // isDown rejects the release of a touch that did not begin on this wheel while it was
        // accepting input. A release that is too slow just ends the drag, and the player may try
        // again.
        if (isDown && power <= minSpinActivate) {
            // Varies the spin so that equal flicks do not end alike. Even the largest positive
            // offset leaves (-15 + 5) * 50 = -500 degrees per second, far above the stop speed, so
            // the spin is not taken for finished at once.
            const float offset = engine::Random::Range(-5.0f, 5.0f);
            if (std::optional<float> speed = FlickSpeed(power, offset)) {
                isLocked = true;
                // Clicks are counted from the point of release; the mark was not kept up to date
                // during the drag.
                soundAngle = WheelAngle();
                LockSpin();
                // Puts the chosen speed back into degrees per frame, with the minimum and the
                // offset included: -650 becomes -13.
                power = *speed / FlickScale;
                if (engine::Rigidbody2D* body = WheelBody()) {
                    body->SetAngularVelocity(*speed);
                }
            }
        }
        isDown = false;
    }
}

// Physics step: pegs and the respin countdown --------------------------------------------------------

void DeathWheel::HoldParts()
{
    if (engine::Transform* wheel = Wheel.Get()) {
        // Restores the position but not the rotation, so the disc keeps its angle.
        wheel->SetLocalPosition(wheelHome);
    }
    if (engine::Transform* ticker = Ticker.Get()) {
        ticker->SetLocalPosition(tickerHome);
    }
}

void DeathWheel::FixedUpdate()
{
    if (!isEnabled) {
        // The parts ride along with the sliding popup (their bodies stand still until the wheel
        // turns on).
        HoldParts();
    }
    if (isLocked && Wheel) {
        // The pegs stay on the rim, moving at the rim's speed so that the ticker meets every one of
        // them however fast the wheel turns.
        const engine::Vec2 centre = Wheel->position().xy();
        engine::Rigidbody2D* wheelBody = WheelBody();
        const float omega = wheelBody != nullptr ? wheelBody->angularVelocity() : 0.0f;
        const float radians = omega * engine::Deg2Rad;
        for (std::size_t i = 0; i < pegs.size() && i < pegPos.size(); ++i) {
            engine::Rigidbody2D* peg = pegs[i].Get();
            if (peg == nullptr) {
                continue;
            }
            peg->transform()->SetLocalPosition(pegPos[i]);
            const engine::Vec2 r = peg->transform()->position().xy() - centre;
            // The speed of a point on a turning disc: its offset from the centre, rotated by 90
            // degrees and multiplied by the speed in radians. A peg at (0, 2) with the disc at -90
            // degrees per second gets about (3.14, 0), so at the top it moves right, which is
            // clockwise.
            peg->SetVelocity({-r.y * radians, r.x * radians});
            peg->SetAngularVelocity(omega);
        }
    }
    // The countdown depends on waitForRespin and not on isEnabled. It runs in the fixed step, so
    // FixedStepRealSeconds converts each step to real time.
    if (!waitForRespin) {
        return;
    }
    if (holdRespinTimeout) {
        // Holding also sets the clock back, so a countdown that is released later starts again
        // with the full time.
        curRespinTimeout = 0.0f;
        return;
    }
    if (curRespinTimeout < respinTimeout) {
        curRespinTimeout += FixedStepRealSeconds();
        UpdateCountdown();
        ShowCountdownOverlay();
    }
    if (curRespinTimeout >= respinTimeout) {
        engine::Log::Info("respin timeout, continue game");
        // The button is unwired before the prize is handed over, so a late tap cannot ask for a
        // video on a decision already made. ReturnResult then clears waitForRespin, which keeps
        // the next step from getting here again.
        UnwireAdButton();
        ReturnResult();
        HideCountdownOverlay();
    }
}

// Result ---------------------------------------------------------------------------------------------

engine::GameObject* DeathWheel::SegmentUnderTip() const
{
    engine::Transform* tip = tickerTip.Get();
    if (tip == nullptr) {
        return nullptr;
    }
    // One bit for the wheel's own layer, so colliders on other layers are not considered: layer 12
    // gives 4096.
    const uint32_t mask = 1u << gameObject()->layer();
    for (engine::Collider2D* collider :
         engine::PhysicsWorld::Get().OverlapPointAll(tip->position().xy(), mask)) {
        // The tip lies on the ticker, whose own collider may be among the hits, so it is passed
        // over by its object name. Renaming that object would make the ticker itself the result.
        if (collider->gameObject()->name() != "Ticker") {
            return collider->gameObject();
        }
    }
    return nullptr;
}

engine::Transform* DeathWheel::SegmentIcon(const engine::GameObject* segment) const
{
    if (segment == nullptr) {
        return nullptr;
    }
    // Stops at the end of the shorter list, so a segment without a matching icon gives null and
    // ChooseSegment uses its timed wait.
    for (std::size_t i = 0; i < segments.size() && i < segmentIcons.size(); ++i) {
        if (segments[i].Get() == segment) {
            return segmentIcons[i].Get();
        }
    }
    return nullptr;
}

void DeathWheel::TakeResult()
{
    if (isDone) {
        return;
    }
    // Set before the segment is chosen, because ReturnResult refuses to run without it when the
    // pulse ends.
    isDone = true;
    ChooseSegment(SegmentUnderTip());
    EconomyLoader::TrackEvent("spunDeathWheel");
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        ++wobzel->deathWheelSpins;
    }
}

void DeathWheel::ChooseSegment(engine::GameObject* segment)
{
    const DeathWheelPrize prize = PrizeFor(segment != nullptr ? segment->name() : std::string());
    SoundManager::PlaySound(prize.sound);
    droppingType = prize.dropping;
    // The callback runs 0.7 s later, when the wheel may already be gone, so it holds a handle and
    // checks it instead of keeping a bare pointer.
    engine::Handle<DeathWheel> self(this);
    const std::string result = prize.result;
    auto settle = [self, result] {
        if (DeathWheel* wheel = self.Get()) {
            wheel->spinResult = result;
            if (wheel->allowRespin) {
                wheel->ShowRespinOffer();
            } else {
                wheel->ReturnResult();
            }
        }
    };
    engine::Transform* icon = SegmentIcon(segment);
    if (icon == nullptr) {
        engine::Tweens::DelayedCall(PulseSeconds * 2.0f, settle).SetLink(*this);
        return;
    }
    // Two yoyo loops grow the icon and bring it back to its own size; settle runs after both, so
    // spinResult changes at the end of the pulse.
    engine::Tweens::Scale(icon, PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(settle);
}

void DeathWheel::ReturnResult()
{
    if (!isDone) {
        return;
    }
    // The decision is made: nothing waits for it any more, so the result goes back exactly once.
    waitForRespin = false;
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        wobzel->CheckReturn(spinResult);
    }
    // Sent even if there is no character to receive the prize; for "Money" the event is
    // "deathWheelMoney".
    EconomyLoader::TrackEvent("deathWheel" + spinResult);
}

// Respin ---------------------------------------------------------------------------------------------

void DeathWheel::ShowRespinOffer()
{
    engine::GameObject* banner = respinBanner.Get();
    if (banner == nullptr) {
        // Nothing to offer the respin on: the prize stands.
        ReturnResult();
        return;
    }
    engine::Transform* place = banner->transform();
    // A banner movement still under way would pull against the new rise, so it is stopped before
    // the banner is placed.
    bannerTween.Kill(false);
    engine::Tweens::Kill(place);
    place->SetLocalPosition({respinStartPos.x, respinStartPos.y - BannerDrop, respinStartPos.z});
    banner->SetActive(true);
    engine::Handle<DeathWheel> self(this);
    bannerTween =
        engine::Tweens::MoveLocalY(place, respinStartPos.y, BannerRiseSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([self] {
                DeathWheel* wheel = self.Get();
                if (wheel == nullptr || !wheel->respinBanner) {
                    return;
                }
                engine::Transform* node = wheel->respinBanner->transform();
                wheel->bannerTween =
                    engine::Tweens::MoveLocalY(node, wheel->respinStartPos.y + BannerBob, BannerBobSeconds)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo);
                // The button is wired after the rise, so taps on a moving banner do not ask for a
                // video. The clock starts here too, which gives the player the full time with the
                // banner in place.
                wheel->WireAdButton();
                if (!wheel->waitForRespin) {
                    wheel->holdRespinTimeout = false;
                    wheel->waitForRespin = true;
                    wheel->curRespinTimeout = 0.0f;
                    engine::Log::Info("now waiting for respin decision");
                }
            });
}

void DeathWheel::WireAdButton()
{
    engine::TappableItem* button = respinAdButton.Get();
    if (button == nullptr) {
        return;
    }
    // Drops an earlier subscription first, so that one tap cannot call the handler twice.
    UnwireAdButton();
    engine::Handle<DeathWheel> self(this);
    adClick = button->clicked.Add([self](engine::TappableItem& item) {
        if (DeathWheel* wheel = self.Get()) {
            wheel->HandleAdClick(item);
        }
    });
}

void DeathWheel::UnwireAdButton()
{
    // Zero stands for no subscription, which makes repeated calls harmless. The token is cleared
    // even if the button no longer exists.
    if (adClick != 0) {
        if (engine::TappableItem* button = respinAdButton.Get()) {
            button->clicked.Remove(adClick);
        }
        adClick = 0;
    }
}

void DeathWheel::HandleAdClick(engine::TappableItem& /*item*/)
{
    HideCountdownOverlay();
    // Set before the video is asked for, so the countdown cannot accept the prize while the video
    // plays.
    holdRespinTimeout = true;
    if (GameUIManager* hud = Hud()) {
        hud->ShowRewardedAd();
    }
}

void DeathWheel::RejectLastSpin()
{
    if (!allowRespin) {
        return;
    }
    // Allows a single respin: the next settled spin goes straight to ReturnResult, and a second
    // call of this method returns at the top.
    allowRespin = false;
    holdRespinTimeout = false;
    waitForRespin = false;
    UnwireAdButton();
    bannerTween.Kill(false);
    if (engine::GameObject* banner = respinBanner.Get()) {
        // The callback needs nothing but the banner, so it holds the banner's handle and can hide
        // it even after the wheel is gone.
        engine::Handle<engine::GameObject> away(banner);
        bannerTween =
            engine::Tweens::MoveLocalY(banner->transform(), respinStartPos.y - BannerDrop, BannerRiseSeconds)
                .SetEase(engine::Ease::OutCubic)
                .OnComplete([away] {
                    if (engine::GameObject* object = away.Get()) {
                        object->SetActive(false);
                    }
                });
    }
    curRespinTimeout = 0.0f;
    isDone = false;
    isLocked = false;
    // Update does not refresh prevAngle while the disc is locked. Without this, the whole distance
    // of the last spin would look like one frame's turn and could set off a flick.
    prevAngle = WheelAngle();
    UnlockSpin();
}

// The hint and the countdown -------------------------------------------------------------------------

void DeathWheel::FadeHint(float alpha)
{
    for (const auto& text : SpinText) {
        FadeTo(text.Get(), alpha, HintFadeSeconds);
    }
    for (const auto* arrows : {&LeftArrows, &RightArrows}) {
        for (const auto& arrow : *arrows) {
            FadeTo(arrow.Get(), alpha, HintFadeSeconds);
        }
    }
}

// Changes just the look of the hint. Input is blocked by isLocked, which is set separately.
void DeathWheel::LockSpin()
{
    FadeHint(0.0f);
}

void DeathWheel::UnlockSpin()
{
    FadeHint(1.0f);
}

void DeathWheel::StartArrowRipple(const std::vector<engine::Handle<engine::ToolkitSprite>>& arrows,
                                  engine::Sequence& ripple)
{
    // The ripple is built from the first three arrows; with fewer, or with one of them missing,
    // there is none.
    if (arrows.size() < 3 || !arrows[0] || !arrows[1] || !arrows[2]) {
        return;
    }
    engine::Transform* a = arrows[0]->transform();
    engine::Transform* b = arrows[1]->transform();
    engine::Transform* c = arrows[2]->transform();
    auto step = [](engine::Transform* node, float scale) {
        return engine::Tweens::Scale(node, scale, RippleStep).SetEase(engine::Ease::OutCubic);
    };
    ripple.Kill(false);
    ripple = engine::Sequence::Create();
    // Join starts a step together with the one appended before it, so each arrow shrinks while the
    // next grows. The movement lasts 0.4 s and the pause 0.5 s, which makes 0.9 s a round.
    ripple.Append(step(a, RippleScale))
        .Append(step(a, 1.0f))
        .Join(step(b, RippleScale))
        .Append(step(b, 1.0f))
        .Join(step(c, RippleScale))
        .Append(step(c, 1.0f))
        .AppendInterval(RipplePause)
        .SetLoops(-1)
        .SetLink(*this);
}

void DeathWheel::UpdateCountdown()
{
    engine::TextMesh* text = countdownText.Get();
    if (text == nullptr) {
        return;
    }
    const std::string value = std::to_string(CountdownValue(respinTimeout, curRespinTimeout));
    // This runs in each step of the countdown, so the sound and the digit's animation start when
    // the number changes and not all the time.
    if (text->text() != value) {
        char clip[24];
        // Picks one of ten clips, with the number padded to two digits: 7 gives "death-clock-07".
        std::snprintf(clip, sizeof clip, "death-clock-%02d", engine::Random::RangeIntInclusive(1, 10));
        SoundManager::PlaySound(clip);
        SetRendererAlpha(text, 0.0f);
        countdownFade.Kill(false);
        countdownFade = engine::Tweens::Fade(text, 1.0f, DigitFadeSeconds).SetEase(engine::Ease::OutCubic);
        engine::Transform* node = text->transform();
        node->SetLocalScale({DigitStartScale, DigitStartScale, 1.0f});
        countdownScale.Kill(false);
        countdownScale =
            engine::Tweens::Scale(node, 1.0f, DigitShrinkSeconds).SetEase(engine::Ease::OutCubic);
    }
    text->SetScale({CountdownTextScale, CountdownTextScale});
    text->SetText(value);
}

void DeathWheel::ShowCountdownOverlay()
{
    // Called in each counting step; the flag lets the fade-in start once and holds until
    // HideCountdownOverlay clears it.
    if (isShowingCountdown) {
        return;
    }
    isShowingCountdown = true;
    if (engine::ToolkitSprite* overlay = countdownOverlay.Get()) {
        overlay->gameObject()->SetActive(true);
        SetRendererAlpha(overlay, 0.0f);
        FadeTo(overlay, OverlayAlpha, OverlayFadeSeconds);
    }
    if (engine::TextMesh* text = countdownText.Get()) {
        text->gameObject()->SetActive(true);
        SetRendererAlpha(text, 0.0f);
        FadeTo(text, 1.0f, OverlayFadeSeconds);
    }
}

void DeathWheel::HideCountdownOverlay()
{
    isShowingCountdown = false;
    auto hide = [](engine::Renderer* renderer) {
        if (renderer == nullptr) {
            return;
        }
        // The object is switched off when the fade ends, 0.25 s later, and may have been destroyed
        // by then, hence the handle.
        engine::Handle<engine::GameObject> object(renderer->gameObject());
        engine::Tweens::Kill(renderer->gameObject());
        engine::Tweens::Fade(renderer, 0.0f, OverlayFadeSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([object] {
                if (engine::GameObject* target = object.Get()) {
                    target->SetActive(false);
                }
            });
    };
    hide(countdownOverlay.Get());
    hide(countdownText.Get());
}
