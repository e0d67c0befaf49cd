/*
 * Grows eye stalks of 10 to 15 segments on flat ground and lets the physics run to see that they
 * stand, keep their foot in place and collapse once the eye is triggered. Stalk fixes the length
 * and steps one frame, and only then are the segments and the eye there to be measured. The ground
 * lies at height 0, so a body's y is its height above the ground.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "hill_objects/creatures/EyeStick.h"
#include "hill_objects/creatures/EyeStickEye.h"

namespace tz {
namespace {

// The eye stalks in the run's physics on flat ground: each length stands and sways, and falls limp once
// its eye is hit.
class EyeStickPhysicsTest : public VehicleFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        ChainGround("StalkGround", {{-50.0f, 0.0f}, {50.0f, 0.0f}});
    }

    // A stalk of exactly `segments` segments standing with its foot half a unit in the ground.
    engine::GameObject* Stalk(int segments)
    {
        engine::GameObject* object = Place("EyeStick", {0.0f, -0.5f, 0.0f});
        EyeStick& stalk = *object->GetComponent<EyeStick>();
        // Equal bounds leave one possible length. They have to be set before the step below, the
        // frame in which the stalk grows.
        stalk.minSegments = segments;
        stalk.maxSegments = segments;
        driver->Step(1);
        return object;
    }

    static engine::Rigidbody2D& Eye(engine::GameObject* stalk)
    {
        return *stalk->GetComponent<EyeStick>()->eyeObject.Get();
    }
};

TEST_P(EyeStickPhysicsTest, StandsForFiveSecondsAndFallsLimpWhenHit)
{
    const int segments = GetParam();
    engine::GameObject* object = Stalk(segments);
    EyeStick& stalk = *object->GetComponent<EyeStick>();
    ASSERT_EQ(static_cast<int>(stalk.segments.size()), segments);
    const float grown = Eye(object).position().y;
    const engine::Vec2 foot = stalk.segments.front()->position();
    // The bound adds 0.54 a segment and takes off the half unit the foot is sunk: 4.9 for 10
    // segments, 7.6 for 15.
    ASSERT_GT(grown, 0.9f * 0.6f * static_cast<float>(segments) - 0.5f);

    float lowest = grown;
    // Fifty slices of 0.1 s make the five seconds, and sampling after each catches a dip that the
    // stalk has recovered from by the end.
    for (int i = 0; i < 50; ++i) {
        driver->RunFor(0.1);
        lowest = std::min(lowest, Eye(object).position().y);
    }
    EXPECT_GT(lowest, 0.6f * grown) << "the stalk sways but stands";
    EXPECT_NEAR(stalk.segments.front()->position().x, foot.x, 0.05f) << "its foot stays put";
    EXPECT_NEAR(stalk.segments.front()->position().y, foot.y, 0.05f);
    // A NaN height would slip past std::min above, which keeps its first argument when the
    // comparison is false, so a simulation that blew up is looked for here.
    for (const auto& segment : stalk.segments) {
        EXPECT_TRUE(std::isfinite(segment->position().x));
    }

    Eye(object).gameObject()->GetComponent<EyeStickEye>()->Trigger(false);
    driver->RunFor(4.0);
    EXPECT_LT(Eye(object).position().y, 0.5f * grown) << "limp, it folds down";
    EXPECT_GT(Eye(object).position().y, -1.0f) << "onto the ground, not through it";
}

// Range leaves out its upper end, so the lengths run from 10 to 15.
INSTANTIATE_TEST_SUITE_P(Lengths, EyeStickPhysicsTest, ::testing::Range(10, 16),
                         [](const ::testing::TestParamInfo<int>& lengthInfo) {
                             return std::to_string(lengthInfo.param) + "Segments";
                         });

} // namespace
} // namespace tz
