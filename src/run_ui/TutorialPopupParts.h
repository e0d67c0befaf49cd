#pragma once

#include <string_view>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TappableItem;
class TextMesh;
class Transform;
} // namespace engine

// The parts of the tutorial popup that the run screen dresses, handed over by the popup's builder and
// held on the popup's root. The run screen shows a copy of the popup; the copy's parts are its own (the
// engine points them into the copy). Any part may be none: what uses it then does nothing.
class TutorialPopupParts : public engine::Cloneable<TutorialPopupParts> {
public:
    // The arrow a tutorial's layout names ("Arrow-Bottom", "Arrow-Left", "Arrow-Large-Left",
    // "Arrow-Large-Right"); none for any other name.
    engine::GameObject* Arrow(std::string_view name) const
    {
        const engine::Handle<engine::GameObject>* arrow = name == "Arrow-Bottom"        ? &arrowBottom
                                                          : name == "Arrow-Left"        ? &arrowLeft
                                                          : name == "Arrow-Large-Left"  ? &arrowLargeLeft
                                                          : name == "Arrow-Large-Right" ? &arrowLargeRight
                                                                                        : nullptr;
        return arrow != nullptr ? arrow->Get() : nullptr;
    }

    // The icon beside the text, the title and the body.
    engine::Handle<engine::Transform> icon;
    engine::Handle<engine::TextMesh> title;
    engine::Handle<engine::TextMesh> body;
    // The arrows, hidden until a layout shows them.
    engine::Handle<engine::GameObject> arrowBottom;
    engine::Handle<engine::GameObject> arrowLeft;
    engine::Handle<engine::GameObject> arrowLargeLeft;
    engine::Handle<engine::GameObject> arrowLargeRight;
    // The close button, hidden on the tutorial that closes by swiping.
    engine::Handle<engine::TappableItem> closeButton;
};
