#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class ObjectRemap;
} // namespace engine

class CarDrive;

// The self-driving car's head: the character landing on it makes the car kick its head motor. On the
// head of the "CarDrive" template.
class CarDrive_Head : public engine::Cloneable<CarDrive_Head> {
public:
    std::string ClassName() const override { return "CarDrive_Head"; }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

    engine::Handle<CarDrive> carDriveMain;
};
