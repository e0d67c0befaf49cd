#pragma once

namespace engine {
class Engine;
}

// The templates the hill places at the character as prizes of the death wheel: the money ("Money" and
// the exploding "MoneyEx"), the poop and the skull (the falling stars are the flung star "StarFall" of
// the pickups). Placeholder shapes of the sprite collection "Prizes".
class PrizeTemplates {
public:
    static constexpr const char* ArtCollection = "Prizes";

    // Registers the prize templates.
    static void Register(engine::Engine& eng);
};
