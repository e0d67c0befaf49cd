/*
 * Drives a SkeletalFigure that shows its clips through a ToolkitSprite on the same object,
 * stepping the engine one frame at a time and comparing frame numbers and sprite names. SetUp adds
 * the sprite, then the figure, then the clips the tests ask for by name. SetAnimation shows the
 * first picture at once; after that the frame moves on as the driver steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/base/Log.h"
#include "engine/toolkit/SkeletalFigure.h"
#include "engine/toolkit/ToolkitSprite.h"

using namespace engine;

namespace {

// A figure with a 3-frame "pedaling" clip (red, green, white) at 30 fps and a 2-frame "wave".
class SkeletalFigureTest : public testing::Test, public ToolkitTestScene {
protected:
    void SetUp() override
    {
        GameObject* object = driver.engine().CreateObject("Figure");
        sprite = object->AddComponent<ToolkitSprite>();
        figure = object->AddComponent<SkeletalFigure>();
        figure->animations.push_back(Clip("pedaling", {"red", "green", "white"}));
        figure->animations.push_back(Clip("wave", {"green", "red"}));
    }

    SpriteAnimationClip Clip(const std::string& name, const std::vector<std::string>& sprites)
    {
        SpriteAnimationClip clip;
        clip.name = name;
        clip.fps = 30;
        clip.wrap = ClipWrap::Once; // the figure decides looping per call
        for (const std::string& s : sprites) {
            clip.frames.push_back({collection, collection->GetSpriteIdByName(s)});
        }
        return clip;
    }

    // Frames shown over the next engine frames.
    std::vector<int> Frames(int count)
    {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            // Steps before reading, so the first entry is the frame after one engine frame, not
            // the one SetAnimation put up.
            driver.Step(1);
            shown.push_back(figure->CurrentFrame());
        }
        return shown;
    }

    ToolkitSprite* sprite = nullptr;
    SkeletalFigure* figure = nullptr;
};

} // namespace

TEST_F(SkeletalFigureTest, PlaysALoopOnTrackZeroAtItsTimeScale)
{
    figure->timeScale = 0.5f; // 15 frames a second: one frame every 4 engine frames
    ASSERT_TRUE(figure->SetAnimation(0, "pedaling", true));
    EXPECT_EQ(figure->CurrentAnimation(0), "pedaling");
    EXPECT_EQ(sprite->spriteName(), "red");
    const std::vector<int> shown = Frames(14);
    // Each engine frame adds a quarter of a clip frame. Steps 1 to 3 still show 0, steps 4 to 7
    // show 1, steps 8 to 11 show 2, and step 12 wraps to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(sprite->spriteName(), "red");
    EXPECT_TRUE(figure->IsPlaying());

    // Time scale 0 holds the frame; a fast one still advances one frame per engine frame.
    figure->timeScale = 0;
    EXPECT_EQ(Frames(3), (std::vector<int>{0, 0, 0}));
    figure->timeScale = 10;
    EXPECT_EQ(Frames(4), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(SkeletalFigureTest, PlayedOnceItStopsOnTheLastFrame)
{
    ASSERT_TRUE(figure->SetAnimation(0, "wave", false));
    // At 30 fps a step is worth half a clip frame: step 1 still shows 0, step 2 reaches 1, and the
    // last frame then stays up with no wrap.
    EXPECT_EQ(Frames(6), (std::vector<int>{0, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(figure->IsPlaying());
    EXPECT_EQ(sprite->spriteName(), "red");
    // Asking again starts it over.
    ASSERT_TRUE(figure->SetAnimation(0, "wave", false));
    EXPECT_EQ(sprite->spriteName(), "green");
    EXPECT_TRUE(figure->IsPlaying());
}

TEST_F(SkeletalFigureTest, UnknownNamesAndOtherTracksAreRefusedAndPlaybackCarriesOn)
{
    ASSERT_TRUE(figure->SetAnimation(0, "pedaling", true));
    struct Case {
        int track;
        const char* name;
        const char* warning;
    };
    // Names match by exact case, so 'Pedaling' is unknown although 'pedaling' exists. A refused
    // call returns false, warns once and leaves track 0 as it was.
    const std::vector<Case> cases = {{0, "Pedaling", "no animation 'Pedaling'"}, {1, "wave", "only track 0"}};
    for (const Case& c : cases) {
        LogCapture log(LogLevel::Warning);
        EXPECT_FALSE(figure->SetAnimation(c.track, c.name, true));
        EXPECT_EQ(log.Count(c.warning), 1) << c.name;
        EXPECT_EQ(figure->CurrentAnimation(0), "pedaling");
        EXPECT_TRUE(figure->IsPlaying());
    }
    EXPECT_EQ(figure->CurrentAnimation(1), "");
    figure->ClearTrack(0);
    EXPECT_FALSE(figure->IsPlaying());
    const int held = figure->CurrentFrame();
    EXPECT_EQ(Frames(3), (std::vector<int>{held, held, held}));
}
