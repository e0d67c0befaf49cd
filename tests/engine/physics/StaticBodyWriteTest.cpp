#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../CaseNames.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

using engine_test::PrintTo;

// A post with its own static body on a chunk of a hill, beside an idle post nothing writes. The world
// looks only at the colliders under transforms code wrote, so a write however it reaches the post
// must still carry its body along.
class StaticBodyWrites : public PhysicsScene {
public:
    using PhysicsScene::Object;
    using PhysicsScene::Steps;

    GameObject* hill = Object("Hill", {0, 0});
    GameObject* chunk = Object("Chunk", {0, 0}, hill);
    GameObject* post = Object("Post", {1, 0}, chunk);
    GameObject* idle = Object("Idle", {-4, 0});
    BoxCollider2D* postBox = Box(post, {0.5f, 0.5f});
    BoxCollider2D* idleBox = Box(idle, {0.5f, 0.5f});

protected:
    void SetUp() override { Steps(2); }
};

struct WriteCase {
    std::string name;
    // Writes after the scene has settled; returns where the post's pieces should then be.
    std::function<Vec2(StaticBodyWrites&)> write;
};

class StaticBodyWrite : public StaticBodyWrites, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(StaticBodyWrite, CarriesTheBodyAtTheNextStep)
{
    const Vec2 expected = GetParam().write(*this);
    Steps(1);
    EXPECT_NEAR(postBox->bounds().center.x, expected.x, 1e-3f);
    EXPECT_NEAR(postBox->bounds().center.y, expected.y, 1e-3f);
    EXPECT_NEAR(idleBox->bounds().center.x, -4.0f, 1e-5f) << "the idle post moved";
    EXPECT_NEAR(idleBox->bounds().center.y, 0.0f, 1e-5f);
}

const WriteCase writeCases[] = {
    {"its own transform",
     [](StaticBodyWrites& s) {
         s.post->transform()->SetPosition({5, 2, 0});
         return Vec2{5, 2};
     }},
    {"an ancestor two levels up",
     [](StaticBodyWrites& s) {
         s.hill->transform()->SetPosition({-3, 1, 0});
         return Vec2{-2, 1};
     }},
    {"a parent turned",
     [](StaticBodyWrites& s) {
         s.chunk->transform()->SetRotation(Quat::Euler(0, 0, 90));
         return Vec2{0, 1};
     }},
    {"moved under a parent that has no collider below it",
     [](StaticBodyWrites& s) {
         GameObject* other = s.Object("Other", {10, 0});
         s.Steps(1);
         s.post->transform()->SetParent(other->transform(), false);
         return Vec2{11, 0};
     }},
    {"its new parent moved after it was moved there",
     [](StaticBodyWrites& s) {
         GameObject* other = s.Object("Other", {10, 0});
         s.post->transform()->SetParent(other->transform(), false);
         s.Steps(1);
         other->transform()->SetPosition({20, 0, 0});
         return Vec2{21, 0};
     }},
    {"moved while parked, then back",
     [](StaticBodyWrites& s) {
         s.post->SetActive(false);
         s.post->transform()->SetPosition({4, 4, 0});
         s.Steps(2);
         s.post->SetActive(true);
         return Vec2{4, 4};
     }},
    {"its parent moved while parked, then back",
     [](StaticBodyWrites& s) {
         s.chunk->SetActive(false);
         s.hill->transform()->SetPosition({0, 5, 0});
         s.Steps(2);
         s.chunk->SetActive(true);
         return Vec2{1, 5};
     }},
};

INSTANTIATE_TEST_SUITE_P(Writes, StaticBodyWrite, ::testing::ValuesIn(writeCases), engine_test::CaseNamed{});

struct ShapeWriteCase {
    std::string name;
    // Writes after the scene has settled.
    std::function<void(StaticBodyWrites&)> write;
    // Where the post's box should then be, and its half size.
    Vec2 center;
    Vec2 extents;
};

class StaticBodyShapeWrite : public StaticBodyWrites, public ::testing::WithParamInterface<ShapeWriteCase> {};

// A post on its own body is built at the body's origin, so a move or a turn carries the body and
// leaves its pieces alone; a scale, its own or an ancestor's, must still rebuild them to size.
TEST_P(StaticBodyShapeWrite, PiecesTakeTheNewScaleAndTheBodyTheNewPose)
{
    // The physics engine's bounds of a box carry a thin skin beyond its edges.
    const float skin = postBox->bounds().extents.x - 0.25f;
    GetParam().write(*this);
    Steps(1);
    const Bounds box = postBox->bounds();
    EXPECT_NEAR(box.center.x, GetParam().center.x, 1e-3f);
    EXPECT_NEAR(box.center.y, GetParam().center.y, 1e-3f);
    EXPECT_NEAR(box.extents.x, GetParam().extents.x + skin, 1e-3f);
    EXPECT_NEAR(box.extents.y, GetParam().extents.y + skin, 1e-3f);
}

const ShapeWriteCase shapeWriteCases[] = {
    {"its own scale",
     [](StaticBodyWrites& s) {
         s.post->transform()->SetLocalScale({2, 2, 1});
     },
     {1, 0},
     {0.5f, 0.5f}},
    {"an ancestor's scale",
     [](StaticBodyWrites& s) {
         s.hill->transform()->SetLocalScale({3, 1, 1});
     },
     {3, 0},
     {0.75f, 0.25f}},
    {"stretched, then turned a quarter",
     [](StaticBodyWrites& s) {
         s.post->transform()->SetLocalScale({2, 1, 1});
         s.post->transform()->SetRotation(Quat::Euler(0, 0, 90));
     },
     {1, 0},
     {0.25f, 0.5f}},
    {"turned an eighth, scale kept",
     [](StaticBodyWrites& s) { s.post->transform()->SetRotation(Quat::Euler(0, 0, 45)); },
     {1, 0},
     {0.35355f, 0.35355f}},
    {"moved and scaled back to its size",
     [](StaticBodyWrites& s) {
         s.post->transform()->SetLocalScale({4, 4, 1});
         s.Steps(1);
         s.post->transform()->SetLocalScale({1, 1, 1});
         s.post->transform()->SetPosition({-1, 3, 0});
     },
     {-1, 3},
     {0.25f, 0.25f}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, StaticBodyShapeWrite, ::testing::ValuesIn(shapeWriteCases),
                         engine_test::CaseNamed{});

TEST_F(StaticBodyWrites, AnObjectDestroyedAfterAWriteLeavesTheListOfWrites)
{
    post->transform()->SetPosition({5, 2, 0});
    idle->transform()->SetPosition({-6, 0, 0});
    engine.DestroyImmediate(post);
    Steps(1);
    EXPECT_NEAR(idleBox->bounds().center.x, -6.0f, 1e-3f);
}

TEST_F(StaticBodyWrites, ALayerChangedWhileParkedFiltersContactsOnceBack)
{
    constexpr int BallLayer = 8;
    constexpr int GhostLayer = 9;
    world.layers().IgnoreLayerCollision(BallLayer, GhostLayer);
    GameObject* floor = Object("Floor", {0, -2});
    Box(floor, {20, 1});
    Steps(1);
    floor->SetActive(false);
    floor->SetLayer(GhostLayer);
    Steps(3);
    floor->SetActive(true);
    GameObject* ball = Object("Ball", {0, 0});
    ball->SetLayer(BallLayer);
    Body(ball);
    Ball(ball, 0.25f);
    Steps(90);
    EXPECT_LT(ball->transform()->position().y, -3.0f) << "the floor still stopped the ball";
}

TEST_F(StaticBodyWrites, AChildColliderMovedOnItsParkedBodyIsBuiltThereOnceBack)
{
    world.SetGravity({0, 0});
    GameObject* cart = Object("Cart", {0, 3});
    Body(cart, RigidbodyType2D::Kinematic);
    GameObject* wheel = Object("Wheel", {0, 3}, cart);
    BoxCollider2D* wheelBox = Box(wheel, {0.5f, 0.5f});
    Steps(1);
    cart->SetActive(false);
    wheel->transform()->SetLocalPosition({2, 0, 0});
    Steps(2);
    cart->SetActive(true);
    Steps(1);
    EXPECT_NEAR(wheelBox->bounds().center.x, 2.0f, 1e-3f);
    EXPECT_NEAR(wheelBox->bounds().center.y, 3.0f, 1e-3f);
}

} // namespace
