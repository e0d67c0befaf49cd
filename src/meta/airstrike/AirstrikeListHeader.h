#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
} // namespace engine

// On a list view of the airstrike screen (friends, farts): the header image's group, which fades out
// while the view slides and back in after, handed over by the view's builder.
class AirstrikeListHeader : public engine::Cloneable<AirstrikeListHeader> {
public:
    engine::Handle<engine::CanvasGroup> header;
};
