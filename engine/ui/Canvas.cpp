#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

Rect Intersect(Rect a, Rect b)
{
    const float x0 = std::fmax(a.xMin(), b.xMin());
    const float y0 = std::fmax(a.yMin(), b.yMin());
    const float x1 = std::fmax(x0, std::fmin(a.xMax(), b.xMax()));
    const float y1 = std::fmax(y0, std::fmin(a.yMax(), b.yMax()));
    return Rect::MinMax(x0, y0, x1, y1);
}

void Collect(const GameObject& object, CanvasItem state, std::vector<CanvasItem>& out)
{
    if (!object.activeInHierarchy()) {
        return;
    }
    // Walked without building lists: this runs for every element at every draw.
    object.ForEachComponent([&state](Component* c) {
        CanvasGroup* group = ComponentCast<CanvasGroup>(c);
        if (group == nullptr || !group->enabled()) {
            return;
        }
        if (group->ignoreParentGroups) {
            state.groupAlpha = group->alpha();
            state.raycastable = group->blocksRaycasts;
        } else {
            state.groupAlpha *= group->alpha();
            state.raycastable = state.raycastable && group->blocksRaycasts;
        }
    });
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
        if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
            const Rect area = rt->WorldRect();
            state.clip = state.clipped ? Intersect(state.clip, area) : area;
            state.clipped = true;
        }
    }
    object.ForEachComponent([&state, &out](Component* c) {
        Graphic* g = ComponentCast<Graphic>(c);
        if (g != nullptr && g->enabled()) {
            CanvasItem item = state;
            item.graphic = g;
            out.push_back(item);
        }
    });
    for (const auto& child : object.children()) {
        Collect(*child, state, out);
    }
}

} // namespace

Canvas::Canvas(const Canvas& other)
    : Cloneable(other), CanvasPass(), order(other.order), scale(other.scale), referencePpu(other.referencePpu)
{}

Canvas::~Canvas()
{
    if (registered && Engine::HasCurrent()) {
        if (auto* render = Engine::Current().FindService<RenderService>()) {
            render->RemoveCanvasPass(this);
        }
        if (auto* ui = Engine::Current().FindService<UiService>()) {
            ui->Unregister(this);
        }
    }
}

void Canvas::Awake()
{
    gameObject()->GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    if (!isRootCanvas()) {
        return;
    }
    UiService& ui = Engine::Current().Service<UiService>();
    ui.Register(this);
    Engine::Current().Service<RenderService>().AddCanvasPass(this);
    registered = true;
    dirtyLayout = true;
    // Elements added from now on are placed on the screen at once.
    FitToScreen(ui.ScreenSize());
}

void Canvas::OnDisable()
{
    if (!registered) {
        return;
    }
    registered = false;
    if (auto* render = Engine::Current().FindService<RenderService>()) {
        render->RemoveCanvasPass(this);
    }
    if (auto* ui = Engine::Current().FindService<UiService>()) {
        ui->Unregister(this);
    }
}

void Canvas::SetScaleFactor(float value)
{
    if (value > 0) {
        scale = value;
    }
}

Rect Canvas::pixelRect() const
{
    const Vec2 screen = Engine::Current().Service<UiService>().ScreenSize();
    return Rect{0, 0, screen.x, screen.y};
}

bool Canvas::isRootCanvas() const
{
    const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    for (GameObject* o = gameObject()->parent(); o != nullptr; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

void Canvas::ForceUpdateCanvases()
{
    Engine::Current().Service<UiService>().UpdateLayout();
}

void Canvas::CollectItems(std::vector<CanvasItem>& out) const
{
    if (gameObject() == nullptr) {
        return;
    }
    // Groups above the canvas count as well.
    CanvasItem state;
    if (const GameObject* parent = gameObject()->parent()) {
        state.groupAlpha = CanvasGroup::ChainAlpha(*parent);
        state.raycastable = CanvasGroup::AllowsRaycasts(*parent);
    }
    Collect(*gameObject(), state, out);
}

void Canvas::FitToScreen(Vec2 screen)
{
    if (!isRootCanvas()) {
        return;
    }
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
        scale = scaler->ScaleFor(screen);
    }
    RectTransform* rt = gameObject()->GetOrAddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({screen.x / scale, screen.y / scale});
    Transform* t = transform();
    const Vec3 wantedScale{scale, scale, 1.0f};
    if (!(t->localScale() == wantedScale)) {
        t->SetLocalScale(wantedScale);
    }
    if (!(t->localRotation() == Quat::Identity())) {
        t->SetLocalRotation(Quat::Identity());
    }
    const Vec3 position = t->position();
    if (position.x != screen.x * 0.5f || position.y != screen.y * 0.5f) {
        t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, position.z});
    }
    rt->ApplyLayout();
}

void Canvas::DrawCanvas(RenderDevice& device)
{
    if (!isActiveAndEnabled()) {
        return;
    }
    UiService& ui = Engine::Current().Service<UiService>();
    ui.LayoutCanvasForDraw(*this);
    drawItems.clear();
    CollectItems(drawItems);
    const RenderService* render = Engine::Current().FindService<RenderService>();
    const float height = static_cast<float>(device.Height());
    std::vector<RenderVertex>& vertices = drawVertices;
    bool clipSet = false;
    Rect currentClip;
    for (const CanvasItem& item : drawItems) {
        Graphic* g = item.graphic;
        if (item.groupAlpha <= 0.0f || !g->isActiveAndEnabled()) {
            continue;
        }
        if (item.clipped) {
            if (item.clip.width <= 0 || item.clip.height <= 0 ||
                !item.clip.Overlaps(g->rectTransform()->WorldRect())) {
                continue;
            }
        }
        const UiMesh& mesh = g->mesh();
        if (mesh.indices.empty()) {
            continue;
        }
        if (item.clipped != clipSet || (item.clipped && !(item.clip == currentClip))) {
            if (item.clipped) {
                const int x0 = static_cast<int>(std::floor(item.clip.xMin()));
                const int x1 = static_cast<int>(std::ceil(item.clip.xMax()));
                const int top = static_cast<int>(std::floor(height - item.clip.yMax()));
                const int bottom = static_cast<int>(std::ceil(height - item.clip.yMin()));
                device.SetClip({x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)});
            } else {
                device.SetClip({});
            }
            clipSet = item.clipped;
            currentClip = item.clip;
        }
        // The element's local-to-screen map, taken once for all its vertices.
        const Transform* t = g->transform();
        const Vec2 origin = t->TransformPoint({0, 0, 0}).xy();
        const Vec2 axisX = t->TransformPoint({1, 0, 0}).xy() - origin;
        const Vec2 axisY = t->TransformPoint({0, 1, 0}).xy() - origin;
        const Material* material = g->materialIfAny();
        vertices.clear();
        vertices.reserve(mesh.vertices.size());
        for (const UiVertex& v : mesh.vertices) {
            const Vec2 p = origin + axisX * v.position.x + axisY * v.position.y;
            Color c = v.color;
            c.a *= item.groupAlpha;
            if (material != nullptr) {
                c = c * material->color;
                if (render != nullptr) {
                    c = render->ApplyMaterialEffects(*material, c);
                }
            }
            RenderVertex out;
            out.x = p.x;
            out.y = height - p.y;
            out.u = v.uv.x;
            out.v = 1.0f - v.uv.y;
            out.r = Color::ToByte(Clamp01(c.r));
            out.g = Color::ToByte(Clamp01(c.g));
            out.b = Color::ToByte(Clamp01(c.b));
            out.a = Color::ToByte(Clamp01(c.a));
            vertices.push_back(out);
        }
        device.DrawTriangles(g->mainTexture(), vertices, mesh.indices);
    }
    if (clipSet) {
        device.SetClip({});
    }
}

} // namespace engine
