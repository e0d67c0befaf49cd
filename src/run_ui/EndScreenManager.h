#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class TapCollider;
class TappableItem;
class TextMesh;
class ToolkitSprite;
class Transform;
} // namespace engine

// The end screen of a run: it reveals the result in one timed sequence (header and totals slide in,
// the character and bike icons fly in, the run's stars, distance and total count up while stars fly
// from one counter to the next), keeps the state of the rewarded-video button and shows the share
// button once the end buttons are up. On the "EndScreen" object that the run's settlement copies from
// its template; the settlement starts the reveal and appends what follows it.
class EndScreenManager : public engine::Cloneable<EndScreenManager> {
public:
    // Emits flying stars while they run.
    void Update() override;

    // Sets the screen up for the run and returns its reveal, not yet started: after `delay` seconds,
    // counting from the balance before the run `starsInit` by the run's `starsEarned` and
    // `distanceStars`; with `highscore` the best text counts from `oldhighscore` to the distance.
    // `callAfterPanUp` runs once the header and totals are in, before the icons fly.
    engine::Sequence DoShowAnimation(float delay, int starsInit, int starsEarned, int distanceStars,
                                     bool highscore, int oldhighscore, std::function<void()> callAfterPanUp);

    // Flying stars: start and stop emitting, and aim them for the distance or the final phase.
    void StartStars();
    void StopStars();
    void SetStarTargetsForDistance();
    void SetStarTargetsForFinal();
    // Writes a tally into a text, chosen by the text's object name: "StarText" gets "+" and the number,
    // a "DistanceText" the distance, any other the number (thousands separated).
    void UpdateTally(engine::TextMesh* text, float tally);
    // Fades the run's star counter out and brings the share button up in its place.
    void DoShowShare();

    // The video button: on (opaque, with its star box) or off (greyed, no taps), and its star box text.
    void ShowRewardedVideoButton();
    void HideRewardedVideoButton();
    void UpdateStarBox();
    // After a paid video (its stars already credited): the stars sound, and the total counts up from
    // the balance before the video to the balance over 0.5 s.
    void DelayedStarUpdate();
    // The bike icon in the equipped rocket and wheels.
    void UpdateBike();

    // A distance as the end screen shows it: display units without the suffix.
    static std::string DistanceDisplay(int feet);
    // A whole number with thousands separators.
    static std::string Grouped(long long number);

    // Parts of the screen, handed over by its builder (a copy of the screen holds its own).
    // The character and bike icons that fly in; the bike's rocket and its two wheels, dressed as equipped.
    engine::Handle<engine::Transform> wobzelIcon;
    engine::Handle<engine::Transform> bikeIcon;
    engine::Handle<engine::Transform> bikeRocket;
    std::vector<engine::Handle<engine::ToolkitSprite>> bikeWheels;
    // The header banner that slides in, and its distance count.
    engine::Handle<engine::Transform> headerBanner;
    engine::Handle<engine::TextMesh> distanceText;
    // The run's star count "+N" and its star icon (the flying stars' source and first target).
    engine::Handle<engine::TextMesh> starText;
    engine::Handle<engine::Transform> starTextIcon;
    // The two sparkles beside the run's stars, and the share button that takes their place.
    engine::Handle<engine::Transform> stars1;
    engine::Handle<engine::Transform> stars2;
    engine::Handle<engine::Transform> shareEndButton;
    // The totals panel that slides in, its best distance and star balance, and the balance's star icon.
    engine::Handle<engine::Transform> totals;
    engine::Handle<engine::TextMesh> bestDistanceText;
    engine::Handle<engine::TextMesh> totalStarText;
    engine::Handle<engine::Transform> totalStarIcon;
    // The first-drop pointing hand, and the continue button it points at (the screen's own, in the row).
    engine::Handle<engine::GameObject> TutorialHand;
    engine::Handle<engine::TappableItem> continueButton;
    bool isCreatingStars = false;
    engine::Handle<engine::Transform> curStarSrc;
    engine::Handle<engine::Transform> curStarTarget;
    // Seconds since the last flying star, and between two.
    float starTimer = 0.0f;
    float starTime = 0.05f;
    // Flying stars still to emit in this phase.
    int starCount = 0;
    // The balance as shown, the run's distance stars, run plus distance stars, and the final balance.
    int starsTally = 0;
    int starsDist = 0;
    int starsPlusDist = 0;
    int starsTotal = 0;
    // A new flying star's opacity, fade-in seconds and the scale it reaches.
    float starStartAlpha = 1.0f;
    float starFadeTime = 0.1f;
    float starEndScale = 1.0f;
    // Values the count-ups drive.
    int animStarsEarned = 0;
    int animScoreTotal = 0;
    int animHighScore = 0;
    // The rewarded-video button and its parts.
    engine::Handle<engine::TappableItem> adButtonRef;
    engine::Handle<engine::ToolkitSprite> adButtonSprite;
    engine::Handle<engine::GameObject> adButtonStarBox;
    engine::Handle<engine::TextMesh> adButtonStarBoxText;
    engine::Handle<engine::TapCollider> adButtonCollider;

    // The total's count-up after a video.
    engine::Tween videoStarTween;

private:
    void CreateStar();
    void PrepareButtons();
    void SetStarBoxText();
};
