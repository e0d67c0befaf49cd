/*
 * Ties a drawable component to the render service and caches what is derived from its transform.
 * Enabling and disabling enter and remove it from the service's list, while sort keys, the local
 * map and bounds all go through ReadPose, which recomputes only when the transform's pose stamp
 * has changed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

// Registration, slot and caches are not copied: the copy starts unregistered, with nothing read
// yet, and enters the service's list through its own OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other), tint(other.tint), layerName(other.layerName), orderInLayer(other.orderInLayer)
{}

Renderer::~Renderer()
{
    // The service holds a raw pointer, so a renderer destroyed while registered must leave the
    // list here. The engine may already be gone by then, hence the check.
    if (registered && Engine::HasCurrent()) {
        if (auto* service = Engine::Current().FindService<RenderService>()) {
            service->Unregister(this);
        }
    }
}

void Renderer::OnEnable()
{
    Engine::Current().Service<RenderService>().Register(this);
    registered = true;
    OnRendererEnable();
}

void Renderer::OnDisable()
{
    if (auto* service = Engine::Current().FindService<RenderService>()) {
        service->Unregister(this);
    }
    // The hook comes last, so derived code runs when the renderer has already left the list; in
    // OnEnable it runs once the renderer is in it.
    registered = false;
    OnRendererDisable();
}

void Renderer::SetSortingLayerName(const std::string& name)
{
    layerName = name;
    // KeyFor compares versions, not names, so a new name alone would leave the old layer's index
    // in use.
    cachedLayerVersion = 0;
}

DrawKey Renderer::KeyFor(const DrawContext& context) const
{
    const SortingLayers& layers = context.layers();
    if (cachedLayerVersion != layers.version()) {
        cachedLayerIndex = layers.IndexOf(layerName);
        cachedLayerVersion = layers.version();
    }
    ReadPose();
    return DrawKey{cachedLayerIndex, orderInLayer, cachedZ};
}

void Renderer::ReadPose() const
{
    const Transform* t = transform();
    const uint64_t stamp = t->PoseStamp();
    if (stamp == poseReadAt) {
        return;
    }
    // The same arithmetic as TransformPoint of the origin and the unit axes, from one pose read.
    const Transform::WorldPose& pose = t->World();
    const auto point = [&pose](Vec3 local) {
        return pose.position + pose.rotation * Vec3::Scale(pose.scale, local);
    };
    const Vec3 origin = point(Vec3(0, 0, 0));
    const Vec3 x = point(Vec3(1, 0, 0));
    const Vec3 y = point(Vec3(0, 1, 0));
    // Subtracting the mapped origin leaves the pure axis directions. At (5, 3) with scale 2 and a
    // quarter turn anticlockwise, the x axis becomes (0, 2) and the y axis (-2, 0).
    cachedMap = Affine2D{origin.xy(), (x - origin).xy(), (y - origin).xy()};
    cachedZ = pose.position.z;
    poseReadAt = stamp;
}

Affine2D Renderer::LocalToWorld() const
{
    ReadPose();
    return cachedMap;
}

Bounds Renderer::BoundsOfLocalRect(Rect local) const
{
    ReadPose();
    // ReadPose has to run first, so that poseReadAt stands for the current pose; otherwise bounds
    // from before a move would match.
    if (boundsAt == poseReadAt && local.x == boundsRect.x && local.y == boundsRect.y &&
        local.width == boundsRect.width && local.height == boundsRect.height) {
        return cachedBounds;
    }
    const Affine2D& map = cachedMap;
    // All four corners are needed, since under rotation any of them may be the outermost.
    const Vec2 corners[4] = {map.Apply({local.xMin(), local.yMin()}), map.Apply({local.xMax(), local.yMin()}),
                             map.Apply({local.xMax(), local.yMax()}),
                             map.Apply({local.xMin(), local.yMax()})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // Stored as centre and half size: lo (1, 2) and hi (5, 4) give centre (3, 3) and half size (2,
    // 1), with no depth.
    cachedBounds = Bounds{Vec3((lo + hi) * 0.5f, cachedZ), Vec3((hi - lo) * 0.5f, 0)};
    boundsRect = local;
    boundsAt = poseReadAt;
    return cachedBounds;
}

bool Renderer::IsVisibleToAnyCamera() const
{
    if (!isActiveAndEnabled() || !Engine::HasCurrent()) {
        return false;
    }
    auto* service = Engine::Current().FindService<RenderService>();
    if (service == nullptr) {
        return false;
    }
    const Bounds bounds = WorldBounds();
    const int objectLayer = gameObject()->layer();
    for (Camera* camera : service->Cameras()) {
        if (camera->isActiveAndEnabled() && camera->Sees(objectLayer) &&
            camera->ViewBounds().Intersects2D(bounds)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
