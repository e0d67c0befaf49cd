#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

// The parts of a theatre poster that the shelf dresses, handed over by the poster template's builder and
// held on the poster. Every poster on the shelf is a copy of that template; each copy's parts are its own
// (the engine points them into the copy). Any part may be none: what uses it then does nothing.
class TheatrePosterParts : public engine::Cloneable<TheatrePosterParts> {
public:
    // The star box of the preview poster, and the bonus stars it shows.
    engine::Handle<engine::GameObject> starbox;
    engine::Handle<engine::TextMesh> starboxText;
    // The distance still to go, or the wait, under a locked episode.
    engine::Handle<engine::TextMesh> lockText;
};
