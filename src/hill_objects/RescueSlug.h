#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

// The rescue slug of the continue offer; holding the finger down makes it crawl.
class RescueSlug : public engine::Cloneable<RescueSlug> {
public:
    // Becomes the instance.
    void Awake() override;
    std::string ClassName() const override { return "RescueSlug"; }

    // The rescue slug in play, or none.
    static engine::Handle<RescueSlug> instance;

    // The boost runs.
    bool isBoosting = false;

    // Starts the boost (every frame while the finger is held).
    void Propel();
    // Ends the boost (the finger was lifted).
    void Stop();
    // Bursts once: the rider is let go with the creature's velocity and spin, and the creature goes.
    // Later calls do nothing.
    void Explode();

private:
    bool exploded = false;
};
