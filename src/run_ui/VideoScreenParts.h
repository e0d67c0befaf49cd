#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class TappableItem;
class Transform;
} // namespace engine

// The parts of the new-episode popup that the run screen works with, handed over by the popup's builder
// and held on the popup's root. The run screen shows a copy of the popup; the copy's parts are its own
// (the engine points them into the copy). Any part may be none: what uses it then does nothing.
class VideoScreenParts : public engine::Cloneable<VideoScreenParts> {
public:
    // The dark sheet behind the popup, faded in and out.
    engine::Handle<engine::Renderer> fade;
    // The panel that scales in, and its watch and close buttons.
    engine::Handle<engine::Transform> screen;
    engine::Handle<engine::TappableItem> watchButton;
    engine::Handle<engine::TappableItem> closeButton;
};
