#pragma once

// Canvas texts and layout groups place content with the same nine anchors as the toolkit's text mesh
// (TextAnchor: UpperLeft ... LowerRight, vertical position first, then horizontal).
#include "engine/toolkit/TextMesh.h"

namespace engine {

// Horizontal share of the free space left of the content: 0, 0.5 or 1.
constexpr float HorizontalShare(TextAnchor a)
{
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// Vertical share of the free space above the content: 0 (upper), 0.5 or 1 (lower).
constexpr float VerticalShare(TextAnchor a)
{
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

} // namespace engine
