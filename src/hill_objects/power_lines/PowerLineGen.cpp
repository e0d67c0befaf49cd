/*
 * Builds a chain of spring-joined bodies between two points: a connector at the left, the nodes
 * one by one, then a connector at the right, each piece tied to the one made before it. The
 * pieces' transforms go to the SimplePowerLine, and the nodes' edge colliders are kept for
 * SetCollision. Both end points must be set before Start, or nothing is built.
 */
#include "hill_objects/power_lines/PowerLineGen.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hill_objects/power_lines/SimplePowerLine.h"

namespace {

// A node's edge reaches this share of the node spacing to either side, so neighbours overlap.
constexpr float EdgeReach = 1.25f;

// Ties `piece`'s spring to `other`'s body with the two anchors, then switches it on.
void Connect(engine::GameObject& piece, engine::GameObject& other, engine::Vec2 anchor,
             engine::Vec2 connected)
{
    auto* spring = piece.GetComponent<engine::SpringJoint2D>();
    auto* body = other.GetComponent<engine::Rigidbody2D>();
    if (spring == nullptr || body == nullptr) {
        return;
    }
    // Automatic anchoring goes off first so that it cannot replace the connected anchor given
    // below; the spring is enabled last, once it is fully set up.
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAnchor(anchor);
    spring->SetConnectedAnchor(connected);
    spring->SetConnectedBody(body);
    spring->SetEnabled(true);
}

} // namespace

// For a level span of 14 with 8 nodes and offset (0, -0.1), the step is 14 / 9 = 1.56 across and
// 0.1 down, which puts the eighth node 0.8 below the left point.
engine::Vec3 PowerLineGen::Step(engine::Vec3 left, engine::Vec3 right, int numberOfNodes, engine::Vec2 offset)
{
    return (right - left) * (1.0f / static_cast<float>(numberOfNodes + 1)) +
           engine::Vec3{offset.x, offset.y, 0.0f};
}

void PowerLineGen::Start()
{
    Build();
}

void PowerLineGen::Build()
{
    engine::Transform* left = leftPoint.Get();
    engine::Transform* right = rightPoint.Get();
    if (left == nullptr || right == nullptr) {
        return;
    }
    simplePowerLine = GetComponent<SimplePowerLine>();
    SimplePowerLine* drawer = simplePowerLine.Get();
    std::vector<engine::Handle<engine::Transform>> nodes(static_cast<std::size_t>(numberOfNodes) + 2);

    engine::Engine& eng = engine::Engine::Current();
    // Moved before any piece is made, so the move drags no children along, and the origin read
    // below is the left point.
    transform()->SetPosition(left->position());
    lineColliders.clear();
    const engine::Vec3 origin = transform()->position();
    auto make = [&](const std::string& name, engine::Vec3 at) -> engine::GameObject* {
        engine::GameObject* piece = eng.Instantiate(name, gameObject());
        if (piece != nullptr) {
            piece->transform()->SetPosition(at);
            piece->transform()->SetRotation(engine::Quat::Identity());
        }
        return piece;
    };

    engine::GameObject* previous = make(leftConnector, left->position());
    nodes[0] = previous != nullptr ? previous->transform() : nullptr;
    const engine::Vec3 step = Step(left->position(), right->position(), numberOfNodes, offset);
    // Half the node spacing along x, used as the distance from a node's centre to its end: 0.78
    // for a step of 1.56, giving an edge from -0.97 to 0.97.
    const float c = step.x / 2.0f;
    for (int k = 1; k <= numberOfNodes; ++k) {
        engine::GameObject* node = make(nodeConnector, origin + step * static_cast<float>(k));
        if (node == nullptr) {
            // The slot stays null and previous is unchanged, so the next node ties to the last
            // piece that was made.
            continue;
        }
        nodes[static_cast<std::size_t>(k)] = node->transform();
        if (previous != nullptr) {
            // The first node hangs from the left connector's centre, the others from their neighbour's end.
            Connect(*node, *previous, {-c, 0.0f}, {k == 1 ? 0.0f : c, 0.0f});
        }
        if (auto* edge = node->GetComponent<engine::EdgeCollider2D>()) {
            edge->SetPoints({{-EdgeReach * c, 0.0f}, {EdgeReach * c, 0.0f}});
            lineColliders.emplace_back(edge);
        }
        previous = node;
    }
    engine::GameObject* last = make(rightConnector, right->position());
    nodes.back() = last != nullptr ? last->transform() : nullptr;
    // Without nodes, previous would be the left connector, and the two ends are not to be tied to
    // each other.
    if (last != nullptr && previous != nullptr && numberOfNodes > 0) {
        Connect(*last, *previous, {0.0f, 0.0f}, {c, 0.0f});
    }
    if (drawer != nullptr) {
        drawer->nodes = std::move(nodes);
    }
}

void PowerLineGen::SetCollision(bool state)
{
    for (const auto& handle : lineColliders) {
        if (engine::EdgeCollider2D* edge = handle.Get()) {
            edge->SetEnabled(state);
        }
    }
}
