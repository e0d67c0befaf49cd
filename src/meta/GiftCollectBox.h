#pragma once

#include <string>
#include <vector>

namespace engine {
class Transform;
}

// The gift display the two gift popups share: a collect box with a star icon and its count
// ("StarIcon", "StarIcon/Text") and a hat icon ("Icon", a picture renderer) of which one shows. Hat
// pictures are "Hats/<hat>/icon.png"; for a hat without one the icon's child "Placeholder" shows instead.
class GiftCollectBox {
public:
    GiftCollectBox() = delete;

    // Shows the star icon with the count and hides the hat icon; missing parts are skipped.
    static void ShowStars(engine::Transform* collectBox, int stars);
    // Shows the hat's icon and hides the star icon; missing parts are skipped.
    static void ShowHat(engine::Transform* collectBox, const std::string& hat);
    // The hats of the hat manifest, in manifest order (entries that name no known hat left out).
    static std::vector<std::string> ManifestHats();
};
