#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The sweepstakes overlay's templates: "SweepstakesCanvas" (a dim, the "Viewport" with the sign-up, entered,
// winner and rules views, the "Loader" cover and the message popup) and the rules item. Placeholder art.
class SweepstakesCanvasTemplate {
public:
    SweepstakesCanvasTemplate() = delete;

    static constexpr const char* RulesItemTemplate = "SweepstakesRulesItem";
    // The run scene's bar: its own canvas at the top of the screen with the bar and its result graphics.
    static constexpr const char* GameBarTemplate = "SweepstakesGameBar";
    // Over the run's HUD, under the pause and end screens.
    static constexpr int GameBarSortingOrder = 40;
    // Over every scene and the notification layer's banners, under the loader's fade.
    static constexpr int SortingOrder = 950;
    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 720.0f;
    // A rules item's height and the gap between items.
    static constexpr float RulesItemHeight = 170.0f;
    static constexpr float RulesItemGap = 10.0f;

    static void Register(engine::Engine& eng);
    static void Build(engine::GameObject& root);
    static void BuildRulesItem(engine::GameObject& root);
    static void BuildGameBar(engine::GameObject& root);
};
