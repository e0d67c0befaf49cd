#pragma once

namespace engine {
class Engine;
}

// The templates the hill places at the character as prizes of the death wheel: the falling stars
// ("StarFall"), the money ("Money" and the exploding "MoneyEx"), the poop and the skull. Placeholder
// shapes of the sprite collection "Prizes" (the stars draw the hill's star).
class PrizeTemplates {
public:
    static constexpr const char* ArtCollection = "Prizes";

    // Registers the prize templates.
    static void Register(engine::Engine& eng);
};
