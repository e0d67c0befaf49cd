#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The look of the in-app notification layer, the template "AirstrikeNotificationCanvas": a screen canvas
// drawn over every scene and the loader's overlay, holding
//   "Blocker"                     a full-screen catcher of canvas and toolkit touches, shown with the popup;
//   "Popup"                       the modal popup's group, with
//     "Fade"                      a dimming group behind the panel,
//     "Panel"                     the sliding panel with its "Text" and, in "Group", "AcceptBtn" and
//     "DenyBtn";
//   "SafeArea"                    a rectangle fitted to the screen's safe area, with
//     "Panel"                     the drop-down banner and its "Text".
// Texts are plain (markup shows as typed, for names chosen by other players) and clipped to their panel.
// Placeholder art: rounded panels and capsule buttons drawn at build time, a tick and a cross as labels.
class AirstrikeNotificationCanvas {
public:
    AirstrikeNotificationCanvas() = delete;

    static constexpr const char* TemplateName = "AirstrikeNotificationCanvas";
    // Drawn above the loader's overlay (1000), so a message is never hidden by a scene change.
    static constexpr int SortingOrder = 1100;
    // Design resolution of the layer, matched by height.
    static constexpr float ReferenceWidth = 1366.0f;
    static constexpr float ReferenceHeight = 768.0f;
    // Depth of the toolkit catcher: nearer than anything a scene places.
    static constexpr float BlockerDepth = -1000.0f;

    // Registers the template.
    static void Register(engine::Engine& eng);
    // Builds the layer's hierarchy under the template root.
    static void Build(engine::GameObject& root);
};
