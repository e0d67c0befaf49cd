#pragma once

namespace engine {
class Engine;
}

class TitleUIManager;

// The "Title" scene, the game's home: the two hills with their backdrops and scenery, the pedalling
// Wobzel, the flying props, the buttons, the star counter, the badges and the hill header, the
// overlays the title manager drives, and the templates of its popups and hill props.
class TitleScene {
public:
    TitleScene() = delete;

    // Registers the scene, the popup and prop templates, and the save manager's link to the title.
    static void Register(engine::Engine& eng);
    // Builds the scene's objects; returns the title manager.
    static TitleUIManager* Build();
    // Registers the props the title scatters on its hills.
    static void RegisterPropTemplates(engine::Engine& eng);

    static constexpr const char* SceneName = "Title";
    // Half the view height of the title's camera, world units.
    static constexpr float ViewHalfHeight = 540.0f;
    // How far the backdrop of hill 2 lies from that of hill 1.
    static constexpr float BackdropDistance = 2600.0f;
    // Seed of the hill props' scatter.
    static constexpr unsigned ScatterSeed = 20241;
};
