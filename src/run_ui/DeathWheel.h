#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class TappableItem;
class TextMesh;
class ToolkitSprite;
class Transform;
} // namespace engine

// What one prize segment of the wheel gives: the result handed to the character, the sound it plays
// when the ticker stops on it and whether something falls from the sky for it.
struct DeathWheelPrize {
    std::string result;
    std::string sound;
    bool dropping = true;
};

// The wheel of luck a held ticket spins at game over. The player drags the disc clockwise and lets
// go; a ticker on the rim clicks over the pegs and stops on a prize segment, which goes back to the
// character (`Wobzel::CheckReturn`). With `allowRespin` the player may watch a rewarded video to spin
// once more; otherwise a countdown of 3.25 s of real time accepts the prize. On the "DeathWheel"
// template, which the HUD controller creates (`GameUIManager::ShowDeathWheel`) and removes again.
class DeathWheel : public engine::Component {
public:
    // The respin buttons get their press scale while the wheel is up.
    void OnEnable() override;
    void OnDisable() override;
    // Records the banner and the pegs, turns the disc to a random prize, hides the hint.
    void Start() override;
    // Ticker steering, the click and stop of a spin, the drag and flick.
    void Update() override;
    // Holds the pegs on the rim while spinning; runs the respin countdown.
    void FixedUpdate() override;

    // The prize of a segment by its object name; any other name gives "None".
    static DeathWheelPrize PrizeFor(const std::string& segmentName);
    // The disc's turn over one frame in degrees, the shorter way round: (-180, 180].
    static float FramePower(float angle, float previousAngle);
    // The spin a release starts, in degrees per second: none when the last frame turned the disc
    // clockwise by less than 1 degree (or not at all); otherwise at least the base speed, plus
    // `randomOffset` (-5 to 5), times 50.
    static std::optional<float> FlickSpeed(float power, float randomOffset);
    // The countdown digit shown with `elapsed` of `timeout` seconds gone: at most 3.
    static int CountdownValue(float timeout, float elapsed);
    // Real seconds one fixed step stands for, whatever the game's time scale.
    static float FixedStepRealSeconds();

    // Hides the free respin button and the countdown, shows the ad button, hides the banner.
    void SetupDeathWheel();
    // Starts the wheel: hinges and dynamic bodies, the hint shown, videos pay a respin.
    void TurnOn();
    // Stops the wheel: kinematic bodies, no hinges, videos pay stars again.
    void TurnOff();
    // A paid respin video: the result is dropped and the wheel may be spun once more.
    void RejectLastSpin();
    // The respin button: the countdown is held and a rewarded video is asked for.
    void HandleAdClick(engine::TappableItem& item);
    // Takes the result under the ticker's tip (once per spin).
    void TakeResult();
    // The segment the tip points at, by name: its prize, the pulse, then the respin offer or the
    // return.
    void ChooseSegment(engine::GameObject* segment);
    // Hands the prize to the character (only when a result was taken).
    void ReturnResult();
    // The respin banner rises and, once there, the countdown starts.
    void ShowRespinOffer();
    // The disc's angle, 0 to 360 degrees.
    float WheelAngle() const;
    // The camera that draws the wheel (touches are read through it).
    engine::Camera* DrawingCamera() const;
    // The first collider under the ticker's tip that is not the ticker's own: the segment.
    engine::GameObject* SegmentUnderTip() const;
    // The icon its builder handed for the segment; none for anything that is not one of this wheel's
    // segments.
    engine::Transform* SegmentIcon(const engine::GameObject* segment) const;

    // Parts of the wheel, set by its template.
    engine::Handle<engine::Transform> Wheel;
    engine::Handle<engine::Transform> Ticker;
    // The point at the ticker's end that picks the segment, and the asteroid segment's icon.
    engine::Handle<engine::Transform> tickerTip;
    engine::Handle<engine::ToolkitSprite> asteroidIcon;
    // The segments in wheel order, and each one's icon (same index), which pulses when it is chosen.
    std::vector<engine::Handle<engine::GameObject>> segments;
    std::vector<engine::Handle<engine::Transform>> segmentIcons;
    std::vector<engine::Handle<engine::Rigidbody2D>> pegs;
    std::vector<engine::Handle<engine::TextMesh>> SpinText;
    std::vector<engine::Handle<engine::ToolkitSprite>> LeftArrows;
    std::vector<engine::Handle<engine::ToolkitSprite>> RightArrows;
    engine::Handle<engine::ToolkitSprite> SpinSprite;
    engine::Handle<engine::ToolkitSprite> countdownOverlay;
    engine::Handle<engine::TextMesh> countdownText;
    engine::Handle<engine::GameObject> respinBanner;
    engine::Handle<engine::TappableItem> respinAdButton;
    engine::Handle<engine::TappableItem> respinFreeButton;

    // Where the template put the disc and the ticker (local): they are held there while the wheel
    // slides in and out.
    engine::Vec3 wheelHome;
    engine::Vec3 tickerHome;

    // The wheel takes input and runs its ticker; a drag is in progress; a flick spins it; a result
    // was taken for this spin.
    bool isEnabled = false;
    bool isDown = false;
    bool isLocked = false;
    bool isDone = false;
    // The disc's turn over the last frame, degrees (clockwise is negative).
    float power = 0.0f;
    // Degrees: the last frame's angle, the disc's angle and the finger's when the drag began.
    float prevAngle = 0.0f;
    float startAngle = 0.0f;
    float startRot = 0.0f;
    // The disc's angle at the last click.
    float soundAngle = 0.0f;
    // The pegs' local positions at set-up.
    std::vector<engine::Vec3> pegPos;
    // The prize of the spin ("None" until one is taken).
    std::string spinResult = "None";
    // Whether the respin offer is made; cleared after one respin.
    bool allowRespin = true;
    // Real seconds the respin offer waits; the time gone; held during a video; the offer is up.
    float respinTimeout = 3.25f;
    float curRespinTimeout = 0.0f;
    bool holdRespinTimeout = false;
    bool waitForRespin = false;
    bool isShowingCountdown = false;
    // The banner's local position at start.
    engine::Vec3 respinStartPos;
    // Something falls from the sky for the prize (a whistle announces it as the wheel leaves).
    bool droppingType = true;

    // A release turns into a spin only for a clockwise turn of at least this much in the last frame,
    // and spins at least as fast as the base speed (degrees per frame).
    static constexpr float minSpinActivate = -1.0f;
    static constexpr float minSpinPower = -15.0f;
    // Frames per second the flick's per-frame turn is scaled by.
    static constexpr float FlickScale = 50.0f;
    // Steering of the ticker toward its rest, per degree of error.
    static constexpr float TickerSteer = 10.0f;
    // A spin ends below this speed (degrees per second); a click every this many degrees.
    static constexpr float StopSpeed = 0.1f;
    static constexpr float ClickDegrees = 10.0f;
    // The physics layer (and drawing layer) of the wheel's parts: they meet nothing else.
    static constexpr int WheelLayer = 12;

private:
    void ShowCountdownOverlay();
    void HideCountdownOverlay();
    void UpdateCountdown();
    void LockSpin();
    void UnlockSpin();
    void FadeHint(float alpha);
    void StartArrowRipple(const std::vector<engine::Handle<engine::ToolkitSprite>>& arrows,
                          engine::Sequence& ripple);
    void SetBodies(bool dynamic);
    void HoldParts();
    void WireAdButton();
    void UnwireAdButton();
    void UpdateTicker();
    void UpdateInput();
    float FingerAngle(engine::Vec2 screen) const;
    engine::Rigidbody2D* WheelBody() const;
    engine::Rigidbody2D* TickerBody() const;

    engine::EventToken adClick = 0;
    bool didSetup = false;
    engine::Sequence leftRipple;
    engine::Sequence rightRipple;
    engine::Tween bannerTween;
    engine::Tween countdownFade;
    engine::Tween countdownScale;
    std::string shownCountdown;
};
