/*
 * Reads half the target text's estimated width and writes it, plus Offset, into local x alone, so
 * y and z stay.
 */
#include "presentation/TextPosition.h"

#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"

void TextPosition::Update()
{
    const engine::TextMesh* text = Target.Get();
    if (text == nullptr) {
        return;
    }
    const float halfWidth = text->EstimatedBounds().extents.x;
    engine::Transform* own = transform();
    engine::Vec3 position = own->localPosition();
    position.x = halfWidth + Offset;
    own->SetLocalPosition(position);
}
