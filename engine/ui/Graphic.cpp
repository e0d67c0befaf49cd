#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), tint(other.tint),
      ownMaterial(other.ownMaterial ? std::make_unique<Material>(*other.ownMaterial) : nullptr)
{}

Graphic::~Graphic() = default;

void Graphic::Awake()
{
    gameObject()->GetOrAddComponent<RectTransform>();
}

void Graphic::SetColor(Color value)
{
    if (value == tint) {
        return;
    }
    tint = value;
    dirty = true;
}

void Graphic::SetAlpha(float value)
{
    Color c = tint;
    c.a = value;
    SetColor(c);
}

RectTransform* Graphic::rectTransform() const
{
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const
{
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

Material& Graphic::material()
{
    if (!ownMaterial) {
        ownMaterial = std::make_unique<Material>();
    }
    return *ownMaterial;
}

Rect Graphic::GetPixelAdjustedRect() const
{
    const RectTransform* rt = rectTransform();
    const Rect local = rt->rect();
    const Vec2 a = rt->LocalToWorldPoint({local.xMin(), local.yMin()});
    const Vec2 b = rt->LocalToWorldPoint({local.xMax(), local.yMax()});
    const Vec2 snappedA = rt->WorldToLocalPoint({std::round(a.x), std::round(a.y)});
    const Vec2 snappedB = rt->WorldToLocalPoint({std::round(b.x), std::round(b.y)});
    return Rect::MinMax(std::fmin(snappedA.x, snappedB.x), std::fmin(snappedA.y, snappedB.y),
                        std::fmax(snappedA.x, snappedB.x), std::fmax(snappedA.y, snappedB.y));
}

const UiMesh& Graphic::mesh()
{
    const Rect current = rectTransform()->rect();
    if (dirty || !(current == builtRect)) {
        cached.Clear();
        OnPopulateMesh(cached);
        builtRect = current;
        dirty = false;
    }
    return cached;
}

bool Graphic::Raycast(Vec2 screenPoint) const
{
    return rectTransform()->ContainsWorldPoint(screenPoint);
}

void Graphic::OnPopulateMesh(UiMesh& out)
{
    out.AddQuad(rectTransform()->rect(), Rect{0, 0, 1, 1}, tint);
}

} // namespace engine
