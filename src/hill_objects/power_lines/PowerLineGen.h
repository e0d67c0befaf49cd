#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class EdgeCollider2D;
class Transform;
} // namespace engine
class SimplePowerLine;

// One springy power line between two poles' "Node1" points: when it starts it lays out a kinematic
// connector at each end and `numberOfNodes` small bodies between them, each node sprung to its left
// neighbour and carrying a thin edge collider a quarter longer than the node spacing, so neighbouring
// edges overlap and the character bounces on the line. A downward `offset` per node step lays the nodes
// on a slant that the springs and gravity pull into a sag. Made by `PowerPoleGen`, drawn by the
// `SimplePowerLine` on the same object.
class PowerLineGen : public engine::Cloneable<PowerLineGen> {
public:
    // Builds the line (its two points are set by then).
    void Start() override;

    // The two poles' "Node1" children.
    engine::Handle<engine::Transform> leftPoint;
    engine::Handle<engine::Transform> rightPoint;
    // Bodies between the two end connectors.
    int numberOfNodes = 1;
    // Extra displacement per node step of the layout.
    engine::Vec2 offset;
    // Templates of the end pieces and of a node; each has a 2D body and a spring joint, a node also
    // an edge collider.
    std::string leftConnector;
    std::string nodeConnector;
    std::string rightConnector;
    engine::Handle<SimplePowerLine> simplePowerLine;
    // The nodes' edge colliders, in node order.
    std::vector<engine::Handle<engine::EdgeCollider2D>> lineColliders;

    // Lays the line out between the two points.
    void Build();
    // Switches the remaining node colliders on or off; nothing before the line is built.
    void SetCollision(bool state);

    // The layout's step from one node to the next: the span split in numberOfNodes + 1, plus `offset`.
    static engine::Vec3 Step(engine::Vec3 left, engine::Vec3 right, int numberOfNodes, engine::Vec2 offset);
};
