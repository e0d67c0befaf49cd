#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/meta/title/TitleFixture.h"
#include "platform/Device.h"
#include "support/ScreenLayout.h"

namespace tz {
namespace {

// The title laid out at once (a later visit) on each screen shape.
class TitleScreenFit : public TitleFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void Open()
    {
        const ScreenShape& shape = GetParam();
        SetScreen(shape.width, shape.height);
        UseScreen(shape, driver->engine());
        OpenTitle(false);
        driver->RunFor(1.0);
    }

    ScreenBox Box(const char* name, bool tappable) const
    {
        engine::GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        const engine::Camera& camera = *Find("Title Camera")->GetComponent<engine::Camera>();
        return {name, object != nullptr ? DrawnBox(camera, *object) : engine::Rect{}, tappable};
    }
};

// The logo, the star counter, the hill switch, the buttons of both columns and the pedalling figure keep
// apart and on the screen, and every button clear of the notches.
TEST_P(TitleScreenFit, NothingOverlapsAndEveryButtonIsInsideTheSafeArea)
{
    Open();
    std::vector<ScreenBox> boxes = {
        Box("TitleLogo", false),         Box("StarCounter", true),
        Box("SettingsButton", true),     Box("WorldText", false),
        Box("HillArrow1", true),         Box("HillArrow2", true),
        Box("HillArrowText1", false),    Box("HillArrowText2", false),
        Box("PlayButton", true),         Box("StoreButton", true),
        Box("AchievementsButton", true), Box("AirstrikeButton", true),
        Box("TheatreButton", true),      Box("Wobzel", true),
    };
    if (engine::GameObject* poster = Find("SweepstakesBtn");
        poster != nullptr && poster->activeInHierarchy()) {
        boxes.push_back(Box("SweepstakesBtn", true));
    }
    if (TitleUIManager::debugTools) {
        boxes.push_back(Box("DebugResetTutorial", true));
    }
    ExpectLaidOut(boxes, GetParam());
}

// The small words of the title read as well as the button labels: at 1280x720 the hill switch's and the
// tutorial reset's words are drawn at least as high as a line whose capitals are 18 px.
// A line of DejaVu Sans is about 1.6 times its capitals high.
constexpr float MinWordLine = 18.0f * 1.58f;
class TitleWords : public TitleScreenFit {};

TEST_P(TitleWords, TheSmallWordsAreReadableAt1280x720)
{
    Open();
    std::vector<engine::GameObject*> words = {Find("HillArrowText1"), Find("HillArrowText2")};
    if (TitleUIManager::debugTools) {
        engine::GameObject* reset = Find("DebugResetTutorial");
        ASSERT_NE(reset, nullptr);
        words.push_back(reset->transform()->Find("Label")->gameObject());
    }
    for (engine::GameObject* object : words) {
        ASSERT_NE(object, nullptr);
        const std::string word = object->name();
        const engine::Camera& camera = *Find("Title Camera")->GetComponent<engine::Camera>();
        const engine::Rect box = DrawnBox(camera, *object);
        EXPECT_GE(box.height, MinWordLine) << word << " " << Describe(box);
    }
}

INSTANTIATE_TEST_SUITE_P(SixteenByNine, TitleWords, ::testing::Values(ScreenShapes[1]), ShapeName);

INSTANTIATE_TEST_SUITE_P(Screens, TitleScreenFit, ::testing::ValuesIn(ScreenShapes), ShapeName);

} // namespace
} // namespace tz
