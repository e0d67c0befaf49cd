#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class TappableItem;
class TextMesh;
class Transform;
} // namespace engine

// The parts of the best-score panel that the run screen works with, handed over by the panel's builder
// and held on the panel's root. The run screen shows a copy of the panel; the copy's parts are its own
// (the engine points them into the copy). Any part may be none: what uses it then does nothing.
class HighscorePanel : public engine::Cloneable<HighscorePanel> {
public:
    // The dark sheet behind the panel, faded in and out.
    engine::Handle<engine::Renderer> fade;
    // The panel body that slides in from above and back.
    engine::Handle<engine::Transform> container;
    // The run's distance.
    engine::Handle<engine::TextMesh> distanceText;
    // The submit, share and close buttons.
    engine::Handle<engine::TappableItem> submitButton;
    engine::Handle<engine::TappableItem> shareButton;
    engine::Handle<engine::TappableItem> closeButton;
};
