#pragma once

#include <string>

#include "engine/scene/Component.h"

// The monster truck the character can board on the hill; the HUD's brake and gas pedals drive it.
// Until the truck's ride is built this answers the pedals by remembering what is held.
class MonsterTruck3 : public engine::Cloneable<MonsterTruck3> {
public:
    std::string ClassName() const override { return "MonsterTruck3"; }

    // The brake pedal went down (true) or up (false).
    void Brake(bool isBraking);
    // The gas pedal went down.
    void Propel();
    // The gas pedal went up.
    void Stop();

    // The brake is held.
    bool braking = false;
    // The gas is held.
    bool propelling = false;
};
