#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), tint(other.tint), layerName(other.layerName), orderInLayer(other.orderInLayer)
{}

Renderer::~Renderer()
{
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
    registered = false;
    OnRendererDisable();
}

void Renderer::SetSortingLayerName(const std::string& name)
{
    layerName = name;
    cachedLayerVersion = 0;
}

DrawKey Renderer::KeyFor(const DrawContext& context) const
{
    const SortingLayers& layers = context.layers();
    if (cachedLayerVersion != layers.version()) {
        cachedLayerIndex = layers.IndexOf(layerName);
        cachedLayerVersion = layers.version();
    }
    return DrawKey{cachedLayerIndex, orderInLayer, transform()->position().z};
}

Affine2D Renderer::LocalToWorld() const
{
    const Transform* t = transform();
    const Vec3 origin = t->TransformPoint(Vec3(0, 0, 0));
    const Vec3 x = t->TransformPoint(Vec3(1, 0, 0));
    const Vec3 y = t->TransformPoint(Vec3(0, 1, 0));
    return Affine2D{origin.xy(), (x - origin).xy(), (y - origin).xy()};
}

Bounds Renderer::BoundsOfLocalRect(Rect local) const
{
    const Affine2D map = LocalToWorld();
    const Vec2 corners[4] = {map.Apply({local.xMin(), local.yMin()}), map.Apply({local.xMax(), local.yMin()}),
                             map.Apply({local.xMax(), local.yMax()}),
                             map.Apply({local.xMin(), local.yMax()})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    const float z = transform()->position().z;
    return Bounds{Vec3((lo + hi) * 0.5f, z), Vec3((hi - lo) * 0.5f, 0)};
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
