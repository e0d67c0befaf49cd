#pragma once

#include "engine/render/Renderer.h"

// Sets a renderer's opacity, keeping its colour; nothing for none. Shared by the run screen's popups.
inline void SetRendererAlpha(engine::Renderer* renderer, float alpha)
{
    if (renderer != nullptr) {
        engine::Color c = renderer->color();
        c.a = alpha;
        renderer->SetColor(c);
    }
}
