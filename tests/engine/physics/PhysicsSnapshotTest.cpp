#include <gtest/gtest.h>

#include <optional>

#include "PhysicsTestScene.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSnapshot.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

class PhysicsSnapshotTest : public PhysicsScene {};

// A copy stepped on its own follows the live world: a thrown box, an arm on a motor hinge, a
// light ball (half gravity) and a ball whose layer ignores the ground's, so it falls through. A copy
// that lost a velocity, a joint, the gravity scale or the layer matrix ends somewhere else.
TEST_F(PhysicsSnapshotTest, CopyMovesAsTheLiveWorldDoes)
{
    GameObject* ground = Object("Ground", {0, -1});
    Body(ground, RigidbodyType2D::Static);
    Box(ground, {40, 1});

    GameObject* thrown = Object("Thrown", {-5, 2});
    Rigidbody2D* thrownBody = Body(thrown);
    Box(thrown, {0.5f, 0.5f});
    thrownBody->SetVelocity({4, 3});

    GameObject* post = Object("Post", {5, 4});
    Rigidbody2D* postBody = Body(post, RigidbodyType2D::Static);
    GameObject* arm = Object("Arm", {6, 4});
    Rigidbody2D* armBody = Body(arm);
    Box(arm, {2, 0.2f});
    auto* hinge = post->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(armBody);
    hinge->SetAnchor({0, 0});
    hinge->SetMotor({90.0f, 5.0f});
    hinge->SetUseMotor(true);
    ASSERT_TRUE(hinge->isBuilt());

    GameObject* light = Object("Light", {0, 6});
    Rigidbody2D* lightBody = Body(light);
    Ball(light, 0.25f);
    lightBody->SetGravityScale(0.5f);

    GameObject* ghost = Object("Ghost", {2, 0.5f});
    ghost->SetLayer(7);
    Rigidbody2D* ghostBody = Body(ghost);
    Ball(ghost, 0.25f);
    world.layers().IgnoreLayerCollision(0, 7);

    Steps(5);
    PhysicsSnapshot copy(world, H);
    EXPECT_EQ(copy.bodyCount(), 6 + 1); // the world's own ground body too
    EXPECT_EQ(copy.pieceCount(), 5);
    EXPECT_EQ(copy.jointCount(), 1);
    EXPECT_EQ(copy.skippedJoints(), 0);
    for (int i = 0; i < 60; ++i) {
        copy.Step();
    }
    Steps(60);

    for (Rigidbody2D* body : {thrownBody, postBody, armBody, lightBody, ghostBody}) {
        const std::optional<Vec2> copied = copy.PositionOf(*body);
        ASSERT_TRUE(copied.has_value()) << body->gameObject()->name();
        EXPECT_NEAR(copied->x, body->position().x, 0.05f) << body->gameObject()->name();
        EXPECT_NEAR(copied->y, body->position().y, 0.05f) << body->gameObject()->name();
    }
    EXPECT_LT(ghostBody->position().y, -2.0f); // through the ground in both
    // Still hanging from the post (a copy without the hinge drops the arm to the ground).
    EXPECT_NEAR(Vec2::Distance(armBody->position(), postBody->position()), 1.0f, 0.05f);
}

} // namespace
