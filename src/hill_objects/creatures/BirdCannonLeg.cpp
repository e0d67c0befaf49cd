/*
 * Swings a leg by setting its rotation afresh from game time each frame.
 */
#include "hill_objects/creatures/BirdCannonLeg.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"

void BirdCannonLeg::Update()
{
    if (RunContext::Current().IsPaused() || stopped) {
        return;
    }
    transform()->SetRotation(engine::Quat::AngleZ(AngleAt(engine::Time::time())));
}

float BirdCannonLeg::AngleAt(double gameTime) const
{
    const auto dir = static_cast<float>(direction);
    // With angle 5 and direction 1 the leg moves between -7.5 and 2.5 degrees; direction -1
    // mirrors that.
    return angle * static_cast<float>(std::sin(gameTime * static_cast<double>(speed * dir))) -
           0.5f * angle * dir;
}
