/*
 * Sends one scripted tap to a canvas button and a world-space toolkit item lying under the same
 * screen point, and counts the clicks each reports. The canvas side goes through the event system
 * and raycaster, the toolkit side through the touch bridge and tap dispatcher. Each case switches
 * off at most one side and expects the other to click as before.
 */
#include <gtest/gtest.h>

#include "../CaseNames.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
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

using namespace engine;

namespace {

using engine_test::PrintTo;

// Each flag belongs to one side only, so a wrong count on the other side means that the two have
// become coupled.
struct IndependenceCase {
    const char* what;
    bool groupInteractable;
    bool toolkitInput;
    int expectedCanvasClicks;
    int expectedToolkitClicks;
};

class TouchIndependenceTest : public testing::TestWithParam<IndependenceCase> {};

// A canvas button and a toolkit item under the same screen point, both fed by the input system's touch.
TEST_P(TouchIndependenceTest, CanvasAndToolkitTakeTheSameTouchWithoutBlockingEachOther)
{
    const IndependenceCase& c = GetParam();
    tz::TestDriver driver;
    Engine& e = driver.engine();
    InputSystem& input = e.Service<InputSystem>();
    e.Service<TouchBridge>();
    e.Service<RenderService>(); // null target, 1280x720
    e.CreateObject("Camera")->AddComponent<Camera>();

    GameObject* item = e.CreateObject("WorldButton");
    item->AddComponent<TapCollider>()->size = Vec2(2, 2);
    int toolkitClicks = 0;
    item->AddComponent<TappableItem>()->clicked.Add([&](TappableItem&) { ++toolkitClicks; });
    // This switch governs the toolkit's dispatcher; the canvas button must still click when it is
    // off.
    e.Service<TapDispatcher>().SetInputEnabled(c.toolkitInput);

    e.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* panel = e.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    // Set on the panel, not on the button, so the button has to pick up the state from its
    // parent's group.
    panel->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    GameObject* buttonObject = e.CreateObject("Button", panel);
    buttonObject->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    buttonObject->AddComponent<Image>();
    int canvasClicks = 0;
    buttonObject->AddComponent<Button>()->onClick.Add([&] { ++canvasClicks; });

    ScriptedInput script;
    // The centre of the 1280x720 screen. The item, the panel and the button are all left at their
    // default central positions, so the tap lands on each of them.
    script.Tap(1, {640, 360});
    input.SetScript(script);
    // Leaves enough frames for the press and the release to pass through both paths before the
    // counts are read.
    driver.Step(5);

    EXPECT_EQ(canvasClicks, c.expectedCanvasClicks) << c.what;
    EXPECT_EQ(toolkitClicks, c.expectedToolkitClicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchIndependenceTest,
    testing::Values(IndependenceCase{"both take the tap", true, true, 1, 1},
                    IndependenceCase{"a non-interactable group stops only its button", false, true, 0, 1},
                    IndependenceCase{"the toolkit switch leaves the canvas alone", true, false, 1, 0}),
    engine_test::CaseNamed{});

} // namespace
