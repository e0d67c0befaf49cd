/*
 * Reads the text's estimated bounds each frame and changes only local x: with Offset 10 and a text
 * 60 wide, x becomes -20.
 */
#include "presentation/StarEndPosition.h"

#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"

void StarEndPosition::Update()
{
    const engine::TextMesh* text = Target.Get();
    if (text == nullptr) {
        return;
    }
    const float halfWidth = text->EstimatedBounds().extents.x;
    engine::Transform* own = transform();
    engine::Vec3 position = own->localPosition();
    position.x = Offset - halfWidth;
    own->SetLocalPosition(position);
}
