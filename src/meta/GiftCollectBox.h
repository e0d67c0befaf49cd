#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
} // namespace engine

// The gift display the two gift popups share: a collect box with a star icon and its count
// ("StarIcon", "StarIcon/Text") and a hat icon ("Icon", a picture renderer) of which one shows. Hat
// pictures are "Hats/<hat>/icon.png"; for a hat without one the icon's child "Placeholder" shows instead.
// The box's builder hands its parts over on this component, held on the box; a copy of a popup holds
// its own box with its own parts (the engine points them into the copy).
class GiftCollectBox : public engine::Cloneable<GiftCollectBox> {
public:
    // Shows the star icon with the count and hides the hat icon; missing parts are skipped.
    static void ShowStars(engine::Transform* collectBox, int stars);
    // Shows the hat's icon and hides the star icon; missing parts are skipped.
    static void ShowHat(engine::Transform* collectBox, const std::string& hat);
    // The hats of the hat manifest, in manifest order (entries that name no known hat left out).
    static std::vector<std::string> ManifestHats();

    // The star icon and its count; the hat icon and the placeholder shown when a hat has no picture.
    engine::Handle<engine::GameObject> starIcon;
    engine::Handle<engine::TextMesh> starText;
    engine::Handle<engine::SpriteRenderer> hatIcon;
    engine::Handle<engine::GameObject> placeholder;
};
