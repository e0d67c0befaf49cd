#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TappableItem;
class Transform;
} // namespace engine

// The title's sweepstakes poster in motion: its "win me" badge sways while idle, and a press swells the
// text and the plush and squeezes the badge until the release springs them back.
class SweepstakesPosterScaleItem : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Idle();
    void Down();
    void Release();

    static constexpr float StepSeconds = 0.25f;

    engine::Handle<engine::Transform> Text;
    engine::Handle<engine::Transform> Plush;
    engine::Handle<engine::Transform> WinMe;
    engine::Handle<engine::TappableItem> item;

private:
    engine::EventToken pressedToken = 0;
    engine::EventToken releasedToken = 0;
};
