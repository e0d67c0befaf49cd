#pragma once

#include <array>
#include <string_view>

namespace engine {
class Engine;
}

// The particle templates of the fart effects, one per effect id ("fart-flames", ...), which the
// effect control of the character and of the store's preview figure copies. Plain coloured puffs
// for now: each effect's own parts and trail come with the effects themselves.
class FartEffectTemplates {
public:
    // The effect ids that have a template, in the order of the store's fart list.
    static constexpr std::array<std::string_view, 9> Names = {"fart-flames",  "fart-bubbles", "fart-greengas",
                                                              "fart-rainbow", "fart-emoji",   "fart-goop",
                                                              "fart-stream",  "fart-rocket",  "fart-trash"};

    // Registers one template per effect id.
    static void Register(engine::Engine& eng);
};
