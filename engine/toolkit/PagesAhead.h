#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Texture;

// Holds the sprite pages a scene shows later, for as long as it lives, so that their pixels are painted on
// the texture painter's threads while the loader's overlay still covers the screen instead of in the frame
// that first shows them: the page of every sprite in the scene once the scene has been drawn (hidden
// panels and the templates it copies from included) and every page of the named collections (the art of
// objects made in play). A scene builder adds it through Prepare, which adds nothing without a painter or
// while the screen is not covered: headless runs build every page when first drawn, as before. The pages
// held are marked (Texture::HoldAhead), so the screen keeps its copies of them while the scene lives.
class PagesAhead : public Cloneable<PagesAhead> {
public:
    // Adds the holder to `object` when a painter is current and the screen covered; null otherwise.
    static PagesAhead* Prepare(GameObject& object, std::vector<std::string> collections);

    // Takes the pages after the scene's first drawn frame, when what that frame shows is queued first.
    void Start() override;
    // Takes back the pages' marks: the screen may then let go of its copies of them.
    void OnDestroy() override;

    // Sprite collections whose every page is held, by name.
    std::vector<std::string> collections;
    // Pages held, for tests.
    std::size_t HeldCount() const { return held.size(); }

private:
    Routine TakeAfterFirstDraw();
    void Take();

    std::vector<std::shared_ptr<Texture>> held;
};

} // namespace engine
