#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// Scatters small props (cacti, rocks, crystals) along the title's hills: under each parent, `amount`
// props picked at random from the templates at a random x, each dropped straight down onto the hill's
// ground (a trigger edge collider) and raised by its TitleObjectOffset. The draws come from the tool's
// own seeded source, so every visit shows the same hills and the game's own draws are untouched.
class CreateTitleObjects : public engine::Component {
public:
    // Scatters the props when the scene asks for it. The scene creates the tool after its grounds, so
    // their colliders are in the world by then, and before anything starts.
    void Awake() override;

    // Rebuilds the scattered props of every parent.
    void Setup();
    // Destroys at once everything below `t` (inactive objects included); `t` stays.
    static void Cleanup(engine::Transform* t);

    // Template names of the props.
    std::vector<std::string> templates;
    // Range of local x along a hill.
    float minX = 0.0f;
    float maxX = 0.0f;
    // Props per parent.
    int amount = 0;
    // One parent per hill section to dress.
    std::vector<engine::Handle<engine::Transform>> parents;
    // Seed of the scatter's own random source.
    std::uint64_t seed = 1;
    // The scene scatters as it wakes.
    bool setupWhenCreated = false;

    // Local depth of a scattered prop.
    static constexpr float PropZ = 5.1f;
};
