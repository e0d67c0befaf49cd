#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

// The rescue hamster ball of the continue offer; holding the finger down rolls it on.
class RescueHamster : public engine::Cloneable<RescueHamster> {
public:
    // Becomes the instance.
    void Awake() override;
    std::string ClassName() const override { return "RescueHamster"; }

    // The rescue hamster in play, or none.
    static engine::Handle<RescueHamster> instance;
    // Pellets it has dropped so far.
    int pelletsMade = 0;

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
