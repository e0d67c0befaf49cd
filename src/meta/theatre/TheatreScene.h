#pragma once

#include <memory>
#include <vector>

#include "platform/ImageCodec.h"

namespace engine {
class Engine;
class GameObject;
class SpriteCollection;
} // namespace engine

class TheatreUIManager;

// The "Theatre" scene: its camera and backdrop between two curtains, the video view with its frame,
// cover and letterbox, the rewarded-video overlay, the character with its idle and popcorn clips, the
// drawer with the poster shelf and its tab, the back, share and full-screen buttons and the star total,
// and the poster and plank templates the screen copies. All art is placeholder (the sprite collection
// "Theatre"); the photo share's pictures are drawn here.
class TheatreScene {
public:
    TheatreScene() = delete;

    static constexpr const char* PosterTemplate = "TheatrePoster";
    static constexpr const char* PlankTemplate = "TheatrePlank";
    static constexpr const char* Art = "Theatre";
    // Half the view height in world units (the camera shows 1080 units from bottom to top).
    static constexpr float ViewHalfHeight = 540.0f;

    // Registers the scene (replacing any scene of that name) and its templates.
    static void Register(engine::Engine& eng);
    // Builds the scene's objects in the active scene and returns the screen.
    static TheatreUIManager* Build();
    static void BuildPoster(engine::GameObject& root);
    static void BuildPlank(engine::GameObject& root);
    // The placeholder pictures of the photo share.
    static std::vector<platform::Image> SharePictures();
};
