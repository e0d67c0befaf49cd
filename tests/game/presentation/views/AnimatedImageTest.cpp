/*
 * Runs an AnimatedImage against a real Image, CanvasGroup and cover rectangle, one engine frame at
 * a time. The tests set FPS, Loop, AutoPlay and Sprites before the first driver->Step, because the
 * start in that frame acts on them. After that they read the result from the image's sprite, from
 * currSprite and isPlaying, and from whether the cover is active.
 */
#include "ViewsFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "presentation/AnimatedImage.h"

namespace tz {
namespace {

// A flip-book image on a canvas, with a canvas group above it and a cover rectangle beside it.
class AnimatedImageTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        Eng().Service<engine::UiService>().SetScreenSize({800, 600});
        engine::GameObject* canvasObject = Make("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        group = canvasObject->AddComponent<engine::CanvasGroup>();
        engine::GameObject* imageObject = Make("Book", canvasObject);
        image = imageObject->AddComponent<engine::Image>();
        coverObject = Make("Cover", canvasObject);
        coverObject->AddComponent<engine::RectTransform>();
        book = imageObject->AddComponent<AnimatedImage>();
        // The fixture keeps the same sprite pointers it hands to the book, which is what lets
        // Shown find the index by comparing pointers.
        frames = Sprites(6);
        book->Sprites = frames;
        book->Cover = coverObject->GetComponent<engine::RectTransform>();
    }

    // Gives the index in frames of the sprite now on the image, or -1 when the image shows none of
    // them.
    int Shown() const
    {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (image->sprite() == frames[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    engine::GameObject* coverObject = nullptr;
    AnimatedImage* book = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> frames;
};

// At 30 fps on 1/60 s frames a sprite changes every second frame; the first shows from Play and again at
// the first change, and without Loop the book stops after the sixth.
TEST_F(AnimatedImageTest, PlaysEachSpriteOnceAndStopsWithoutLoop)
{
    book->FPS = 30;
    book->AutoPlay = true;
    driver->Step(1);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(coverObject->activeSelf());
    std::vector<int> seen;
    // Six sprites of two frames each need 12 frames; the other four show that the last sprite
    // stays up after the end.
    for (int i = 0; i < 16; ++i) {
        driver->Step(1);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 5}));
    EXPECT_FALSE(book->isPlaying);
    EXPECT_TRUE(coverObject->activeSelf());
}

TEST_F(AnimatedImageTest, CoverShowsFromTheFourthStepAndFollowsTheImage)
{
    book->FPS = 60;
    book->Loop = true;
    book->AutoPlay = true;
    driver->Step(1);
    // Moved after the start, so the cover only matches if it takes the position while the book
    // plays.
    image->rectTransform()->SetAnchoredPosition({30, 40});
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        driver->Step(1);
        shown.push_back(coverObject->activeSelf());
    }
    // The first step runs in the frame of the start, so the fourth is the third one here.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(coverObject->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vec2(30, 40));
}

TEST_F(AnimatedImageTest, DurationIsFrameTimeTimesSprites)
{
    book->FPS = 24;
    driver->Step(1);
    // 6 sprites at 1/24 s each make 0.25 s.
    EXPECT_NEAR(book->GetDuration(), 0.25f, 1e-6f);
}

TEST_F(AnimatedImageTest, TransparentGroupHoldsTheBook)
{
    book->FPS = 60;
    book->AutoPlay = true;
    driver->Step(1);
    const int before = book->currSprite;
    group->SetAlpha(0.0f);
    // At 60 fps these four frames would have advanced the book four times.
    driver->Step(4);
    EXPECT_EQ(book->currSprite, before);
    group->SetAlpha(1.0f);
    driver->Step(1);
    // One step only: the time spent transparent is not caught up.
    EXPECT_EQ(book->currSprite, before + 1);
}

TEST_F(AnimatedImageTest, ZeroFpsWarnsAndNeverAdvances)
{
    book->FPS = 0;
    book->AutoPlay = true;
    // Capturing begins before the first frame, since AutoPlay plays, and so warns, from there.
    engine::LogCapture log(engine::LogLevel::Warning);
    driver->Step(10);
    EXPECT_TRUE(log.Contains("never advances"));
    // Play still puts up the first sprite, although no frame time can be derived from 0 fps.
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(book->currSprite, 0);
}

TEST_F(AnimatedImageTest, PlayWithoutSpritesWarnsAndStaysStopped)
{
    // Undoes the list given in SetUp, so AutoPlay has nothing to index and must refuse to play.
    book->Sprites.clear();
    book->AutoPlay = true;
    engine::LogCapture log(engine::LogLevel::Warning);
    driver->Step(3);
    EXPECT_TRUE(log.Contains("no sprites"));
    EXPECT_FALSE(book->isPlaying);
}

} // namespace
} // namespace tz
