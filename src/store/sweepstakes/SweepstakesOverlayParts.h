#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
} // namespace engine

// The parts of the sweepstakes overlay that its controller works with, handed over by the overlay's
// builder and held on the overlay's root. The controller shows a copy of the overlay; the copy's parts
// are its own (the engine points them into the copy). Any part may be none: what uses it then does
// nothing.
class SweepstakesOverlayParts : public engine::Cloneable<SweepstakesOverlayParts> {
public:
    // What holds the views: the controller shows one active child's group at a time.
    engine::Handle<engine::Transform> viewport;
    // The loading cover and its caption.
    engine::Handle<engine::CanvasGroup> loader;
    engine::Handle<engine::Text> loaderCaption;
};
