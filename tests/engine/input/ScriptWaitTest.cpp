// Scripts that wait for what the program shows: scenes, objects, log lines, and taps on named objects.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TapTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TouchBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestDriver.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::ScriptedInput;
using engine::ScriptProbes;
using engine::Vec2;

// One played event: its frame, type and position.
struct Played {
    int frame = 0;
    InputEventType type = InputEventType::TouchMove;
    Vec2 position;
    // Compares frame, type and position exactly, so an event that plays one frame late fails the
    // test.
    bool operator==(const Played&) const = default;
};

// Prints the event type as its number.
std::ostream& operator<<(std::ostream& os, const Played& p)
{
    return os << "{frame " << p.frame << " type " << static_cast<int>(p.type) << " at " << p.position.x << ","
              << p.position.y << "}";
}

// A program the probes look at: the scene shown and the objects shown, changed by the test between frames.
struct FakeProgram {
    // Empty until the test names a scene, so a wait for a named scene is not met at first.
    std::string scene;
    std::vector<std::pair<std::string, Vec2>> shown;

    // The probes capture this object and read its fields when they are called, so changes made
    // between frames are seen. The object has to outlive the probes it hands out.
    ScriptProbes Probes()
    {
        ScriptProbes probes;
        probes.sceneName = [this] { return scene; };
        probes.shownObject = [this](const std::string& path) -> std::optional<Vec2> {
            for (const auto& [name, point] : shown) {
                if (name == path) {
                    return point;
                }
            }
            // Tells the script that the object is not shown, which keeps a wait going instead of
            // failing it.
            return std::nullopt;
        };
        return probes;
    }
};

// Records a test failure for a script that does not parse and carries on with an empty one, so
// callers need no check of their own.
ScriptedInput ParseOrDie(const char* json)
{
    std::optional<ScriptedInput> script = ScriptedInput::Parse(json);
    EXPECT_TRUE(script.has_value()) << json;
    return script ? std::move(*script) : ScriptedInput();
}

TEST(ScriptWait, StepsWaitInOrderAndTheirEventsPlayAfterThem)
{
    ScriptedInput script = ParseOrDie(R"([
        {"frame": 1, "type": "back"},
        {"wait": "scene", "name": "Title"},
        {"after": 2, "type": "tap", "x": 640, "y": 185},
        {"wait": "log", "text": "LOADER: Finishing load to Game"},
        {"after": 0, "type": "back"},
        {"type": "tap", "object": "Bottom/ContinueButton"},
        {"after": 3, "type": "up", "x": 1, "y": 1}
    ])");
    // Tells whoever runs the script that log lines have to be passed on to it.
    ASSERT_TRUE(script.WaitsForLog());
    FakeProgram program;
    std::vector<Played> played;
    for (int frame = 0; frame < 40; ++frame) {
        // Before the title: a line the log wait must not take, since its step before was not reached yet.
        if (frame == 2) {
            // Comes three frames before the title. If this line were kept, the log wait would
            // still be met later and the test could not tell which line had done it.
            script.NoteLogLine("LOADER: Finishing load to Game");
        }
        if (frame == 5) {
            program.scene = "Title";
        }
        // Written while the title's tap is still due: the log wait looks from the title on.
        if (frame == 6) {
            // Has text on both sides of the wanted part: a line only has to contain the text. It
            // also comes before the tap on frames 7 and 8 has played.
            script.NoteLogLine("x LOADER: Finishing load to Game y");
        }
        if (frame == 20) {
            program.shown.emplace_back("Bottom/ContinueButton", Vec2(300, 90));
        }
        // Lines and program changes are set before the frame is taken, so a wait can be met on the
        // very frame of the change.
        for (const InputEvent& e : script.TakeFrame(program.Probes())) {
            played.push_back({frame, e.type, e.position});
        }
    }
    // Delays count from the frame on which the wait was met: the title on 5 plus 2 gives the press
    // on 7. The log wait is settled on 9, once the release on 8 is through. The button shows on
    // 20, and 20 + 3 puts the last event on 23, not on 24 counted from the release.
    const std::vector<Played> expected = {
        {1, InputEventType::Back, {}},
        {7, InputEventType::TouchDown, {640, 185}},
        {8, InputEventType::TouchUp, {640, 185}},
        {9, InputEventType::Back, {}},
        {20, InputEventType::TouchDown, {300, 90}},
        {21, InputEventType::TouchUp, {300, 90}},
        {23, InputEventType::TouchUp, {1, 1}},
    };
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.Failed());
}

TEST(ScriptWait, AfterDelaysTheFirstLookAndALimitFailsTheScriptOnce)
{
    // The last entry has a fixed frame, 30, and does not hang on the waits; it shows that a failed
    // script drops such entries as well.
    ScriptedInput script = ParseOrDie(R"([
        {"wait": "object", "name": "Panel", "after": 10},
        {"wait": "scene", "name": "Store", "limit": 5},
        {"after": 1, "type": "back"},
        {"frame": 30, "type": "back"}
    ])");
    FakeProgram program;
    // Shown from the start, so only the delay of 10 frames can hold the first wait back.
    program.shown.emplace_back("Panel", Vec2(1, 1));
    engine::LogCapture capture(engine::LogLevel::Error);
    std::vector<Played> played;
    for (int frame = 0; frame < 40; ++frame) {
        for (const InputEvent& e : script.TakeFrame(program.Probes())) {
            played.push_back({frame, e.type, e.position});
        }
        // Checked on every frame, which pins down both the frame of the failure and that the state
        // lasts to the end.
        EXPECT_EQ(script.Failed(), frame >= 14) << frame;
    }
    // The panel is met on frame 10, its first look; the store wait looks on frames 10 to 14, fails on the
    // fifth, and nothing plays after that.
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(script.Failed());
    // Failed and finished exclude each other here: a script that gave up has not played to its
    // end.
    EXPECT_FALSE(script.Finished());
    // One match over all 40 frames, so the 25 calls after the failure must not log it again.
    // Entries count from 0, which makes the store wait entry 1.
    EXPECT_EQ(
        capture.Count("Input script: entry 1 waited for the scene \"Store\" from frame 10 for 5 frames"), 1)
        << script.Failure();
}

TEST(ScriptWait, UnsetProbesNeverMeetTheirWaits)
{
    // A tap on a named object is itself a wait and takes a limit like one.
    ScriptedInput script = ParseOrDie(R"([{"type": "tap", "object": "Play", "limit": 3}])");
    engine::LogCapture capture(engine::LogLevel::Error);
    for (int frame = 0; frame < 3; ++frame) {
        // Taken without probes, so there is nothing to ask about the object. The frames 0, 1 and 2
        // use up the limit of 3.
        EXPECT_TRUE(script.TakeFrame().empty());
    }
    EXPECT_TRUE(script.Failed());
    EXPECT_EQ(capture.Count("the object \"Play\" to be shown for a tap"), 1);
}

TEST(ScriptWait, MalformedStepsAreRefusedWithTheReason)
{
    struct Case {
        const char* json;
        const char* reason;
    };
    // The rows cover keys that exclude each other, missing or empty names, and numbers out of
    // range. A step that waits has no frame known in advance, so a fixed frame on it is refused. A
    // delay of 0 is fine, as the first test shows, but -1 is not.
    const Case cases[] = {
        {R"([{"wait": "scene", "name": "Title", "frame": 3}])",
         "entry 0: a waiting step plays in list order"},
        {R"([{"wait": "screen", "name": "Title"}])", "entry 0: \"wait\" must be"},
        {R"([{"wait": 3}])", "entry 0: \"wait\" must be"},
        {R"([{"wait": "scene"}])", "entry 0: a \"scene\" wait needs a non-empty \"name\""},
        {R"([{"wait": "object", "name": ""}])", "a \"object\" wait needs a non-empty \"name\""},
        {R"([{"wait": "log", "name": "ready"}])", "a \"log\" wait needs a non-empty \"text\""},
        {R"([{"wait": "scene", "name": "Title", "limit": 0}])", "\"limit\" must be"},
        {R"([{"wait": "scene", "name": "Title", "limit": 2.5}])", "\"limit\" must be"},
        {R"([{"wait": "scene", "name": "Title", "limit": 1e30}])", "\"limit\" must be"},
        {R"([{"wait": "scene", "name": "Title", "after": -1}])", "\"after\" must be"},
        {R"([{"wait": "scene", "name": "Title", "after": 100000001}])", "\"after\" must be"},
        {R"([{"type": "tap", "object": ""}])", "\"object\" must be the path"},
        {R"([{"type": "tap", "object": 7}])", "\"object\" must be the path"},
        {R"([{"type": "swipe", "object": "Play"}])", "only a \"tap\" may name"},
        {R"([{"type": "tap", "object": "Play", "hold": 1e30}])", "\"hold\" must be"},
        {R"([{"type": "tap", "object": "Play", "frame": 4}])", "a waiting step plays in list order"},
        {R"([{"frame": 1, "after": 2, "type": "back"}])", "entry 0: \"frame\" and \"after\" exclude"},
        {R"([{"after": -3, "type": "back"}])", "entry 0: \"after\" must be"},
        {R"([{"after": 1.5, "type": "back"}])", "entry 0: \"after\" must be"},
        {R"([{"after": 1, "type": "tap", "x": 1}])", "\"x\" and \"y\" are needed"},
        {R"([{"wait": "scene", "name": "Title"}, {"after": 1, "type": "jump"}])", "entry 1: unknown type"},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture(engine::LogLevel::Error);
        EXPECT_FALSE(ScriptedInput::Parse(c.json).has_value()) << c.json;
        // The number in a message is the entry's place in the list, so in the last row the faulty
        // second entry is reported as entry 1.
        EXPECT_EQ(capture.Count(c.reason), 1) << c.json;
    }
}

// A canvas button and a toolkit item where the app's probes would find them.
class ShownTapPointTest : public testing::Test {
protected:
    ShownTapPointTest()
    {
        engine::Engine& e = driver.engine();
        // Called for the service itself; the result is not needed. The taps and the camera set up
        // below rely on these two.
        e.Service<engine::TouchBridge>();
        e.Service<engine::RenderService>(); // null target, 1280x720
        e.CreateObject("Camera")->AddComponent<engine::Camera>();
        item = e.CreateObject("Pedal");
        item->AddComponent<engine::TapCollider>()->size = Vec2(1, 1);
        // Counts into a member of this fixture, so a test can tell a tap that arrived from one
        // that was only sent.
        item->AddComponent<engine::TappableItem>()->clicked.Add([this](engine::TappableItem&) { ++pedals; });
        item->transform()->SetPosition({2, -1, 0});

        e.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        panel = e.CreateObject("Bottom", canvas);
        // As large as the screen, so the button's offset below is measured from the screen's
        // centre.
        panel->AddComponent<engine::RectTransform>()->SetSizeDelta({1280, 720});
        group = panel->AddComponent<engine::CanvasGroup>();
        button = e.CreateObject("ContinueButton", panel);
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({200, 100});
        // Puts the button's centre at (640 - 300, 360 - 200) = (340, 160) on the 1280x720 screen.
        rect->SetAnchoredPosition({-300, -200});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.Add([this] { ++continues; });
        // Runs one frame so that the new objects are set up before a test asks where they are.
        driver.Step(1);
    }

    tz::TestDriver driver;
    engine::GameObject* item = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* button = nullptr;
    engine::CanvasGroup* group = nullptr;
    int pedals = 0;
    int continues = 0;
};

TEST_F(ShownTapPointTest, ObjectsAreFoundWhereATapReachesThemAndNotWhenHidden)
{
    std::optional<Vec2> atButton = engine::ShownTapPoint(*button);
    ASSERT_TRUE(atButton.has_value());
    EXPECT_EQ(*atButton, Vec2(340, 160));
    // The camera shows 3.6 world units above and below its centre on 720 pixels: 100 pixels a unit.
    std::optional<Vec2> atItem = engine::ShownTapPoint(*item);
    ASSERT_TRUE(atItem.has_value());
    // The item stands at (2, -1) in the world: 640 + 2 * 100 = 840 and 360 - 1 * 100 = 260.
    EXPECT_NEAR(atItem->x, 840.0f, 0.01f);
    EXPECT_NEAR(atItem->y, 260.0f, 0.01f);

    // An overlay over the button, a faded or non-interactable group, toolkit input off, an inactive object.
    engine::GameObject* overlay = driver.engine().CreateObject("Overlay", canvas);
    overlay->AddComponent<engine::RectTransform>()->SetSizeDelta({1280, 720});
    overlay->AddComponent<engine::Image>();
    driver.Step(1);
    EXPECT_FALSE(engine::ShownTapPoint(*button).has_value()) << "under an overlay";
    // Each obstacle is removed before the next is tried, so every refusal has a single cause. The
    // changes of alpha, interactable and active state are looked at without a step in between.
    overlay->SetActive(false);
    group->SetAlpha(0.0f);
    EXPECT_FALSE(engine::ShownTapPoint(*button).has_value()) << "faded out";
    group->SetAlpha(1.0f);
    group->interactable = false;
    EXPECT_FALSE(engine::ShownTapPoint(*button).has_value()) << "not interactable";
    group->interactable = true;
    // Confirms that the button is found again with everything restored; otherwise the refusals
    // above could come from something left switched off.
    EXPECT_TRUE(engine::ShownTapPoint(*button).has_value());
    driver.engine().Service<engine::TapDispatcher>().SetInputEnabled(false);
    EXPECT_FALSE(engine::ShownTapPoint(*item).has_value()) << "toolkit input off";
    driver.engine().Service<engine::TapDispatcher>().SetInputEnabled(true);
    item->SetActive(false);
    EXPECT_FALSE(engine::ShownTapPoint(*item).has_value()) << "inactive";
    item->SetActive(true);
    // At 100 pixels a unit this is 640 + 2000 = 2640, well past the right edge at 1280.
    item->transform()->SetPosition({20, 0, 0});
    EXPECT_FALSE(engine::ShownTapPoint(*item).has_value()) << "off the screen";
}

TEST_F(ShownTapPointTest, ScriptTapsNamedObjectsAndWaitsForLogLinesThroughTheInputSystem)
{
    engine::InputSystem& input = driver.engine().Service<engine::InputSystem>();
    ScriptProbes probes;
    // Looks the object up anew at each call, so one that does not exist yet counts as not shown
    // and the script goes on waiting.
    probes.shownObject = [this](const std::string& path) -> std::optional<Vec2> {
        engine::GameObject* object = driver.Find(path);
        return object != nullptr ? engine::ShownTapPoint(*object) : std::nullopt;
    };
    input.SetScriptProbes(probes);
    // Alternates taps and log waits so that each tap has to be held back by the step before it.
    // The last wait is there to run out.
    input.SetScript(ParseOrDie(R"([
        {"type": "tap", "object": "Canvas/Bottom/ContinueButton"},
        {"wait": "log", "text": "pedal now", "limit": 100},
        {"type": "tap", "object": "Pedal"},
        {"wait": "log", "text": "never said", "limit": 20}
    ])"));
    // More than enough for the first tap, and far below the 100 frames the log wait allows.
    driver.Step(10);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(pedals, 0) << "the pedal waits for its line";
    // Goes through the ordinary log, not through the script, so it shows that the input system
    // passes lines on.
    engine::Log::Info("time to pedal now");
    driver.Step(5);
    EXPECT_EQ(pedals, 1);
    EXPECT_FALSE(input.ScriptFailed());
    // Longer than the last wait's limit of 20 frames, so it has run out by now, and the failure
    // has to be visible through the input system.
    driver.Step(25);
    EXPECT_TRUE(input.ScriptFailed());
}

} // namespace
