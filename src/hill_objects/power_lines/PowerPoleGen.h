#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
class PowerLineGen;

// A row of power poles with a sagging line between each pair of neighbours, one object the hill
// creates from the template "PowerPoleGenerator". When it starts it stands a random number of poles
// from its shuffled pole templates on the ground, `spacing` apart and a little tilted, and hangs a line
// template between each neighbouring pair. It then keeps the row tidy: a line goes with its right-hand
// pole, the row with its last pole, and while the character drives the monster truck the poles stop
// colliding for good. `SetAllLineCollision` switches every row's lines off or on (the run's graces).
class PowerPoleGen : public engine::Cloneable<PowerPoleGen> {
public:
    // Poles, then lines.
    void Start() override;
    // Upkeep, paused or not.
    void Update() override;

    // Templates of the poles (each with a child "Node1" where lines attach, and a collider), at least one.
    std::vector<std::string> powerPoles;
    // Template of a line (an object with `PowerLineGen` and `SimplePowerLine`).
    std::string powerLine;
    // Inclusive range of the pole count (the minimum at least 1).
    int numberOfPolesMin = 2;
    int numberOfPolesMax = 4;
    // World units between neighbouring poles along x.
    float spacing = 14.0f;
    // Range of each pole's tilt about z, degrees.
    float minRotation = -5.0f;
    float maxRotation = 5.0f;

    // The poles made, left to right; `lines[i]` hangs between `poles[i]` and `poles[i + 1]`.
    std::vector<engine::Handle<engine::GameObject>> poles;
    std::vector<engine::Handle<PowerLineGen>> lines;
    // The poles' colliders were switched off for the monster truck (once, for the row's life).
    bool collisionOffForTruck = false;

    // Switches the line colliders of every row in the scene now (rows made later collide normally).
    static void SetAllLineCollision(bool state);
    // Switches the colliders of this row's remaining lines.
    void SetLineCollision(bool state);
    // Shuffles pole templates in place (Fisher-Yates on the run's random source).
    static void Shuffle(std::vector<std::string>& templates);
    // Stands the poles on the ground.
    void GeneratePowerPoles();
    // Hangs a line between each pair of neighbouring poles.
    void GeneratePowerLines();
};
