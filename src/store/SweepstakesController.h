#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

// The sweepstakes manager: a persistent object "Sweepstakes Controller" that holds the sweepstakes
// overlay (its canvas group and its input blocker). It is created on first use of instance(), so there
// is always one. The loader hides the overlay at every scene change.
class SweepstakesController : public engine::Component {
public:
    // Keeps its object across scene changes.
    void Awake() override;
    void OnDestroy() override;

    // The manager; creates the persistent object with the manager on it when there is none.
    static SweepstakesController& instance();
    // True when the manager exists (without creating it).
    static bool HasInstance();

    // Hides the overlay at once: the input blocker goes inactive, the group's alpha drops to 0 and the
    // group stops catching input. Parts that are not set are skipped.
    void HideSweepstakes();

    // The entry distance before any remote value.
    static constexpr float DefaultDistanceToEnter = 25000.0f;
    // The single-run distance in feet that enters the daily drawing; the remote configuration
    // ("distance_to_enter_sweepstakes") replaces it when it is activated.
    static inline float DISTANCE_TO_ENTER = DefaultDistanceToEnter;

    // The overlay, when the sweepstakes screen has set it up.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> inputBlocker;

private:
    static engine::Handle<SweepstakesController> current;
};
