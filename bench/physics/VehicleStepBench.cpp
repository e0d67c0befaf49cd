// The whole fixed step of a scene of wheeled vehicles on a one-way ground, through the engine, against
// Box2D's own step of the same world built directly on its API with one upward chain. The ratio of
// the two is the wrapper's price.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float H = 1.0f / 60.0f;
constexpr int Vehicles = 11; // five bodies each: 55 bodies
constexpr int GroundPoints = 161;
constexpr float Spacing = 0.5f;    // metres between ground points
constexpr float WheelSpin = 60.0f; // degrees per second, a slow crawl to the right
constexpr int SettleSteps = 60;
constexpr int MeasuredSteps = 2000;

float GroundY(float x)
{
    return 0.3f * std::sin(x * 0.4f);
}

float GroundX(int i)
{
    return -40.0f + static_cast<float>(i) * Spacing;
}

float VehicleX(int v)
{
    return -30.0f + static_cast<float>(v) * 5.0f;
}

// Vehicle layout, shared by both builds: chassis box, two wheels under it on sprung axes, a rider's
// torso hinged on the chassis and a head hinged on the torso.
struct Layout {
    Vec2 chassisSize{1.6f, 0.4f};
    float wheelRadius = 0.35f;
    Vec2 wheelOffset{0.6f, -0.45f}; // right wheel; the left mirrors x
    Vec2 torsoSize{0.3f, 0.7f};
    Vec2 torsoOffset{0.0f, 0.6f};
    Vec2 headSize{0.3f, 0.3f};
    Vec2 headOffset{0.0f, 1.15f};
    float height = 1.2f; // chassis centre above the ground
};

// Engine build --------------------------------------------------------------------------------

Rigidbody2D* EngineBody(Engine& e, const std::string& name, Vec2 at)
{
    GameObject* o = e.CreateObject(name);
    o->transform()->SetPosition({at, 0.0f});
    return o->AddComponent<Rigidbody2D>();
}

void BuildEngineScene(Engine& e, bool oneSided)
{
    const Layout l;
    GameObject* ground = e.CreateObject("Ground");
    std::vector<Vec2> points;
    for (int i = 0; i < GroundPoints; ++i) {
        points.emplace_back(GroundX(i), GroundY(GroundX(i)));
    }
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints(points);
    edge->SetOneSided(oneSided);
    edge->SetUsedByEffector(true);
    auto* effector = ground->AddComponent<PlatformEffector2D>();
    effector->surfaceArc = 210.0f;
    effector->rotationalOffset = -45.0f;
    effector->useColliderMask = false;
    for (int v = 0; v < Vehicles; ++v) {
        const Vec2 c(VehicleX(v), GroundY(VehicleX(v)) + l.height);
        Rigidbody2D* chassis = EngineBody(e, "Chassis", c);
        chassis->gameObject()->AddComponent<BoxCollider2D>()->SetSize(l.chassisSize);
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 offset(l.wheelOffset.x * side, l.wheelOffset.y);
            Rigidbody2D* wheel = EngineBody(e, "Wheel", c + offset);
            wheel->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(l.wheelRadius);
            auto* axle = chassis->gameObject()->AddComponent<WheelJoint2D>();
            axle->SetAnchor(offset);
            axle->SetConnectedBody(wheel);
            axle->SetMotor({-WheelSpin, 100.0f});
            axle->SetUseMotor(true);
        }
        Rigidbody2D* torso = EngineBody(e, "Torso", c + l.torsoOffset);
        torso->gameObject()->AddComponent<BoxCollider2D>()->SetSize(l.torsoSize);
        auto* hip = chassis->gameObject()->AddComponent<HingeJoint2D>();
        hip->SetAnchor({0.0f, l.torsoOffset.y - l.torsoSize.y * 0.5f});
        hip->SetConnectedBody(torso);
        Rigidbody2D* head = EngineBody(e, "Head", c + l.headOffset);
        head->gameObject()->AddComponent<BoxCollider2D>()->SetSize(l.headSize);
        auto* neck = torso->gameObject()->AddComponent<HingeJoint2D>();
        neck->SetAnchor({0.0f, l.torsoSize.y * 0.5f});
        neck->SetConnectedBody(head);
    }
}

// Box2D build ---------------------------------------------------------------------------------

b2Body* RawBody(b2World& world, Vec2 at, const b2Shape& shape)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.4f;
    body->CreateFixture(&fixture);
    // Mass 1, as the engine's bodies have by default.
    b2MassData mass;
    body->GetMassData(&mass);
    const float scale = 1.0f / mass.mass;
    mass.I *= scale;
    mass.mass = 1.0f;
    body->SetMassData(&mass);
    return body;
}

b2PolygonShape Box(Vec2 size)
{
    b2PolygonShape shape;
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    return shape;
}

void BuildRawScene(b2World& world)
{
    const Layout l;
    // One chain facing up: Box2D's chains collide on the right of their direction, so right to left.
    std::vector<b2Vec2> points;
    for (int i = GroundPoints - 1; i >= 0; --i) {
        points.emplace_back(GroundX(i), GroundY(GroundX(i)));
    }
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2ChainShape chain;
    const size_t n = points.size();
    chain.CreateChain(points.data(), static_cast<int32>(n), points[0] + (points[0] - points[1]),
                      points[n - 1] + (points[n - 1] - points[n - 2]));
    b2FixtureDef groundFixture;
    groundFixture.shape = &chain;
    groundFixture.friction = 0.4f;
    ground->CreateFixture(&groundFixture);
    for (int v = 0; v < Vehicles; ++v) {
        const Vec2 c(VehicleX(v), GroundY(VehicleX(v)) + l.height);
        b2Body* chassis = RawBody(world, c, Box(l.chassisSize));
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 offset(l.wheelOffset.x * side, l.wheelOffset.y);
            b2CircleShape circle;
            circle.m_radius = l.wheelRadius;
            b2Body* wheel = RawBody(world, c + offset, circle);
            b2WheelJointDef axle;
            axle.Initialize(chassis, wheel, wheel->GetPosition(), b2Vec2(0.0f, 1.0f));
            b2LinearStiffness(axle.stiffness, axle.damping, 2.0f, 0.7f, chassis, wheel);
            axle.enableMotor = true;
            axle.motorSpeed = -WheelSpin * b2_pi / 180.0f;
            axle.maxMotorTorque = 100.0f;
            world.CreateJoint(&axle);
        }
        b2Body* torso = RawBody(world, c + l.torsoOffset, Box(l.torsoSize));
        b2RevoluteJointDef hip;
        const Vec2 hipAt = c + Vec2(0.0f, l.torsoOffset.y - l.torsoSize.y * 0.5f);
        hip.Initialize(chassis, torso, b2Vec2(hipAt.x, hipAt.y));
        world.CreateJoint(&hip);
        b2Body* head = RawBody(world, c + l.headOffset, Box(l.headSize));
        b2RevoluteJointDef neck;
        const Vec2 neckAt = c + l.torsoOffset + Vec2(0.0f, l.torsoSize.y * 0.5f);
        neck.Initialize(torso, head, b2Vec2(neckAt.x, neckAt.y));
        world.CreateJoint(&neck);
    }
}

int RawContacts(b2World& world)
{
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        touching += c->IsTouching() ? 1 : 0;
    }
    return touching;
}

// The engine's whole frame with one fixed step (fixed callbacks, sync, step, write-back, events), on
// a ground that is one-sided (as the hill builds it) or two-sided.
void BM_VehicleSceneEngineFrame(benchmark::State& state, bool oneSided)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine e;
    BuildEngineScene(e, oneSided);
    for (int i = 0; i < SettleSteps; ++i) {
        e.Frame(H);
    }
    for (auto _ : state) {
        e.Frame(H);
    }
    state.counters["bodies"] = PhysicsWorld::Get().lastStep().bodies;
    state.counters["contacts"] = RawContacts(PhysicsWorld::Get().world());
    state.counters["subSteps"] = PhysicsWorld::Get().lastStep().subSteps;
}
BENCHMARK_CAPTURE(BM_VehicleSceneEngineFrame, one_sided_ground, true)
    ->Iterations(MeasuredSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VehicleSceneEngineFrame, two_sided_ground, false)
    ->Iterations(MeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// Box2D's own step of the same world, in as many sub-steps as the engine takes for a fixed step.
void BM_VehicleSceneRawBox2D(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, -9.81f));
    int subSteps = 1;
    {
        Engine e; // only for the engine's gravity and sub-steps
        world.SetGravity(b2Vec2(PhysicsWorld::Get().gravity().x, PhysicsWorld::Get().gravity().y));
        subSteps = PhysicsWorld::Get().SubStepsFor(H);
    }
    BuildRawScene(world);
    const float subH = H / static_cast<float>(subSteps);
    auto step = [&] {
        for (int i = 0; i < subSteps; ++i) {
            world.Step(subH, 8, 3);
        }
        world.ClearForces();
    };
    for (int i = 0; i < SettleSteps; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
    }
    state.counters["bodies"] = world.GetBodyCount() - 1;
    state.counters["contacts"] = RawContacts(world);
    state.counters["subSteps"] = subSteps;
}
BENCHMARK(BM_VehicleSceneRawBox2D)->Iterations(MeasuredSteps)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
