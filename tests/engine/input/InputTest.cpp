/*
 * Drives the input system with scripts and with SDL events and checks what a game would read after
 * each frame. Most tests hand over a script or events first and then step the driver, since
 * touches, keys and tilt are read after the step that plays them. The parser tests work on scripts
 * alone and look at the captured error log for the reason of a refusal. Keyboard tests hold on to
 * the keyboard object, whose text and status can still be read after it has closed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Engine.h"
#include "support/TestDriver.h"

namespace {

using engine::InputSystem;
using engine::KeyboardStatus;
using engine::ScriptedInput;
using engine::Vec2;
using engine::Vec3;

// What the primary touch read on one frame.
struct TouchFrame {
    // On the frame of a press down and held are both true; on the frame of a release only up is. A
    // press and release within one frame gives down and up without held.
    bool down = false;
    bool held = false;
    bool up = false;
    Vec2 position;
    // Compares the position exactly as well, which works because the scripts use coordinates whose
    // steps are whole numbers.
    bool operator==(const TouchFrame&) const = default;
};

// Lets a failed comparison print the frames in readable form.
std::ostream& operator<<(std::ostream& os, const TouchFrame& f)
{
    return os << "{down " << f.down << " held " << f.held << " up " << f.up << " at " << f.position.x << ","
              << f.position.y << "}";
}

class InputTest : public testing::Test {
protected:
    InputSystem& Input() { return driver.engine().Service<InputSystem>(); }

    // Runs frames and notes the touch after each.
    std::vector<TouchFrame> Record(int frames)
    {
        std::vector<TouchFrame> out;
        // When called right after SetScript, element i holds script frame i, because the first
        // step plays frame 0.
        for (int i = 0; i < frames; ++i) {
            driver.Step(1);
            out.push_back(
                {Input().GetTouchDown(), Input().GetTouch(), Input().GetTouchUp(), Input().TouchPosition()});
        }
        return out;
    }

    tz::TestDriver driver;
};

TEST_F(InputTest, ScriptedSwipeGivesDownMovesAndUpOnTheirFrames)
{
    ScriptedInput script;
    // Covers 300 pixels in 3 frames, so 100 a frame: down on frame 1 at x 100, moves on 2 and 3 at
    // 200 and 300, and up on frame 4 at 400.
    script.Swipe(1, {100, 300}, {400, 300}, 3);
    Input().SetScript(script);
    // Six frames take in one before the swipe and one after it. The last shows that the position
    // stays where the touch was released.
    std::vector<TouchFrame> frames = Record(6);
    const std::vector<TouchFrame> expected = {
        {false, false, false, {0, 0}},    {true, true, false, {100, 300}},  {false, true, false, {200, 300}},
        {false, true, false, {300, 300}}, {false, false, true, {400, 300}}, {false, false, false, {400, 300}},
    };
    EXPECT_EQ(frames, expected);
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdgesAndBackKeyLastsOneFrame)
{
    ScriptedInput script;
    script.TouchDown(0, {5, 6}).TouchUp(0, {5, 6}).Back(1).Tilt(2, {0.5f, 0, -0.5f});
    Input().SetScript(script);
    // Read before any frame has run: without a tilt reading the device counts as lying level.
    EXPECT_EQ(Input().Acceleration(), InputSystem::Level);
    std::vector<TouchFrame> frames = Record(1);
    // Held is false although down is true, since the touch has already ended when the frame is
    // read.
    EXPECT_EQ(frames[0], (TouchFrame{true, false, true, {5, 6}}));
    driver.Step(1);
    EXPECT_TRUE(Input().GetBackKeyDown());
    // Plays script frame 2, on which the back key is cleared and the tilt arrives.
    driver.Step(1);
    EXPECT_FALSE(Input().GetBackKeyDown());
    EXPECT_EQ(Input().Acceleration(), Vec3(0.5f, 0, -0.5f));
    driver.Step(5);
    EXPECT_EQ(Input().Acceleration(), Vec3(0.5f, 0, -0.5f)) << "a tilt holds until the next reading";
}

TEST_F(InputTest, AFlickWithinOneFrameKeepsWhereItWentDown)
{
    ScriptedInput script;
    // All three events fall on frame 0, so the game sees no frame in between. The press point is
    // the only way to tell that the touch travelled from (100, 300) to (400, 320).
    script.TouchDown(0, {100, 300}).TouchMove(0, {250, 300}).TouchUp(0, {400, 320});
    // A second press on a later frame moves the press point; moves while held do not.
    script.TouchDown(2, {10, 20}).TouchMove(3, {60, 20});
    Input().SetScript(script);
    driver.Step(1);
    EXPECT_TRUE(Input().GetTouchDown());
    EXPECT_TRUE(Input().GetTouchUp());
    EXPECT_EQ(Input().TouchPosition(), Vec2(400, 320));
    EXPECT_EQ(Input().TouchDownPosition(), Vec2(100, 300));
    // Plays frames 1 to 3: nothing, the second press at (10, 20), and the move to (60, 20).
    driver.Step(3);
    EXPECT_EQ(Input().TouchPosition(), Vec2(60, 20));
    EXPECT_EQ(Input().TouchDownPosition(), Vec2(10, 20));
}

TEST_F(InputTest, JsonScriptPlaysLikeTheSameScriptInCode)
{
    auto script = ScriptedInput::Parse(R"([
        {"frame": 1, "type": "swipe", "x": 100, "y": 300, "toX": 400, "toY": 300, "frames": 3},
        {"frame": 7, "type": "tap", "x": 9, "y": 8},
        {"frame": 0, "type": "tilt", "x": -0.5, "y": 0.25}
    ])");
    ASSERT_TRUE(script.has_value());
    // The tap is the latest entry: it goes down on frame 7 and, with no hold given, up on frame 8.
    EXPECT_EQ(script->LastFrame(), 8);
    Input().SetScript(*script);
    std::vector<TouchFrame> frames = Record(9);
    // The swipe goes down on its own frame, 1, and up on 1 + 3 = 4, the same timing as the swipe
    // made in code.
    EXPECT_EQ(frames[1], (TouchFrame{true, true, false, {100, 300}}));
    EXPECT_EQ(frames[4], (TouchFrame{false, false, true, {400, 300}}));
    EXPECT_EQ(frames[7], (TouchFrame{true, true, false, {9, 8}}));
    EXPECT_EQ(frames[8], (TouchFrame{false, false, true, {9, 8}}));
    // The tilt is listed last but belongs to frame 0 and still holds on frame 8. Its missing z was
    // filled in as -1.
    EXPECT_EQ(Input().Acceleration(), Vec3(-0.5f, 0.25f, -1.0f));
}

TEST(ScriptedInputParse, MalformedScriptsAreRefusedWithTheReason)
{
    // A script text and a piece of the message it has to cause. Only the piece is matched, so the
    // rest of the wording may change.
    struct Case {
        const char* json;
        const char* reason;
    };
    // Several rows sit just past a limit: 100000001 is refused for a frame and a hold, while the
    // next test shows that a hold of 100000000 parses. Coordinates such as 1e39 are valid JSON but
    // exceed the largest float, about 3.4e38.
    const Case cases[] = {
        {"{\"frame\": 1}", "expected a JSON list"},
        {"[{\"frame\": 1, \"type\": \"down\"", "expected a JSON list"},
        {"[{\"type\": \"back\"}]", "entry 0: \"frame\""},
        {"[{\"frame\": -2, \"type\": \"back\"}]", "entry 0: \"frame\""},
        {"[{\"frame\": 1.5, \"type\": \"back\"}]", "entry 0: \"frame\""},
        {"[{\"frame\": 1, \"type\": \"back\"}, {\"frame\": 2, \"type\": \"jump\"}]", "entry 1: unknown type"},
        {"[{\"frame\": 1, \"type\": \"down\", \"x\": 3}]", "\"x\" and \"y\" are needed"},
        {"[{\"frame\": 1, \"type\": \"swipe\", \"x\": 3, \"y\": 4}]", "\"toX\" and \"toY\""},
        {"[{\"frame\": 1, \"type\": \"keyboard\", \"status\": \"closed\"}]", "\"status\" must be"},
        {"[3]", "not an object"},
        // Numbers that overflowed a cast or took gigabytes while parsing.
        {"[{\"frame\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 1, \"hold\": 1e30}]", "entry 0: \"hold\""},
        {"[{\"frame\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 1, \"hold\": 100000001}]", "entry 0: \"hold\""},
        {"[{\"frame\": 1, \"type\": \"swipe\", \"x\": 1, \"y\": 1, \"toX\": 2, \"toY\": 2, \"frames\": "
         "1e30}]",
         "entry 0: \"frames\""},
        {"[{\"frame\": 1, \"type\": \"swipe\", \"x\": 1, \"y\": 1, \"toX\": 2, \"toY\": 2, \"frames\": "
         "100000000}]",
         "entry 0: \"frames\""},
        {"[{\"frame\": 100000001, \"type\": \"back\"}]", "entry 0: \"frame\""},
        {"[{\"frame\": 1, \"type\": \"down\", \"x\": 1e300, \"y\": 1}]",
         "entry 0: a position or tilt is out of range"},
        {"[{\"frame\": 1, \"type\": \"swipe\", \"x\": 1, \"y\": 1, \"toX\": -1e40, \"toY\": 2}]",
         "entry 0: a position or tilt"},
        {"[{\"frame\": 1, \"type\": \"tilt\", \"x\": 0, \"y\": 1e39, \"z\": -1}]",
         "entry 0: a position or tilt"},
    };
    for (const Case& c : cases) {
        // A new capture for every row, so messages of earlier rows do not count.
        engine::LogCapture capture(engine::LogLevel::Error);
        EXPECT_FALSE(ScriptedInput::Parse(c.json).has_value()) << c.json;
        // Exactly one match: the reason has to be logged, and not a second time on the way out.
        EXPECT_EQ(capture.Count(c.reason), 1) << c.json;
    }
    engine::LogCapture capture(engine::LogLevel::Error);
    // A missing file, a folder, and a device that delivers zeros without end. The last means that
    // loading has to give up by itself instead of reading to the end.
    for (const char* path : {"/nonexistent/script.json", "/tmp", "/dev/zero"}) {
        EXPECT_FALSE(ScriptedInput::LoadFile(path).has_value()) << path;
    }
    // All three give the general message, and just one of them the more exact reason.
    EXPECT_EQ(capture.Count("cannot read"), 3);
    EXPECT_EQ(capture.Count("is a folder"), 1);
}

TEST(ScriptedInputParse, LongScriptsAreBoundedAndKeepTheirOrder)
{
    // The longest hold and swipe a script may ask for still parse.
    auto script = ScriptedInput::Parse(
        R"([{"frame": 5, "type": "tap", "x": 1, "y": 1, "hold": 100000000},
            {"frame": 3, "type": "swipe", "x": 0, "y": 0, "toX": 10, "toY": 0, "frames": 3600},
            {"frame": 3, "type": "back"}])");
    ASSERT_TRUE(script.has_value());
    // The hold decides this: 5 + 100000000. The swipe, though listed later, ends on 3 + 3600 =
    // 3603.
    EXPECT_EQ(script->LastFrame(), 100000005);
    // Takes frames 0, 1 and 2, which have no events, so the next call returns frame 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(script->TakeFrame().empty());
    }
    // Entries given out of order play by frame, and one frame's events in the order given.
    std::vector<engine::InputEvent> third = script->TakeFrame();
    // Only the swipe's press and the back key are due on frame 3; the tap, listed first, waits for
    // frame 5.
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].type, engine::InputEventType::TouchDown);
    EXPECT_EQ(third[1].type, engine::InputEventType::Back);
}

TEST_F(InputTest, KeyboardKeepsItsLimitsAndStatus)
{
    engine::KeyboardOptions options;
    options.text = "WobzelUserWithALongName";
    options.placeholder = "Enter Display Name...";
    options.characterLimit = 16;
    auto keyboard = Input().OpenKeyboard(options);
    // The starting text is cut as well, not just typed text: 23 characters become the first 16.
    EXPECT_EQ(keyboard->text(), "WobzelUserWithAL");
    EXPECT_EQ(keyboard->placeholder(), "Enter Display Name...");
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Visible);

    keyboard->SetText("Zoë\nK");
    EXPECT_EQ(keyboard->text(), "ZoëK") << "single-line keyboards drop line breaks";
    // The first call removes the K and the second the ë, which takes two bytes in UTF-8. Removing
    // single bytes would leave half a character behind.
    keyboard->Backspace();
    keyboard->Backspace();
    EXPECT_EQ(keyboard->text(), "Zo") << "deletes whole characters";
    // Two characters are there already, so 14 more fit and the rest is dropped. The result has 16
    // characters but 30 bytes.
    keyboard->Type("ééééééééééééééééééé");
    EXPECT_EQ(keyboard->text(), "Zoéééééééééééééé") << "16 characters, not bytes";

    // Another keyboard takes the focus away from the first.
    auto second = Input().OpenKeyboard({});
    EXPECT_EQ(keyboard->status(), KeyboardStatus::LostFocus);
    EXPECT_EQ(Input().ActiveKeyboard(), second);

    ScriptedInput script;
    // The text on frame 2 comes after the keyboard was closed on frame 1, so it must not reach it.
    script.KeyboardText(0, "Bob").KeyboardClose(1, KeyboardStatus::Done).KeyboardText(2, "Changed");
    Input().SetScript(script);
    driver.Step(1);
    EXPECT_EQ(second->text(), "Bob");
    EXPECT_TRUE(second->IsVisible());
    // Plays the close on frame 1 and the late text on frame 2 before anything is checked.
    driver.Step(2);
    EXPECT_EQ(second->status(), KeyboardStatus::Done);
    EXPECT_EQ(second->text(), "Bob") << "a closed keyboard keeps its text";
    EXPECT_EQ(Input().ActiveKeyboard(), nullptr);
    // A keyboard that has finished keeps its first final status; closing it again with another one
    // changes nothing.
    second->Close(KeyboardStatus::Cancelled);
    EXPECT_EQ(second->status(), KeyboardStatus::Done);
}

TEST_F(InputTest, AppPauseLetsGoOfTheTouchAndTheKeyboard)
{
    ScriptedInput script;
    script.TouchDown(0, {10, 10});
    Input().SetScript(script);
    driver.Step(1);
    auto keyboard = Input().OpenKeyboard({});
    // The keyboard loses focus during this call. The touch, read per frame, shows its release on
    // the next step.
    driver.engine().BroadcastApplicationPause(true);
    EXPECT_EQ(keyboard->status(), KeyboardStatus::LostFocus);
    // The script holds no release, so the up edge seen here comes from the pause.
    driver.Step(1);
    EXPECT_TRUE(Input().GetTouchUp());
    EXPECT_FALSE(Input().GetTouch());
}

// Builds a key event from a type and a key symbol. Tests that need more, such as the repeat flag,
// set it on the result.
SDL_Event Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST_F(InputTest, SdlKeysTiltGoBackAndType)
{
    InputSystem& input = Input();
    // Arrow keys tilt by half a g and keep the reading at 1 g.
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_RIGHT));
    // Sent while the right arrow is still down, so both tilts apply together.
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_UP));
    driver.Step(1);
    EXPECT_NEAR(input.Acceleration().x, 0.5f, 1e-6f);
    EXPECT_NEAR(input.Acceleration().y, 0.5f, 1e-6f);
    // With 0.5 on both x and y, z has to shrink to a size of about 0.707, since 0.25 + 0.25 + 0.5
    // = 1.
    EXPECT_NEAR(input.Acceleration().Length(), 1.0f, 1e-5f);
    input.HandleSdlEvent(Key(SDL_KEYUP, SDLK_RIGHT));
    input.HandleSdlEvent(Key(SDL_KEYUP, SDLK_UP));
    driver.Step(1);
    // An exact comparison: letting go has to restore the level reading itself, with no rounding
    // left over from the tilt.
    EXPECT_EQ(input.Acceleration(), InputSystem::Level);

    // Escape is the back key, on the next frame only; a held key's repeats do not count.
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;
    driver.Step(1);
    EXPECT_TRUE(input.GetBackKeyDown());
    // The key was not released since its press on the last frame, so this is what SDL sends for a
    // key held down.
    input.HandleSdlEvent(repeat);
    driver.Step(1);
    EXPECT_FALSE(input.GetBackKeyDown());

    // With a keyboard open, text goes into it, Enter finishes it and Escape would cancel it.
    engine::KeyboardOptions options;
    // Makes the order of events visible: Hello is cut to Hell on arrival and the backspace then
    // gives Hel. Cutting only at the end would give Hell.
    options.characterLimit = 4;
    auto keyboard = input.OpenKeyboard(options);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Hello", sizeof(text.text.text));
    input.HandleSdlEvent(text);
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // All three events arrive before one step, so they have to be applied in the order sent, with
    // the text in place before Enter closes the keyboard.
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    driver.Step(1);
    EXPECT_EQ(keyboard->text(), "Hel");
    EXPECT_EQ(keyboard->status(), KeyboardStatus::Done);
    EXPECT_FALSE(input.GetBackKeyDown());

    auto another = input.OpenKeyboard({});
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    driver.Step(1);
    EXPECT_EQ(another->status(), KeyboardStatus::Cancelled);
    EXPECT_FALSE(input.GetBackKeyDown()) << "Escape closed the keyboard instead";
}

TEST_F(InputTest, SdlMouseIsTheTouchAndTouchCopiesAreSkipped)
{
    InputSystem& input = Input();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 30;
    SDL_Event copy = down;
    // SDL also reports touches as mouse events marked with this id. Taking them too would count
    // one finger twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    input.HandleSdlEvent(copy);
    input.HandleSdlEvent(right);
    // Steps before the real press is sent, so a press seen here could only come from the touch
    // copy or the right button.
    driver.Step(1);
    EXPECT_FALSE(input.GetTouchDown());
    input.HandleSdlEvent(down);
    driver.Step(1);
    EXPECT_TRUE(input.GetTouchDown());
    EXPECT_TRUE(input.GetTouch());
    // Copied from the press, so it keeps the left button and the position and differs only in
    // type.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    input.HandleSdlEvent(up);
    driver.Step(1);
    EXPECT_TRUE(input.GetTouchUp());
    EXPECT_FALSE(input.GetTouch());
}

TEST(InputSdlWindow, WindowCoordinatesBecomePixelsFromTheBottomLeft)
{
    // Lets the test run on a machine without a display. It has to be set before the video
    // subsystem starts, which is when SDL chooses its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    }
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        // The skip leaves the function at once, so the subsystem started above has to be shut down
        // first.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no SDL window: " << SDL_GetError();
    }
    {
        // Lives in a block of its own so that the engine is gone before the window and the video
        // subsystem are.
        tz::TestDriver driver;
        InputSystem& input = driver.engine().Service<InputSystem>();
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        // Ties the event to the window, whose height of 100 is needed to flip y.
        down.button.windowID = SDL_GetWindowID(window);
        down.button.x = 20;
        down.button.y = 0;
        input.HandleSdlEvent(down);
        driver.Step(1);
        // SDL counts rows down from the top, the game up from the bottom: row 0 of 100 becomes 100
        // - 1 - 0 = 99, and x stays 20.
        EXPECT_EQ(input.TouchPosition(), Vec2(20, 99)) << "the top row is the highest pixel row";
        SDL_Event finger{};
        finger.type = SDL_FINGERMOTION;
        finger.tfinger.windowID = SDL_GetWindowID(window);
        // Finger positions are fractions of the window. Had this one been taken, the touch would
        // be near x 100 at the bottom, far from (20, 99). It moves without having gone down, while
        // the mouse holds the touch.
        finger.tfinger.x = 0.5f;
        finger.tfinger.y = 0.99f;
        input.HandleSdlEvent(finger);
        driver.Step(1);
        EXPECT_EQ(input.TouchPosition(), Vec2(20, 99)) << "a finger that is not the primary touch is ignored";
    }
    // The window goes before the subsystem it was made in.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
