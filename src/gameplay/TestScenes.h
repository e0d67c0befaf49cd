#pragma once

namespace engine {
class Engine;
}

// The scenes for testers and authors, reached only with the command line's --scene: "HatTest", the
// hat bench, and "GameTest", the run scene with a drag handle on the character. Their names hold
// "Test", so the character keeps the test-scene rules there (off the bike at once, no achievements).
class TestScenes {
public:
    TestScenes() = delete;

    static constexpr const char* HatTest = "HatTest";
    static constexpr const char* GameTest = "GameTest";
    // The bench's figure: a character with a 13-frame clip "Wobzel_4" and a child "Hat".
    static constexpr const char* FigureTemplate = "TestWobzelFigure";

    // Registers both scenes and the bench's figure template.
    static void Register(engine::Engine& eng);
    // The hat bench with a camera that shows every figure.
    static void BuildHatTest();
    // The run scene with the drag handle under its interface camera.
    static void BuildGameTest();
};
