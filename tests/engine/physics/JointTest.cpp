/*
 * Checks hinge and spring joints by their effect on bodies over a known number of steps. Each test
 * turns gravity off, fixes one static body at the origin, puts the joint on it and connects a
 * moving body, then changes settings on the live joint and compares angle, speed or distance with
 * hand-worked values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

class JointTest : public PhysicsScene {};

TEST_F(JointTest, HingeMotorTurnsInDegreesAndLimitsHold)
{
    world.SetGravity({0, 0});
    GameObject* post = Object("Post", {0, 0});
    Body(post, RigidbodyType2D::Static);
    GameObject* arm = Object("Arm", {1, 0});
    Rigidbody2D* armBody = Body(arm);
    // Drag would work against the motor and blur the comparison with exactly 90 degrees per
    // second.
    armBody->SetAngularDrag(0.0f);
    // Two units long and centred at x 1, the arm has its left end on the hinge at the origin.
    Box(arm, {2, 0.2f});
    auto* hinge = post->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(armBody);
    hinge->SetAnchor({0, 0});
    hinge->SetMotor({90.0f, 1000.0f});
    hinge->SetUseMotor(true);
    ASSERT_TRUE(hinge->isBuilt());
    // Thirty steps are half a second, so 90 degrees per second gives the 45 degrees expected
    // below.
    Steps(30);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 0.5f);
    EXPECT_NEAR(armBody->angularVelocity(), 90.0f, 0.5f);
    EXPECT_NEAR(hinge->jointAngle(), 45.0f, 2.0f);

    // Switching the motor off and on keeps its settings; limits stop it at 60 degrees.
    hinge->SetUseMotor(false);
    EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 90.0f);
    // The range includes the present angle of about 45, so switching limits on does not force the
    // arm back.
    hinge->SetLimits({-10.0f, 60.0f});
    hinge->SetUseLimits(true);
    hinge->SetUseMotor(true);
    // Unlimited, another second of motor would carry the arm to about 135 degrees.
    Steps(60);
    EXPECT_NEAR(hinge->jointAngle(), 60.0f, 1.0f);

    // Disabling destroys the joint; enabling rebuilds it with the same motor and limits.
    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->isBuilt());
    hinge->SetEnabled(true);
    ASSERT_TRUE(hinge->isBuilt());
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_TRUE(hinge->useMotor());
}

TEST_F(JointTest, SpringPullsToItsDistanceAndZeroFrequencyIsRigid)
{
    world.SetGravity({0, 0});
    GameObject* anchor = Object("Anchor", {0, 0});
    Body(anchor, RigidbodyType2D::Static);
    GameObject* weight = Object("Weight", {3, 0});
    Rigidbody2D* weightBody = Body(weight);
    weightBody->SetDrag(1.0f);
    Ball(weight, 0.2f);
    auto* spring = anchor->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(weightBody);
    EXPECT_NEAR(spring->distance(), 3.0f, 1e-4f); // taken from the bodies at build time
    spring->SetFrequency(2.0f);
    // A ratio of 1 is critical damping: the weight settles at the new length without swinging past
    // it repeatedly, well within the four seconds stepped.
    spring->SetDampingRatio(1.0f);
    spring->SetDistance(1.5f);
    Steps(240);
    EXPECT_NEAR(weight->transform()->position().x, 1.5f, 0.05f);

    spring->SetFrequency(0.0f);
    // Sideways to the joint, so the weight circles the anchor. Its x alone no longer tells the
    // length, hence the distance from the origin below.
    weightBody->SetVelocity({0, 5});
    Steps(60);
    EXPECT_NEAR(weight->transform()->position().xy().Length(), 1.5f, 0.02f);
}

} // namespace
