/*
 * Rebuilds the curve from the nodes' current positions each frame; a node whose handle no longer
 * resolves is left out, so the line runs straight on to the next.
 */
#include "hill_objects/power_lines/SimplePowerLine.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"

void SimplePowerLine::LateUpdate()
{
    engine::LineRenderer* drawer = line.Get();
    if (drawer == nullptr || nodes.empty()) {
        return;
    }
    positions.clear();
    for (const auto& node : nodes) {
        if (engine::Transform* t = node.Get()) {
            positions.push_back(t->position());
        }
    }
    drawer->SetPositions(engine::LineRenderer::Smooth(positions, smoothing));
}
