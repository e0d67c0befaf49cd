#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

// The parts of the notification layer that the notifications drive, handed over by the layer's builder
// and held on the layer's root. The notifications show a copy of the layer; the copy's parts are its own
// (the engine points them into the copy). Any part may be none: what uses it then does nothing.
class AirstrikeNotificationParts : public engine::Cloneable<AirstrikeNotificationParts> {
public:
    // The touch catcher shown with the popup.
    engine::Handle<engine::GameObject> blocker;
    // The popup's group, its dimming group, its sliding panel, text and two buttons.
    engine::Handle<engine::CanvasGroup> popupGroup;
    engine::Handle<engine::CanvasGroup> popupFadeGroup;
    engine::Handle<engine::RectTransform> popupPanel;
    engine::Handle<engine::Text> popupText;
    engine::Handle<engine::Button> popupAcceptBtn;
    engine::Handle<engine::Button> popupDenyBtn;
    // The drop-down banner and its text.
    engine::Handle<engine::RectTransform> bannerPanel;
    engine::Handle<engine::Text> bannerText;
};
