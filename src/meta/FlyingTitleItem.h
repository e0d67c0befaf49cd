#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

// Makes a title prop (a plane, a meteor) cross the sky again and again: a pause, then a straight
// one-second flight from StartPos to EndPos, over and over, each flight starting from StartPos again.
// The pause is drawn once per start. The title scene starts it on the props it dresses.
class FlyingTitleItem : public engine::Component {
public:
    // Starts the flight when the scene asks for it.
    void Start() override;

    // Starts (or restarts) the looping flight from StartPos.
    void StartFlyingItem();
    // Stops the flight and puts the prop back at StartPos.
    void StopFlyingItem();

    // Local positions where a flight starts and ends.
    engine::Vec3 StartPos;
    engine::Vec3 EndPos;
    // Range of the pause before each flight, seconds.
    float MinDelay = 0.0f;
    float MaxDelay = 0.0f;
    // The running flight (none before the first start).
    engine::Sequence seq;
    // The scene starts the flight when the prop starts.
    bool flyOnStart = false;
    // The pause drawn at the last start, seconds.
    float delay = 0.0f;

    // Seconds one flight takes.
    static constexpr float FlightSeconds = 1.0f;
};
