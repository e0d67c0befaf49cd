#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Scene;
} // namespace engine

class AirstrikeCanvas;

// The "Airstrike" scene: a camera and one canvas (a 1280x720 design matched by height) holding the fart
// machine on the left (home button, switch, pump, finger-lever hand), the seven views in a sliding mask in
// the middle, the profile panel above them, the send panel below, the strike log ("dealt it") on the
// right with the star counter and the stealth button, and the AirstrikeCanvas that runs it all. The three
// list rows are templates. All art is drawn from placeholder shapes.
class AirstrikeScene {
public:
    AirstrikeScene() = delete;

    // Row templates of the friend list, the fart-group list and the strike log.
    static constexpr const char* FriendRowTemplate = "AirstrikeFriendRow";
    static constexpr const char* FartRowTemplate = "AirstrikeFartRow";
    static constexpr const char* NotificationRowTemplate = "AirstrikeNotificationRow";
    // Design size of the canvas.
    static constexpr float DesignWidth = 1280.0f;
    static constexpr float DesignHeight = 720.0f;
    // Sizes of the rows.
    static constexpr engine::Vec2 ListRowSize{560, 64};
    static constexpr engine::Vec2 LogRowSize{300, 64};

    // The screen's ink and white.
    static constexpr engine::Color Ink = engine::Color::FromBytes(0x3b, 0x2a, 0x20);
    static constexpr engine::Color Snow = engine::Color::FromBytes(0xff, 0xff, 0xff);

    // A placeholder picture of a palette fill and shade on the object, drawn now at `size`.
    static engine::Image* Picture(engine::GameObject* object, const std::string& art, const char* shape,
                                  engine::Vec2 size, const char* fill, const char* shade);

    // Registers the scene and its row templates.
    static void Register(engine::Engine& eng);
    // Builds the scene's objects into the scene being loaded.
    static void Build(engine::Scene& scene);
    // Builders of the row templates.
    static void BuildFriendRow(engine::GameObject& root);
    static void BuildFartRow(engine::GameObject& root);
    static void BuildNotificationRow(engine::GameObject& root);
};
