#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

// The parts of an end-screen button that the end screen dresses, handed over by the button template's
// builder and held on the button. Every button of the row is a copy of that template; each copy's parts
// are its own (the engine points them into the copy). Any part may be none: what uses it then does
// nothing.
class EndButtonParts : public engine::Cloneable<EndButtonParts> {
public:
    // The badge over the store and theatre buttons ("Counter", with its count in the child "Text").
    engine::Handle<engine::GameObject> counter;
    // The video button's star box and the stars it shows.
    engine::Handle<engine::GameObject> starBox;
    engine::Handle<engine::TextMesh> starBoxText;
};
