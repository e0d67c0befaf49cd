/*
 * Dresses the store's figures from saved or given choices and checks the sprites they end up with,
 * then runs the effect demo and its camera. Tests of the full scene write the save first and then
 * call Build, because the figure takes its clothes while the scene starts. Tests of a plain figure
 * put together their own small object tree and call the store's update routines on it directly.
 * Names that match no sprite are expected to leave a log line and the picture that was there
 * before.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/SaveManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/store/StoreFixture.h"
#include "platform/Device.h"
#include "store/StoreCanvasCore.h"
#include "store/StoreItemSpriteReference.h"
#include "store/StoreScenes.h"
#include "store/WobzelDemoContainer.h"
#include "store/WobzelDollStore.h"
#include "store/WobzelEffectDemo.h"

namespace tz {
namespace {

// The store scene's objects, built as the "Store" scene builds them, dressed from the saved choices.
class StoreFigureTest : public StoreFixture {
protected:
    // Builds the objects directly, without a scene load, and runs one step so that their start-up
    // code has dressed the figure before the pointers are used.
    void Build()
    {
        StoreScenes::BuildStoreScene();
        wrapperEngine->Step();
        doll = wrapperEngine->Find("StoreFigure")->GetComponent<WobzelDollStore>();
        sprites = wrapperEngine->Find("StoreFunctions")->GetComponent<StoreItemSpriteReference>();
        demo = wrapperEngine->Find("StoreDemoHolder")->GetComponent<WobzelEffectDemo>();
    }
    WobzelDollStore* doll = nullptr;
    StoreItemSpriteReference* sprites = nullptr;
    WobzelEffectDemo* demo = nullptr;
};

TEST_F(StoreFigureTest, TheFigureWearsTheSavedHatWheelsAndBooster)
{
    SaveManager::hat.SetValue("crown");
    // Wheels are saved from zero and named from one, so a saved 3 wears wheel-4. The booster's
    // number is used as it stands, with 0 meaning none, so a saved 4 wears rocket-4.
    SaveManager::wheel.SetValue(3);
    SaveManager::rocket.SetValue(4);
    Build();
    EXPECT_TRUE(doll->mainHat->gameObject()->activeSelf());
    EXPECT_EQ(doll->mainHat->sprite(), sprites->GetHatWorn("crown"));
    // The hat is worn in three places: on the standing figure, on the demo's landing doll and on
    // the demo's flying sprite. A change of hat has to reach each of them.
    EXPECT_EQ(demo->wobzelDoll->landHat->sprite(), sprites->GetHatWorn("crown"));
    EXPECT_EQ(demo->wobzelHatSprite->sprite(), sprites->GetHatWorn("crown"));
    EXPECT_EQ(doll->wheelFront->sprite(), sprites->GetBikeUpgrade("wheel-4"));
    EXPECT_EQ(doll->wheelBack->sprite(), sprites->GetBikeUpgrade("wheel-4"));
    EXPECT_EQ(doll->rocket->sprite(), sprites->GetBikeUpgrade("rocket-4"));
    EXPECT_TRUE(doll->rocket->gameObject()->activeSelf());

    doll->SetRocket(0, sprites);
    EXPECT_FALSE(doll->rocket->gameObject()->activeSelf());
    doll->SetHats("none", sprites);
    EXPECT_FALSE(doll->mainHat->gameObject()->activeSelf());
    demo->wobzelDoll->SetHats("none", sprites);
    EXPECT_FALSE(demo->wobzelDoll->landHat->gameObject()->activeSelf());
}

TEST_F(StoreFigureTest, SavedChoicesFromElsewhereLeaveTheFigureAsItWas)
{
    SaveManager::hat.SetValue("../../x");
    // The largest int tests the step from saved number to name. Adding one must happen in a wider
    // type, which gives wheel-2147483648 and not an overflow.
    SaveManager::wheel.SetValue(INT_MAX);
    SaveManager::rocket.SetValue(9);
    Build();
    EXPECT_TRUE(log.Contains("worn hat sprite not found for \"../../x\""));
    EXPECT_TRUE(log.Contains("wheel sprite not found for \"wheel-2147483648\""));
    EXPECT_TRUE(log.Contains("rocket sprite not found for \"rocket-9\""));
    EXPECT_FALSE(doll->mainHat->gameObject()->activeSelf());
    // The wheels keep the sprite the figure was built with, since a failed lookup must not clear
    // them.
    EXPECT_EQ(doll->wheelFront->sprite(), sprites->GetBikeUpgrade("wheel-1"));
    EXPECT_FALSE(log.Contains("Resources/"));
}

TEST_F(StoreFigureTest, SpriteLookupsAnswerNullForUnknownNames)
{
    Build();
    EXPECT_NE(sprites->GetItemIcon("Bean-Icon"), nullptr);
    EXPECT_NE(sprites->GetHatIcon("santa"), nullptr);
    EXPECT_EQ(sprites->GetItemIcon(""), nullptr);
    EXPECT_EQ(sprites->GetHatWorn("tophat"), nullptr);
    // Merchandise has its own table of names that leads to ordinary item icons, so both calls must
    // return the same sprite.
    EXPECT_EQ(sprites->GetMerchIcon("shirt-truck"), sprites->GetItemIcon("wobzel_shirt_merch2"));
    EXPECT_EQ(sprites->GetMerchIcon("shirt-pizza"), nullptr);
}

// A plain figure drawn with the sprite toolkit: booster, wheels and the hat holder.
TEST_F(StoreFigureTest, APlainFigureTakesTheToolkitNames)
{
    nlohmann::json art = {{"ppu", 100}, {"sprites", nlohmann::json::object()}};
    // The library spells wheel four with a capital and wheel five without one, so the update has
    // to arrive at each name as the library has it.
    for (const char* name : {"Rocket-4", "Wheel-4", "wheel-5"}) {
        art["sprites"][name] = {{"shape", "circle"}, {"size", {10, 10}}};
    }
    auto collection = engine::SpriteLibrary::Build("PlainFigure", art, nullptr);
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* figure = eng.CreateObject("Figure");
    std::vector<engine::ToolkitSprite*> parts;
    for (const char* name : {"Rocket", "Wheel-Front", "Wheel-Back"}) {
        auto* part = eng.CreateObject(name, figure)->AddComponent<engine::ToolkitSprite>();
        // All three parts start on the booster's sprite, so the wheels pass the checks below only
        // if the update really changes them.
        part->SetSprite(collection, "Rocket-4");
        parts.push_back(part);
    }
    eng.CreateObject("Hat", figure)->AddComponent<engine::SpriteRenderer>();

    struct Case {
        int wheel;
        int rocket;
        const char* wheelName;
        bool boosterShown;
    };
    // The first case shows booster 4 with wheel 3 + 1 = 4. The second takes the booster off and
    // moves the wheels on to 5, so it also shows that a booster already visible gets hidden.
    for (const Case& c : {Case{3, 4, "Wheel-4", true}, Case{4, 0, "wheel-5", false}}) {
        SCOPED_TRACE(c.wheelName);
        SaveManager::wheel.SetValue(c.wheel);
        SaveManager::rocket.SetValue(c.rocket);
        store->UpdateWobzel(figure, nullptr);
        EXPECT_EQ(parts[1]->spriteName(), c.wheelName);
        EXPECT_EQ(parts[2]->spriteName(), c.wheelName);
        EXPECT_EQ(parts[0]->gameObject()->activeSelf(), c.boosterShown);
    }
    // Taking the booster off hides its object but leaves its sprite alone.
    EXPECT_EQ(parts[0]->spriteName(), "Rocket-4");
    EXPECT_FALSE(StoreFunctions::FindHatHolder(figure)->activeSelf()); // saved "none"
}

TEST_F(StoreFigureTest, APlainFigureReadsEachHatPictureOnce)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* figure = eng.CreateObject("Figure");
    // Here the hat sits one level deeper, under WobzelSprite, while the figure in the test above
    // has it as a direct child.
    engine::GameObject* body = eng.CreateObject("WobzelSprite", figure);
    engine::GameObject* hat = eng.CreateObject("Hat", body);
    hat->AddComponent<engine::SpriteRenderer>();
    // Starts hidden, so the update has to switch the object on as well as set its sprite.
    hat->SetActive(false);

    // The same hat twice reads its picture once: the second call keeps the sprite it made.
    store->UpdateWobzelHat("crown", figure, nullptr);
    auto* renderer = hat->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_TRUE(hat->activeSelf());
    // Holding the sprite here keeps it alive, so an equal pointer after the second call means the
    // same object and not a new one at a reused address.
    const std::shared_ptr<engine::Sprite> crown = renderer->sprite();
    store->UpdateWobzelHat("crown", figure, nullptr);
    EXPECT_EQ(renderer->sprite(), crown);
    store->UpdateWobzelHat("beanie", figure, nullptr);
    EXPECT_NE(renderer->sprite(), crown);
    const std::shared_ptr<engine::Sprite> beanie = renderer->sprite();

    // Copies take the worn picture and its visibility.
    engine::GameObject* other = eng.CreateObject("Other");
    engine::GameObject* otherHat = eng.CreateObject("Hat", other);
    otherHat->AddComponent<engine::SpriteRenderer>();
    StoreFunctions::CopyWobzelHat(figure, other);
    EXPECT_EQ(otherHat->GetComponent<engine::SpriteRenderer>()->sprite(), renderer->sprite());
    EXPECT_TRUE(otherHat->activeSelf());

    store->UpdateWobzelHat("../x", figure, nullptr);
    EXPECT_TRUE(log.Contains("worn hat sprite not found for \"../x\""));
    EXPECT_FALSE(log.Contains("Resources/"));
    // An unknown name leaves the beanie on, whereas "none" below is a real choice and hides the
    // hat.
    EXPECT_EQ(renderer->sprite(), beanie);
    store->UpdateWobzelHat("none", figure, nullptr);
    EXPECT_FALSE(hat->activeSelf());
    StoreFunctions::CopyWobzelHat(figure, other);
    EXPECT_FALSE(otherHat->activeSelf());
}

TEST_F(StoreFigureTest, TheDemoFliesLandsAndEndsOnce)
{
    Build();
    // The store screen keeps the demo holder hidden until a demo runs.
    StoreCanvasCore::coreinstance.Get()->ShowDemoStart();
    int ended = 0;
    // The two demos add different amounts to ended, 1 and 10, so the total tells which callback
    // ran and how often.
    StoreFunctions::ShowWobzelBoostDemo("fart-goop", demo, [&] { ++ended; });
    engine::Transform* flyer = demo->effectControl->transform();
    // The resting place is read from defaultPos and not from the flyer, which moves during the
    // demo.
    const engine::Vec3 rest = demo->defaultPos->localPosition();
    EXPECT_EQ(demo->effectControl->selectedFart, "fart-goop");
    EXPECT_TRUE(demo->effectControl->demoMode);

    wrapperEngine->RunFor(0.4);
    EXPECT_TRUE(demo->wobzelDoll->mainSprite->gameObject()->activeSelf()); // before the take-off
    wrapperEngine->RunFor(0.6);                                            // 1.0 s: in the flight
    EXPECT_FALSE(demo->wobzelDoll->mainSprite->gameObject()->activeSelf());
    EXPECT_GT(flyer->localPosition().x, rest.x);

    // A new demo mid-flight puts everything back before its own take-off.
    StoreFunctions::ShowWobzelBoostDemo("fart-stream", demo, [&] { ended += 10; });
    // Checked before another frame runs, so starting the second demo must itself undo the first
    // one's flight. The first callback is dropped: ended is still 0 here and reaches 10, not 11.
    EXPECT_EQ(flyer->localPosition(), rest);
    EXPECT_TRUE(demo->wobzelDoll->mainSprite->gameObject()->activeSelf());
    EXPECT_EQ(ended, 0);

    wrapperEngine->RunFor(1.5); // past the landing at 1.45 s
    EXPECT_EQ(flyer->localPosition(), rest + demo->returnOffset);
    wrapperEngine->RunFor(1.0); // the landing animation's three frames
    EXPECT_EQ(ended, 10);
    EXPECT_TRUE(demo->didFinishAnim);
    // Another second after the end shows that the callback does not come again.
    wrapperEngine->RunFor(1.0);
    EXPECT_EQ(ended, 10);

    // After a finished landing, stopping keeps the landed pose.
    demo->StopDemo();
    EXPECT_FALSE(demo->wobzelDoll->mainSprite->gameObject()->activeSelf());
}

TEST_F(StoreFigureTest, ADemoWithoutShakeRunsAndSaysSo)
{
    Build();
    // The shake is optional: without it the demo writes a log line and carries on.
    demo->shakeControl = nullptr;
    demo->StartDemo("fart-trash");
    EXPECT_TRUE(log.Contains("no shake control set for effect demo"));
    engine::GameObject* plain = engine::Engine::Current().CreateObject("NoDemo");
    bool called = false;
    // The object has no demo on it, so nothing starts and the callback is not called, even after
    // three seconds.
    StoreFunctions::ShowWobzelBoostDemo("fart-trash", plain, [&] { called = true; });
    wrapperEngine->RunFor(3.0);
    EXPECT_FALSE(called);
}

TEST_F(StoreFigureTest, TheDemoCameraMovesByTheScreensExtraWidth)
{
    Build();
    auto* container = wrapperEngine->Find("StoreDemoHolder")->GetComponent<WobzelDemoContainer>();
    // The offset grows with the camera's size, so the expected numbers below hold for a size of 5
    // only.
    container->demoCam->SetOrthographicSize(5.0f);
    struct Case {
        int width;
        int height;
        float x;
    };
    for (bool right : {false, true}) {
        container->rightSide = right;
        // A 4:3 screen is the zero point. At 16:9 the offset is 5 * (16/9 - 4/3) = 2.2222. The two
        // wider screens get less than that product: at 2:1 it would be 3.3333, but 1.8333 is
        // expected.
        for (const Case& c : {Case{1024, 768, 0.0f}, Case{1920, 1080, 2.2222f}, Case{2160, 1080, 1.8333f},
                              Case{2340, 1080, 2.1667f}}) {
            SCOPED_TRACE(std::to_string(c.width) + (right ? " right" : " left"));
            platform::Device::Get().SetScreenSize(c.width, c.height);
            // The same container is adjusted for each size in turn, so the position must be worked
            // out afresh and not added to the previous one. With rightSide set, the offset has the
            // same size and the opposite sign.
            container->AdjustCameraForScreen();
            EXPECT_NEAR(container->demoCam->transform()->localPosition().x, right ? -c.x : c.x, 1e-3f);
        }
    }
}

} // namespace
} // namespace tz
