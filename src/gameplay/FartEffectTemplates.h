#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}
class SpecialFartControl;

// The particle and trail templates of the fart effects, named by effect id ("fart-flames", ...), which
// the effect control of the character and of the store's preview figure copies. Placeholder looks:
// each effect has its own colours, spread, fall and size, and most have a ribbon trail as well.
class FartEffectTemplates {
public:
    // The effect ids that have a template, in the order of the store's fart list.
    static constexpr std::array<std::string_view, 9> Names = {"fart-flames",  "fart-bubbles", "fart-greengas",
                                                              "fart-rainbow", "fart-emoji",   "fart-goop",
                                                              "fart-stream",  "fart-rocket",  "fart-trash"};

    // Registers the particle template of every effect id (under the id) and the trail templates.
    static void Register(engine::Engine& eng);
    // The registered name of an effect's trail template.
    static std::string TrailTemplateName(std::string_view effectId);
    // Gives an effect control every effect's particle template and the trails that exist.
    static void Fill(SpecialFartControl& control);
};
