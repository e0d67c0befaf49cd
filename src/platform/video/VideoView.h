#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
class Texture;
} // namespace engine

namespace platform {

class VideoPlayer;

// The on-screen view of a video player: it advances the player by the frame's game time and shows its
// current picture on the object's sprite renderer, fitted (aspect kept) into `normalSize`, or into
// `enlargedSize` while the player is enlarged to full screen; on a canvas image (an object without a
// sprite renderer) the picture fills the image's rectangle, and the image stays hidden until the first
// picture. The player learns the size the picture covers on the screen, so it can decode at that size.
// Without an installed player it makes the
// desktop one over the engine's mixer when it wakes. The theatre's screen places one.
class VideoView : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // The player; installing one replaces (and closes) the present one. Tests install a fake.
    VideoPlayer* player() const { return videoPlayer.get(); }
    void SetPlayer(std::unique_ptr<VideoPlayer> value);

    // World size of the view's box at normal size and enlarged.
    engine::Vec2 normalSize{640.0f, 360.0f};
    engine::Vec2 enlargedSize{1920.0f, 1080.0f};
    // Box that the picture is fitted into now (normal or enlarged).
    engine::Vec2 CurrentBox() const;

    // Makes the player of every view that wakes from now on; unset means the desktop player. Tests install
    // a fake here so a scene starts with it.
    static void InstallPlayerFactory(std::function<std::unique_ptr<VideoPlayer>()> factory);

private:
    void ShowPicture();
    // Tells the player the size in screen pixels its picture is drawn at.
    void ReportDisplaySize();

    std::unique_ptr<VideoPlayer> videoPlayer;
    std::shared_ptr<engine::Texture> shown;
};

} // namespace platform
