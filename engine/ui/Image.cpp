/*
 * Builds the mesh of a canvas picture from its rectangle, its sprite's texture area and its fill
 * settings. The setters store a value and mark the vertices dirty; OnPopulateMesh reads the stored
 * state and adds a full quad, a cut quad, a radial fan or nothing. The texture itself is chosen
 * separately in mainTexture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> value)
{
    picture = std::move(value);
    SetVerticesDirty();
}

void Image::SetType(Type value)
{
    imageType = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod value)
{
    method = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int value)
{
    origin = value;
    SetVerticesDirty();
}

void Image::SetFillAmount(float value)
{
    const float clamped = Clamp01(value);
    // The clamped value is compared, so setting 1.5 on a full picture does not mark the vertices
    // dirty.
    if (clamped != amount) {
        amount = clamped;
        SetVerticesDirty();
    }
}

void Image::SetNativeSize()
{
    if (!picture) {
        return;
    }
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    const float ratio = reference / picture->pixelsPerUnit();
    const Rect pixels = picture->rect();
    RectTransform* rt = rectTransform();
    // With both anchors on one point the size delta is the whole size. A sprite 200 pixels wide at
    // 50 pixels per unit, with a reference of 100, becomes 200 * 2 = 400 wide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({pixels.width * ratio, pixels.height * ratio});
    SetVerticesDirty();
}

const Texture* Image::mainTexture() const
{
    if (picture && picture->texture()) {
        return picture->texture().get();
    }
    const Material* m = materialIfAny();
    return m ? m->DrawTexture() : nullptr;
}

Rect Image::SpriteUV() const
{
    if (!picture) {
        return Rect{0, 0, 1, 1};
    }
    const Rect down = picture->UVRect();
    // UVRect counts v downwards, the mesh upwards: y 0.25 with height 0.25 becomes 1 - 0.5 = 0.5.
    return Rect{down.x, 1.0f - (down.y + down.height), down.width, down.height};
}

void Image::OnPopulateMesh(UiMesh& out)
{
    const Rect area = rectTransform()->rect();
    const Rect uv = SpriteUV();
    const Color c = color();
    if (imageType == Type::Simple || amount >= 1.0f) {
        out.AddQuad(area, uv, c);
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    if (method == FillMethod::Horizontal) {
        // Rectangle and texture area are cut by the same share, so the picture is uncovered and
        // not squeezed. An origin other than 1 behaves like 0.
        const float w = area.width * amount;
        const float uw = uv.width * amount;
        if (origin == 1) {
            out.AddQuad({area.xMax() - w, area.y, w, area.height}, {uv.xMax() - uw, uv.y, uw, uv.height}, c);
        } else {
            out.AddQuad({area.x, area.y, w, area.height}, {uv.x, uv.y, uw, uv.height}, c);
        }
    } else if (method == FillMethod::Vertical) {
        const float h = area.height * amount;
        const float uh = uv.height * amount;
        if (origin == 1) {
            out.AddQuad({area.x, area.yMax() - h, area.width, h}, {uv.x, uv.yMax() - uh, uv.width, uh}, c);
        } else {
            out.AddQuad({area.x, area.y, area.width, h}, {uv.x, uv.y, uv.width, uh}, c);
        }
    } else {
        AddRadialFill(out, area, uv, c);
    }
}

void Image::AddRadialFill(UiMesh& out, Rect area, Rect uv, Color c) const
{
    // A fan from the centre over the part of the rectangle swept clockwise from straight up.
    const Vec2 centre = area.center();
    const Vec2 half{area.width * 0.5f, area.height * 0.5f};
    // uvAt divides by the width and height, so an empty rectangle must stop here.
    if (half.x <= 0 || half.y <= 0) {
        return;
    }
    auto uvAt = [&](Vec2 p) {
        return Vec2{uv.x + (p.x - area.x) / area.width * uv.width,
                    uv.y + (p.y - area.y) / area.height * uv.height};
    };
    // Where the ray at a clockwise angle from up (degrees) leaves the rectangle.
    auto edgeAt = [&](float clockwiseDegrees) {
        const float radians = clockwiseDegrees * Deg2Rad;
        const Vec2 dir{std::sin(radians), std::cos(radians)};
        // The ray leaves through whichever side it meets first; a direction nearly parallel to a
        // side gets a huge distance instead of a division by almost zero.
        const float tx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e30f;
        const float ty = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e30f;
        return centre + dir * std::fmin(tx, ty);
    };
    const float sweep = amount * 360.0f;
    // Corner angles clockwise from up, in order: top-right, bottom-right, bottom-left, top-left.
    const float cornerAngle = std::atan2(half.x, half.y) * Rad2Deg;
    // On a 200 by 100 rectangle the corner angle is atan2(100, 50), about 63.4 degrees, which puts
    // the corners near 63.4, 116.6, 243.4 and 296.6.
    const float corners[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};
    std::vector<Vec2> rim{edgeAt(0)};
    for (float corner : corners) {
        // Strictly less, since a corner exactly at the sweep is added as the end point below. Half
        // of a square gives rim angles 0, 45, 135 and 180, so three triangles.
        if (corner < sweep) {
            rim.push_back(edgeAt(corner));
        }
    }
    rim.push_back(edgeAt(sweep));
    const int hub = out.AddVertex(centre, c, uvAt(centre));
    int previous = out.AddVertex(rim[0], c, uvAt(rim[0]));
    for (std::size_t i = 1; i < rim.size(); ++i) {
        const int next = out.AddVertex(rim[i], c, uvAt(rim[i]));
        out.AddTriangle(hub, previous, next);
        previous = next;
    }
}

} // namespace engine
