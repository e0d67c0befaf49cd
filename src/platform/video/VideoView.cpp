/*
 * Puts a video player's picture on a game object, through either a SpriteRenderer in the world or
 * an Image on a canvas. Each Update tells the player how large the picture appears, advances it,
 * and then shows the texture it offers. In the world, the picture is fitted into the normal or
 * enlarged box with its proportions kept, and the same fit serves for measuring and for scaling.
 */
#include "platform/video/VideoView.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/video/VideoFilePlayer.h"

namespace platform {

namespace {

// Created on first use, so a factory can be installed at any point of start-up, whatever the order
// in which statics are initialised.
std::function<std::unique_ptr<VideoPlayer>()>& Factory()
{
    static std::function<std::unique_ptr<VideoPlayer>()> factory;
    return factory;
}

} // namespace

void VideoView::InstallPlayerFactory(std::function<std::unique_ptr<VideoPlayer>()> factory)
{
    Factory() = std::move(factory);
}

void VideoView::Awake()
{
    // A player given through SetPlayer before Awake is kept.
    if (videoPlayer) {
        return;
    }
    if (Factory()) {
        videoPlayer = Factory()();
    }
    // Also taken when an installed factory returns null.
    if (!videoPlayer) {
        videoPlayer = std::make_unique<VideoFilePlayer>(
            &engine::Engine::Current().Service<engine::AudioService>().mixer());
    }
}

// The view owns the player it is given; the previous one is closed and then destroyed. Null leaves
// the view without a player, and Update then does nothing.
void VideoView::SetPlayer(std::unique_ptr<VideoPlayer> value)
{
    if (videoPlayer) {
        videoPlayer->Close();
    }
    videoPlayer = std::move(value);
    shown.reset();
}

engine::Vec2 VideoView::CurrentBox() const
{
    return videoPlayer && videoPlayer->IsEnlarged() ? enlargedSize : normalSize;
}

void VideoView::Update()
{
    if (!videoPlayer) {
        return;
    }
    // Reported before the player advances, so a picture made in this update can already have the
    // current size; shown afterwards, so that picture appears in the same frame.
    ReportDisplaySize();
    videoPlayer->Update(engine::Time::deltaTime());
    ShowPicture();
}

void VideoView::ReportDisplaySize()
{
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        if (auto* image = gameObject()->GetComponent<engine::Image>()) {
            // A screen canvas is laid out in pixels.
            const engine::Rect rect = image->rectTransform()->WorldRect();
            videoPlayer->SetDisplaySize(static_cast<int>(std::lround(std::fabs(rect.width))),
                                        static_cast<int>(std::lround(std::fabs(rect.height))));
        }
        return;
    }
    const std::shared_ptr<engine::Texture> frame = videoPlayer->Frame();
    const engine::Camera* camera = engine::Engine::Current().Service<engine::RenderService>().MainCamera();
    // Without a picture its proportions are unknown, so no size is reported and the player keeps
    // the one it had.
    if (!frame || frame->width() <= 0 || frame->height() <= 0 || camera == nullptr) {
        return;
    }
    // The picture fills its box along one side; its corners, through the camera, give its pixels.
    const engine::Vec2 box = CurrentBox();
    // The smaller ratio wins, so neither side leaves the box: a 1920 x 1440 picture in a 16 x 9
    // box gets min(0.00833, 0.00625) = 0.00625 and measures 12 x 9.
    const float fit =
        std::min(box.x / static_cast<float>(frame->width()), box.y / static_cast<float>(frame->height()));
    const engine::Vec2 half{static_cast<float>(frame->width()) * fit * 0.5f,
                            static_cast<float>(frame->height()) * fit * 0.5f};
    // The local position is relative to the parent, so the corners are built in the parent's space
    // and only its transform is applied. The object's own scale is left out, since fit already
    // stands for it; without a parent, local coordinates are world coordinates.
    const engine::Transform* parent = transform()->parent();
    const engine::Vec3 centre = transform()->localPosition();
    engine::Vec3 low{centre.x - half.x, centre.y - half.y, centre.z};
    engine::Vec3 high{centre.x + half.x, centre.y + half.y, centre.z};
    if (parent != nullptr) {
        low = parent->TransformPoint(low);
        high = parent->TransformPoint(high);
    }
    const engine::Vec3 a = camera->WorldToScreenPoint(low);
    const engine::Vec3 b = camera->WorldToScreenPoint(high);
    // The difference turns negative when the corners come out swapped on screen, so only its
    // amount counts. Corners at x 100.2 and 740.6 give a width of 640.
    videoPlayer->SetDisplaySize(static_cast<int>(std::lround(std::fabs(b.x - a.x))),
                                static_cast<int>(std::lround(std::fabs(b.y - a.y))));
}

void VideoView::ShowPicture()
{
    if (!videoPlayer) {
        return;
    }
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    // The SpriteRenderer takes precedence; an Image is looked for only when there is none.
    auto* image = renderer == nullptr ? gameObject()->GetComponent<engine::Image>() : nullptr;
    if (renderer == nullptr && image == nullptr) {
        return;
    }
    std::shared_ptr<engine::Texture> frame = videoPlayer->Frame();
    // Compares texture objects, not their contents: a player that refills one texture keeps its
    // sprite, and a new sprite is made only when the object changes.
    if (frame != shown) {
        shown = frame;
        std::shared_ptr<engine::Sprite> sprite = frame ? engine::Sprite::Create(frame, 1.0f) : nullptr;
        if (renderer != nullptr) {
            renderer->SetSprite(std::move(sprite));
        } else {
            // A canvas picture without a sprite would be a plain white box: hidden until a picture comes.
            image->SetEnabled(sprite != nullptr);
            // Moved last, because the line above still has to test the sprite.
            image->SetSprite(std::move(sprite));
        }
    }
    if (image != nullptr || !frame || frame->width() <= 0 || frame->height() <= 0) {
        // On a canvas the picture fills the image's rectangle.
        return;
    }
    // Done on every call, not just for a new texture, since SetEnlarged can change the box while
    // the picture stays the same.
    const engine::Vec2 box = CurrentBox();
    const float fit =
        std::min(box.x / static_cast<float>(frame->width()), box.y / static_cast<float>(frame->height()));
    transform()->SetLocalScale({fit, fit, 1.0f});
}

} // namespace platform
