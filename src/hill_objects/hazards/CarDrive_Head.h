#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
} // namespace engine

class CarDrive;

// The self-driving car's head: the character landing on it makes the car kick its head motor. On the
// head of the "CarDrive" template.
class CarDrive_Head : public engine::Cloneable<CarDrive_Head> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Handle<CarDrive> carDriveMain;
};
