/*
 * Measures the text each frame and changes local x alone, so a text 120 wide puts the icon at
 * -170.
 */
#include "presentation/StarPosition.h"

#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"

void StarPosition::Update()
{
    const engine::TextMesh* text = Target.Get();
    if (text == nullptr) {
        return;
    }
    const float width = text->EstimatedBounds().size().x;
    engine::Transform* own = transform();
    engine::Vec3 position = own->localPosition();
    position.x = -(width + Gap);
    own->SetLocalPosition(position);
}
