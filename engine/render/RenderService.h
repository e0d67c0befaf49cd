#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Window.h"
#include "engine/scene/EngineService.h"

namespace engine {

class Camera;
class CanvasPass;
class Material;
class Renderer;

// Draws the frame in the render phase: every enabled camera in ascending depth (its pre-draw hook on the
// whole screen, then clearing its viewport, then its visible renderers in sorting-layer, order and z
// order), then the canvas passes, then writes
// the screenshot when one is due and presents. Without an attached window it uses a null target of
// 1280x720 that draws nothing but keeps bounds and visibility working.
class RenderService : public EngineService {
public:
    RenderService();
    ~RenderService() override;

    // Takes the target to draw on (a window, a headless surface or a null target).
    void AttachWindow(std::unique_ptr<Window> window);
    Window& window();
    RenderDevice& device() { return window().device(); }
    // Screen size in pixels (the target's size).
    int ScreenWidth();
    int ScreenHeight();

    SortingLayers& sortingLayers() { return layers; }

    // Writes DIR/frame_NNNNNN.png every `every` frames (frame counts divisible by it), from the next frame
    // on.
    void SetScreenshots(std::string directory, int every);
    // Saves the last drawn frame; false when the target cannot (null target) or the write fails.
    bool SaveScreenshot(const std::string& path);

    // The main camera: the enabled one marked main, else the enabled one with the lowest depth.
    Camera* MainCamera() const;
    // Registered (enabled) cameras, in registration order.
    const std::vector<Camera*>& Cameras() const { return cameras; }
    // Registered (enabled) renderers, in registration order.
    const std::vector<Renderer*>& Renderers() const
    {
        CompactRenderers();
        return renderers;
    }

    // Named float parameters of materials map to CPU effects on the vertex colour ("_Alpha" is built in).
    using MaterialEffect = std::function<Color(Color vertexColor, float amount)>;
    void RegisterMaterialEffect(const std::string& name, MaterialEffect effect);
    // The colour after every registered effect named by the material's float parameters.
    Color ApplyMaterialEffects(const Material& material, Color vertexColor) const;

    void AddCanvasPass(CanvasPass* pass);
    void RemoveCanvasPass(CanvasPass* pass);

    // Draws one frame now (the render phase calls this).
    void RenderFrame();
    void OnRender() override { RenderFrame(); }
    // Moves the world-space state of every enabled renderer (trails, particles, lines).
    void OnShiftOrigin(Vec2 delta) override;
    // A scene change starts a new screen: what is drawn from here on is what that screen shows.
    void OnSceneLoaded(Scene& scene) override;
    // Lets go of the target's copies of textures no frame has drawn since the last scene change (the
    // screen that went, pictures still held but no longer shown); they are uploaded again if drawn later.
    void OnReleaseUnusedAssets() override;
    // Lets go of the target's copies of textures not drawn in the last `frames` presented frames (pages
    // scrolled past long ago, pieces hidden or pooled since), for a quiet moment such as a panel covering
    // the screen, never mid-play: each is uploaded again if drawn later. Returns how many went.
    int ReleaseUndrawnFor(std::uint64_t frames);

    // Number of renderers drawn by the last frame, over all cameras.
    int lastDrawnRenderers = 0;

    // Called by cameras and renderers as they are enabled and disabled.
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);

private:
    // Closes the gaps unregistering left, keeping the order.
    void CompactRenderers() const;

    std::unique_ptr<Window> target;
    SortingLayers layers;
    DrawList drawList;
    std::vector<Camera*> cameras;
    // Unregistering leaves a gap (nullptr) so that the others keep their order and slots; the frame
    // skips gaps, and they are closed in one pass once they are many or the list is handed out.
    mutable std::vector<Renderer*> renderers;
    mutable size_t rendererGaps = 0;
    bool drawing = false; // a frame is walking the renderer list
    std::vector<CanvasPass*> canvasPasses;
    // The frame's cameras and canvas passes in drawing order; kept between frames so that sorting
    // them allocates nothing.
    std::vector<Camera*> cameraOrder;
    std::vector<CanvasPass*> passOrder;
    std::map<std::string, MaterialEffect> materialEffects;
    std::string screenshotDirectory;
    int screenshotEvery = 0;
    // The target's presented-frame count when the last scene finished loading.
    std::uint64_t sceneStartFrame = 0;
};

} // namespace engine
