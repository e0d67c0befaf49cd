/*
 * Checks two test scenes and the tools in them. In the first, a handle seen by the UI camera
 * follows the character on screen until it is pressed; from then on the character follows the
 * handle and is out of play until the release. In the second, a bench reads a hat manifest and
 * builds one figure per entry, and the current frame decides the hat's picture and placement. The
 * hat tests put their own resource folder ahead of the usual ones and restore the old list
 * afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/audio/TempFolder.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/HatColliderGen.h"
#include "gameplay/TestHats.h"
#include "gameplay/TestScenes.h"
#include "gameplay/character/TestWobzel.h"
#include "gameplay/character/WobzelDragControl.h"

namespace tz {
namespace {

// A test has to call LoadGameTest before it uses W() or drag: the character and the handle come
// from that scene, and drag stays null until then.
class DragHandleTest : public RunFixture {
protected:
    void LoadGameTest()
    {
        // Every tutorial seen: their popups would pause the run.
        for (int n = 1; n <= 16; ++n) {
            platform::Preferences::Get().SetInt("tutorial" + std::to_string(n), 1);
        }
        eng().LoadScene(TestScenes::GameTest);
        driver->Step(3);
        ASSERT_NE(Wobzel::instance.Get(), nullptr);
        engine::GameObject* handle = driver->Find("WobzelDragHandle");
        ASSERT_NE(handle, nullptr);
        // Handed over through a field, because the ASSERT macros work only in functions that
        // return void.
        drag = handle->GetComponent<WobzelDragControl>();
        ASSERT_NE(drag, nullptr);
    }
    Wobzel& W() { return *Wobzel::instance.Get(); }

    WobzelDragControl* drag = nullptr;
};

TEST_F(DragHandleTest, PressAndReleaseTakeTheCharacterOutOfPlayAndBack)
{
    LoadGameTest();
    engine::Rigidbody2D* body = W().GetBody();
    auto* collider = W().gameObject()->GetComponent<engine::PolygonCollider2D>();
    drag->Press();
    EXPECT_TRUE(drag->isBeingDragged);
    EXPECT_FALSE(W().Follower->isEnabled);
    EXPECT_FALSE(collider->enabled());
    // Kinematic, so that neither gravity nor forces move the body while the handle leads it.
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(W().BeanCount, 0);
    EXPECT_FALSE(W().canDie);
    drag->Release();
    EXPECT_FALSE(drag->isBeingDragged);
    EXPECT_TRUE(W().Follower->isEnabled);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(W().BeanCount, 500);
    EXPECT_TRUE(W().canDie);
}

TEST_F(DragHandleTest, TheHandleSitsOverTheCharacterAndCarriesItWhenDragged)
{
    LoadGameTest();
    driver->Step(1);
    auto* game = drag->gameCamera.Get();
    auto* ui = drag->UICamera.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_GT(drag->UItoGameRatio, 0.0f);
    // Not dragged: the handle shows where the character is on screen.
    const engine::Vec3 onScreen = game->WorldToScreenPoint(W().transform()->position());
    const engine::Vec3 handleOnScreen = ui->WorldToScreenPoint(drag->transform()->position());
    EXPECT_NEAR(handleOnScreen.x, onScreen.x, 2.0f);
    EXPECT_NEAR(handleOnScreen.y, onScreen.y, 2.0f);
    // Dragged: moving the handle moves the character to the same screen point.
    drag->Press();
    // The depth is kept, so the handle moves only within its own plane.
    drag->transform()->SetLocalPosition({200.0f, 100.0f, drag->transform()->localPosition().z});
    // The character is moved during the step and not by setting the handle's position, so its
    // place is read only afterwards.
    driver->Step(1);
    const engine::Vec3 target = ui->WorldToScreenPoint(drag->transform()->position());
    const engine::Vec3 character = game->WorldToScreenPoint(W().transform()->position());
    EXPECT_NEAR(character.x, target.x, 2.0f);
    EXPECT_NEAR(character.y, target.y, 2.0f);
    drag->Release();
}

TEST_F(DragHandleTest, TheTestSceneReleasesTheCharacterFromTheBike)
{
    LoadGameTest();
    driver->Step(2);
    EXPECT_FALSE(W().isAttached);
}

TEST_F(DragHandleTest, HatColliderGenRemovesItself)
{
    engine::GameObject* hat = eng().CreateObject("HatPicture");
    hat->AddComponent<HatColliderGen>();
    driver->Step(2);
    // Only the component is gone; the hat object itself lives on and can still be asked for it.
    EXPECT_EQ(hat->GetComponent<HatColliderGen>(), nullptr);
}

// A hat manifest of its own: "cap" with three frame pictures of widths 8, 10 and 12, worn on frame 1 of
// "Wobzel_4" at (0.1, 0.6) turned 10 degrees, and "plainhat" without pictures.
class HatBenchTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        // The resource roots are shared by the whole program, so the old list is kept here for
        // TearDown to put back.
        saved = engine::Resources::Roots();
        // Frame 1 writes y as a string and frame 2 as a number, and both must be read as numbers.
        // Frame 1 has no z and frame 3 has no placement at all.
        folder.Write("Hats/manifest.json", R"({
            "Data": [{"name": "cap", "frames": 3, "default": 1}, {"name": "plainhat"}, {"name": "../bad"}],
            "Animations": {"Wobzel_4": {"1": {"x": 0.1, "y": "0.6", "rot": 10}, "2": {"x": 0.2, "y": 0.7, "z": ""}}}
        })");
        for (int k = 1; k <= 3; ++k) {
            // The sides come out as 8, 10 and 12, so the width of the worn texture tells which
            // picture it is.
            const int side = 6 + 2 * k;
            const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4), 200);
            const std::filesystem::path file = folder.path / "Hats" / "cap" / (std::to_string(k) + ".png");
            std::filesystem::create_directories(file.parent_path());
            ASSERT_TRUE(engine::PngWriter::Write(file.string(), side, side, rgba));
        }
        // This folder goes first so that its manifest is the one found; the saved roots stay
        // behind it for the other resources.
        std::vector<std::string> roots = {folder.path.string()};
        roots.insert(roots.end(), saved.begin(), saved.end());
        engine::Resources::SetRoots(roots);
    }
    void TearDown() override
    {
        engine::Resources::SetRoots(saved);
        RunFixture::TearDown();
    }

    // Returns 0 for a hat without a sprite. The figure must have a child named "Hat" with a sprite
    // renderer.
    int HatWidth(engine::GameObject* figure)
    {
        auto* display =
            figure->transform()->Find("Hat")->gameObject()->GetComponent<engine::SpriteRenderer>();
        return display->sprite() ? display->sprite()->texture()->width() : 0;
    }

    TempFolder folder;
    std::vector<std::string> saved;
};

TEST_F(HatBenchTest, OneFigurePerHatWearingItsPictureAndPlacement)
{
    eng().LoadScene(TestScenes::HatTest);
    driver->Step(2);
    TestHats* bench = driver->Find("TestHats")->GetComponent<TestHats>();
    // The entry with the unusable name still gets a figure; it just has no stored textures.
    ASSERT_EQ(bench->WobzelClones.size(), 3u);
    engine::GameObject* cap = bench->WobzelClones[0].Get();
    engine::GameObject* bowl = bench->WobzelClones[1].Get();
    EXPECT_EQ(cap->name(), "cap");
    EXPECT_EQ(bowl->name(), "plainhat");
    // The figures stand 2 units apart in manifest order, so the third is at 4.
    EXPECT_FLOAT_EQ(bowl->transform()->position().x, 2.0f);
    EXPECT_FLOAT_EQ(bench->WobzelClones[2]->transform()->position().x, 4.0f);
    EXPECT_EQ(bench->StoredTextures["cap"].size(), 3u);
    EXPECT_EQ(bench->StoredTextures.count("../bad"), 0u) << "no path is made of a strange name";

    // Held on frame 1: the first picture, placed by the manifest.
    auto* animator = cap->GetComponent<engine::SpriteAnimator>();
    // The animator counts frames from 0, the bench and the manifest from 1.
    EXPECT_EQ(animator->CurrentFrame(), 0);
    EXPECT_FALSE(animator->Playing());
    engine::Transform* hat = cap->transform()->Find("Hat");
    EXPECT_FLOAT_EQ(hat->localPosition().x, 0.1f);
    EXPECT_FLOAT_EQ(hat->localPosition().y, 0.6f);
    // The manifest gives no z for this frame, so the hat gets the default depth.
    EXPECT_FLOAT_EQ(hat->localPosition().z, -0.01f);
    EXPECT_NEAR(hat->localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_EQ(HatWidth(cap), 8);
    EXPECT_EQ(HatWidth(bowl), 0) << "no picture: the placeholder stays";
    EXPECT_EQ(cap->GetComponent<TestWobzel>()->lastFrame, 0);

    bench->frame = 2;
    driver->Step(1);
    EXPECT_FLOAT_EQ(hat->localPosition().x, 0.2f);
    EXPECT_FLOAT_EQ(hat->localPosition().z, -0.01f);
    EXPECT_EQ(HatWidth(cap), 10);
    // A frame without a placement keeps the last one.
    bench->frame = 3;
    driver->Step(1);
    // The picture goes by the frame number alone, so it changes to the third one although the
    // placement stays that of frame 2.
    EXPECT_FLOAT_EQ(hat->localPosition().x, 0.2f);
    EXPECT_EQ(HatWidth(cap), 12);
}

TEST_F(HatBenchTest, ClipsWithoutFramePicturesWearTheDefaultPicture)
{
    eng().LoadScene(TestScenes::HatTest);
    driver->Step(2);
    TestHats* bench = driver->Find("TestHats")->GetComponent<TestHats>();
    engine::GameObject* cap = bench->WobzelClones[0].Get();
    auto* animator = cap->GetComponent<engine::SpriteAnimator>();
    // A copy and not a reference, since push_back may move the clips in memory.
    engine::SpriteAnimationClip other = animator->clips.front();
    other.name = "Wobzel_Bike";
    animator->clips.push_back(other);
    // Lets the clip run, so that the bench does not hold the figure on its own frame number.
    bench->play = true;
    animator->PlayFromFrame("Wobzel_Bike", 1);
    driver->Step(1);
    EXPECT_EQ(HatWidth(cap), 10) << "\"default\": 1 is the second picture";
}

} // namespace
} // namespace tz
