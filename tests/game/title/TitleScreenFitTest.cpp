#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/title/TitleFixture.h"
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
    ExpectLaidOut(boxes, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleScreenFit, ::testing::ValuesIn(ScreenShapes), ShapeName);

} // namespace
} // namespace tz
