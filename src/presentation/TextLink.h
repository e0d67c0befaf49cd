#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
} // namespace engine

// Mirrors a text: after every frame's updates each guest shows the host's text (shadows, outlines).
class TextLink : public engine::Cloneable<TextLink> {
public:
    void LateUpdate() override;

    engine::Handle<engine::TextMesh> host;
    std::vector<engine::Handle<engine::TextMesh>> guests;
};
