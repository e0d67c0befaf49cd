/*
 * Keeps the lists of cameras, renderers and canvas passes and turns them into a frame. RenderFrame
 * takes the enabled cameras by depth, gathers the triangles of the renderers each one sees in one
 * shared draw list and submits it, then runs the canvas passes and presents. Unregistering a
 * renderer leaves a null in the list, and the drawing flag keeps such gaps open while a frame is
 * drawn. The device's count of presented frames is the clock by which texture copies are released.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/base/FlagScope.h"
#include "engine/base/GapList.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Orders a handful of items by `less`, keeping equal ones in their order: what std::stable_sort
// gives, without the scratch buffer it allocates on every call.
template <class T, class Less> void StableSortSmall(std::vector<T>& items, Less less)
{
    // An insertion sort. The inner loop stops at an equal item, so ties keep their order: depths
    // 1, 0, 1 become 0, 1, 1 with the first 1 still ahead of the last.
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
    }
}

} // namespace

RenderService::RenderService()
{
    // Scales alpha: 0.8 with an amount of 0.5 gives 0.4. The clamp makes an amount of 3 count as
    // 1, so a large amount cannot raise alpha.
    materialEffects["_Alpha"] = [](Color c, float amount) {
        return Color(c.r, c.g, c.b, c.a * Clamp01(amount));
    };
}

RenderService::~RenderService() = default;

void RenderService::AttachWindow(std::unique_ptr<Window> window)
{
    // Destroys the earlier target, so references got from window() or device() before this call
    // must not be used after it.
    target = std::move(window);
}

Window& RenderService::window()
{
    if (!target) {
        target = Window::OpenNull(1280, 720);
    }
    return *target;
}

void RenderService::OnSceneLoaded(Scene& /*scene*/)
{
    // Asks target rather than window(), which would open a null target just to read its count.
    if (target) {
        sceneStartFrame = target->device().PresentedFrames();
    }
}

void RenderService::OnReleaseUnusedAssets()
{
    if (target) {
        target->device().ReleaseUndrawnSince(sceneStartFrame);
    }
}

int RenderService::ReleaseUndrawnFor(std::uint64_t frames)
{
    if (!target) {
        return 0;
    }
    RenderDevice& device = target->device();
    const std::uint64_t presented = device.PresentedFrames();
    // The counts are unsigned: with 20 frames presented and 30 asked for, the subtraction would
    // wrap to a huge frame number. With 100 presented, the limit is frame 70.
    if (presented <= frames) {
        return 0;
    }
    return device.ReleaseUndrawnSince(presented - frames);
}

int RenderService::ScreenWidth()
{
    return window().Width();
}

int RenderService::ScreenHeight()
{
    return window().Height();
}

void RenderService::SetScreenshots(std::string directory, int every)
{
    screenshotDirectory = std::move(directory);
    // At least 1, because RenderFrame divides the frame count by it; 0 is left to mean no
    // screenshots.
    screenshotEvery = std::max(every, 1);
    std::error_code error;
    std::filesystem::create_directories(screenshotDirectory, error);
    if (error) {
        Log::Warning("RenderService: cannot create screenshot folder " + screenshotDirectory + ": " +
                     error.message());
    }
}

bool RenderService::SaveScreenshot(const std::string& path)
{
    return device().SavePng(path);
}

Camera* RenderService::MainCamera() const
{
    Camera* best = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->isMain()) {
            return camera;
        }
        // Strictly lower, so among equal depths the camera registered first stays. With no enabled
        // camera the result is null.
        if (best == nullptr || camera->depth() < best->depth()) {
            best = camera;
        }
    }
    return best;
}

void RenderService::RegisterMaterialEffect(const std::string& name, MaterialEffect effect)
{
    materialEffects[name] = std::move(effect);
}

Color RenderService::ApplyMaterialEffects(const Material& material, Color vertexColor) const
{
    for (const auto& [name, value] : material.floats()) {
        auto found = materialEffects.find(name);
        if (found != materialEffects.end()) {
            // Effects chain: each gets the colour the one before it returned, in the order
            // floats() yields the names.
            vertexColor = found->second(vertexColor, value);
        }
    }
    return vertexColor;
}

void RenderService::AddCanvasPass(CanvasPass* pass)
{
    if (std::find(canvasPasses.begin(), canvasPasses.end(), pass) == canvasPasses.end()) {
        canvasPasses.push_back(pass);
    }
}

void RenderService::RemoveCanvasPass(CanvasPass* pass)
{
    std::erase(canvasPasses, pass);
}

void RenderService::Register(Camera* camera)
{
    if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) {
        cameras.push_back(camera);
    }
}

void RenderService::Unregister(Camera* camera)
{
    std::erase(cameras, camera);
}

void RenderService::OnShiftOrigin(Vec2 delta)
{
    // Renderers() closes the gaps first, which is why the loop needs no null check. That holds
    // outside a frame's walk, as gaps stay open during one.
    for (Renderer* renderer : Renderers()) {
        renderer->ShiftOrigin(delta);
    }
}

void RenderService::Register(Renderer* renderer)
{
    const size_t slot = renderer->renderSlot;
    // The stored slot saves a search; the pointer comparison confirms that the entry there really
    // is this renderer.
    if (slot < renderers.size() && renderers[slot] == renderer) {
        return;
    }
    renderer->renderSlot = renderers.size();
    renderers.push_back(renderer);
}

void RenderService::Unregister(Renderer* renderer)
{
    const size_t slot = renderer->renderSlot;
    if (slot >= renderers.size() || renderers[slot] != renderer) {
        return;
    }
    renderers[slot] = nullptr;
    renderer->renderSlot = SIZE_MAX;
    ++rendererGaps;
    // 65 gaps in a list of 129 start a pass (130 > 129); in a list of 130 they do not yet.
    if (!drawing && rendererGaps > 64 && rendererGaps * 2 > renderers.size()) {
        CompactRenderers(); // amortised: at least as many unregisters happened since the last pass
    }
}

void RenderService::CompactRenderers() const
{
    if (drawing) {
        return; // the frame's walk holds slots; callers skip gaps meanwhile
    }
    // The slots are handed along because Register and Unregister find a renderer by its slot. If
    // one no longer matched its position, Unregister would return early and leave the pointer in
    // the list.
    CloseGaps(renderers, rendererGaps, [](Renderer& renderer) -> size_t& { return renderer.renderSlot; });
}

void RenderService::RenderFrame()
{
    RenderDevice& out = device();
    const float screenH = static_cast<float>(out.Height());
    lastDrawnRenderers = 0;

    std::vector<Camera*>& order = cameraOrder;
    order.clear();
    for (Camera* camera : cameras) {
        if (camera->isActiveAndEnabled()) {
            order.push_back(camera);
        }
    }
    StableSortSmall(order, [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    if (order.empty()) {
        out.SetClip({});
        out.Clear(0, 0, 0, 255);
    }

    // Renderers are walked in place: gaps left by unregistering are skipped, and none are closed
    // while drawing (see Unregister), so the slots stay put; any registered during the frame wait
    // for the next one.
    const FlagScope scope(drawing);
    // Taken once, so a renderer appended by a Draw or a hook lies beyond the limit for every
    // camera of this frame.
    const size_t candidateCount = renderers.size();
    // The null device keeps no picture: renderers are still culled and counted, but build no
    // triangles for it.
    const bool building = out.IsDrawing();
    for (Camera* camera : order) {
        // The clip of the camera before is still set here, so it is lifted for the hook. The hook
        // runs even when the size check below skips the camera.
        if (!camera->preDraw.Empty()) {
            out.SetClip({});
            camera->preDraw.Raise(out);
        }
        const Rect pixels = camera->PixelRect();
        const Rect view = camera->ViewRect();
        // Also guards the divisions by the view's size further down.
        if (pixels.width <= 0 || pixels.height <= 0 || view.width <= 0 || view.height <= 0) {
            continue;
        }
        // Adding 0.5 before the cast rounds to the nearest pixel. The top edge comes from yMax
        // because y flips: on a 720 pixel target, a viewport at y 0 with height 360 gets clip y
        // 360, the lower half.
        const PixelRect clip{static_cast<int>(pixels.x + 0.5f),
                             static_cast<int>(screenH - pixels.yMax() + 0.5f),
                             static_cast<int>(pixels.width + 0.5f), static_cast<int>(pixels.height + 0.5f)};
        out.SetClip(clip);
        if (camera->clear() == CameraClear::SolidColor) {
            const Color bg = camera->backgroundColor();
            out.Clear(Color::ToByte(bg.r), Color::ToByte(bg.g), Color::ToByte(bg.b), Color::ToByte(bg.a));
        }
        // World (y up) to target pixels (y down): the one place this flip happens.
        const float sx = pixels.width / view.width;
        const float ox = pixels.x - view.x * sx;
        const float k = pixels.height / view.height;
        const float sy = -k;
        // Chosen so that the view's bottom edge lands on the viewport's. With view y -5, height 10
        // and a full 720 pixel viewport, k is 72 and oy 360: world y 5 maps to 0, the top row, and
        // -5 to 720.
        const float oy = screenH - pixels.y + view.y * k;
        DrawContext context(drawList, *camera, layers, sx, ox, sy, oy);
        const Bounds viewBounds = camera->ViewBounds();
        drawList.Clear();
        for (size_t i = 0; i < candidateCount && i < renderers.size(); ++i) {
            Renderer* renderer = renderers[i];
            if (renderer == nullptr || !renderer->isActiveAndEnabled() ||
                !camera->Sees(renderer->gameObject()->layer())) {
                continue;
            }
            if (!viewBounds.Intersects2D(renderer->WorldBounds())) {
                continue;
            }
            if (building) {
                renderer->Draw(context);
            }
            // Counted per camera, so a renderer seen by two cameras adds two.
            ++lastDrawnRenderers;
        }
        if (building) {
            // Submitted inside the loop, while this camera's clip is still set and before the list
            // is cleared for the next one.
            drawList.Sort();
            drawList.Submit(out);
        }
    }
    out.SetClip({});

    std::vector<CanvasPass*>& passes = passOrder;
    // Sorting a copy leaves canvasPasses in registration order, which settles ties, and a pass
    // added by a DrawCanvas call waits for the next frame.
    passes.assign(canvasPasses.begin(), canvasPasses.end());
    StableSortSmall(passes, [](CanvasPass* a, CanvasPass* b) {
        return a->CanvasSortingOrder() < b->CanvasSortingOrder();
    });
    for (CanvasPass* pass : passes) {
        pass->DrawCanvas(out);
    }

    // The test for a positive interval comes first, as it keeps the modulo from dividing by zero.
    // Saving precedes Present because SDL does not promise the back buffer's contents afterwards.
    if (screenshotEvery > 0 && out.IsDrawing() && Time::frameCount() % screenshotEvery == 0) {
        // Frame 42 becomes frame_000042.png. The longest 64-bit number takes 20 characters, which
        // makes 31 with the rest and the terminator.
        char name[32];
        std::snprintf(name, sizeof(name), "frame_%06lld.png", static_cast<long long>(Time::frameCount()));
        SaveScreenshot((std::filesystem::path(screenshotDirectory) / name).string());
    }
    out.Present();
}

} // namespace engine
