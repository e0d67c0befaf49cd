#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "presentation/SpriteRendAnim.h"
#include "presentation/TransformAnim.h"

class StoreItemSpriteReference;

// The store's figure of the character on its bike, dressed with the worn hat, the wheels and the
// booster, with the parts of the landing animation that ends the effect demo.
class WobzelDollStore : public engine::Cloneable<WobzelDollStore> {
public:
    // Wears hat `which` ("none" hides it); a hat without a worn sprite leaves the figure as it was.
    void SetHats(const std::string& which, StoreItemSpriteReference* spriteRef);
    // `dest` shows exactly when the worn hat does, with its sprite.
    void CopyHat(engine::SpriteRenderer* dest);
    // Both wheels show bike part "wheel-" + which.
    void SetWheels(long long which, StoreItemSpriteReference* spriteRef);
    // The booster shows bike part "rocket-" + which; 0 or less hides it.
    void SetRocket(int which, StoreItemSpriteReference* spriteRef);

    engine::Handle<engine::SpriteRenderer> mainSprite;
    engine::Handle<engine::SpriteRenderer> mainHat;
    engine::Handle<engine::SpriteRenderer> mainBike;
    engine::Handle<engine::SpriteRenderer> wheelFront;
    engine::Handle<engine::SpriteRenderer> wheelBack;
    engine::Handle<engine::SpriteRenderer> rocket;
    engine::Handle<SpriteRendAnim> landAnim;
    engine::Handle<engine::SpriteRenderer> landHat;
    std::vector<engine::Handle<TransformAnim>> landTransformAnims;
};
