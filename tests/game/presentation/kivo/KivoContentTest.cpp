/*
 * Checks the animations that ship with the game through the real KivoLibrary service, where the
 * other Kivo tests import small documents built in code. The tests run from data to picture: first
 * the frame images are looked up by name, then a canvas animator is played and stopped, then names
 * that must be refused are tried, and last a scene is rendered off screen. Time moves only when a
 * test steps the driver, so events and pictures depend on the number of steps and not on the
 * clock.
 */
#include <cstdio>
#include <filesystem>
#include <vector>

#include "KivoFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Resources.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/Canvas.h"
#include "presentation/kivo/KivoAnimator.h"
#include "presentation/kivo/KivoCanvasAnimator.h"
#include "presentation/kivo/KivoCanvasSprite.h"
#include "presentation/kivo/KivoImage.h"
#include "presentation/kivo/KivoLibrary.h"

using namespace kivotest;

namespace {

class KivoContentTest : public KivoTest {
protected:
    KivoLibrary& library() { return eng().Service<KivoLibrary>(); }
};

TEST_F(KivoContentTest, EveryFrameImageOfTheShippedAnimationsExists)
{
    for (const char* name : {"AirstrikePump", "KivoTest"}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> text = library().AnimationText(name);
        ASSERT_TRUE(text.has_value());
        const Json document = Json::parse(*text);
        auto collection = library().Collection(name);
        for (const Json& item : document["library"]) {
            const std::string itemName = item["name"].get<std::string>();
            for (int f = 1; f <= item["frames"].get<int>(); ++f) {
                // Image names count from 1 and are padded to four digits, so frame 1 of an item
                // ends in "-0001". Sixteen bytes hold the dash, the longest positive int and the
                // terminator.
                char frame[16];
                std::snprintf(frame, sizeof frame, "-%04d", f);
                EXPECT_GE(collection->GetSpriteIdByName(itemName + frame), 0) << itemName << frame;
            }
        }
        // The collection must hold exactly one entry more than the library's sprite list.
        EXPECT_EQ(library().LibrarySprites(name)->size(), static_cast<std::size_t>(collection->Count() - 1));
    }
}

TEST_F(KivoContentTest, PumpLoopsItsIdleSequenceOnTheCanvas)
{
    engine::GameObject* canvasObject = eng().CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* pumpObject = eng().CreateObject("KivoPump", canvasObject);
    KivoCanvasAnimator* pump = library().AddCanvasAnimator(*pumpObject, "AirstrikePump");
    ASSERT_NE(pump, nullptr);
    ASSERT_EQ(pump->sequencesByNameKeys, std::vector<std::string>{"idle"});
    int pumps = 0;
    int completions = 0;
    // The comparison adds 1 for a trigger named "pump" and 0 for another, so other triggers in the
    // data don't disturb the count.
    pump->AnimationEventTriggered.Add([&pumps](KivoBaseAnimator&, const KivoSequenceData&,
                                               const KivoTriggerData& t) { pumps += t.name == "pump"; });
    pump->AnimationCompleted.Add(
        [&completions](KivoBaseAnimator&, const KivoSequenceData&) { ++completions; });
    pump->Play("idle", 0.0f, KivoLoopType::Loop);
    driver.RunFor(3.25);
    EXPECT_TRUE(pump->IsPlayingSequence("idle"));
    // A looping sequence wraps round without completing, so the count stays 0 even though three
    // pumps have fired.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(pumps, 3);
    // Switched off: stopped and selected paused at time 0, to play once.
    pump->Stop();
    pump->SetSequence("idle", 0.0f, true, false, KivoLoopType::Once);
    driver.Step(10);
    // Ten steps would have moved a playing sequence on. The exact comparison works because the
    // time was set to 0, not computed.
    EXPECT_EQ(pump->currentSequenceTime(), 0.0f);
    for (const auto& layer : pump->layers) {
        auto* canvasSprite = layer->GetComponent<KivoCanvasSprite>();
        ASSERT_NE(canvasSprite, nullptr);
        // An inactive layer may be without an image; an active one must have it.
        if (layer->activeSelf()) {
            EXPECT_NE(canvasSprite->spriteImage->sprite(), nullptr) << layer->name();
        }
    }
}

TEST_F(KivoContentTest, UnknownAnimationMakesNoAnimator)
{
    engine::GameObject* object = eng().CreateObject("Nothing");
    EXPECT_EQ(library().AddAnimator(*object, "NoSuchAnimation"), nullptr);
    // "KivoTest" itself loads in this suite, so the null result comes from the path in front of
    // the name.
    EXPECT_EQ(library().AddAnimator(*object, "../KivoTest"), nullptr);
}

// Draws the test animation with the software renderer at two moments and keeps both pictures in the
// test temp folder for a look.
TEST_F(KivoContentTest, TestAnimationDrawsDifferentlyAtTwoTimes)
{
    engine::RenderService& render = eng().Service<engine::RenderService>();
    render.AttachWindow(engine::Window::OpenHeadless(320, 240));
    auto* camera = eng().CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(2.4f);
    camera->SetBackgroundColor(engine::Color::FromBytes(40, 60, 90));
    engine::GameObject* object = eng().CreateObject("Bouncer");
    object->transform()->SetPosition(engine::Vec3(0, -1, 0));
    KivoAnimator* animator = library().AddAnimator(*object, "KivoTest");
    ASSERT_NE(animator, nullptr);
    // Set before Play, so that the first drawing already uses this scale.
    animator->pixelsPerMeter = 100;
    animator->Play("bounce", 0.0f, KivoLoopType::Loop);

    std::vector<std::vector<std::uint8_t>> frames;
    const std::filesystem::path dir(testing::TempDir());
    for (int shot = 0; shot < 2; ++shot) {
        driver.Step(shot == 0 ? 1 : 30);
        render.RenderFrame();
        frames.push_back(render.device().ReadPixels());
        const auto file = dir / ("kivo_bounce_" + std::to_string(shot) + ".png");
        ASSERT_TRUE(render.SaveScreenshot(file.string()));
    }
    // The loop below indexes both pictures by the size of the first, so unequal sizes must end the
    // test here.
    ASSERT_EQ(frames[0].size(), frames[1].size());
    std::size_t differing = 0;
    // Steps over four bytes a pixel and compares the first two. A pixel adds at most 1, so 500 is
    // well under one percent of the 320 x 240 = 76800 pixels.
    for (std::size_t i = 0; i < frames[0].size(); i += 4) {
        differing += frames[0][i] != frames[1][i] || frames[0][i + 1] != frames[1][i + 1];
    }
    EXPECT_GT(differing, 500u);
    EXPECT_GT(render.lastDrawnRenderers, 2);
}

} // namespace
