#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of the game-over offers on the run screen: "DeathWheel" (the wheel of luck a ticket
// spins) and "RescueScreen" (the offer to rescue the character). Both are built in HUD units; the
// wheel's space scales it down to the physics' size.
class RunOfferTemplates {
public:
    RunOfferTemplates() = delete;

    // Registers both templates.
    static void Register(engine::Engine& eng);
    static void BuildDeathWheel(engine::GameObject& root);
    static void BuildRescueScreen(engine::GameObject& root);
};
