#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "app/Registration.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "platform/ImageCodec.h"

namespace tz {
namespace {

// A resource folder in front of the game's own with a hat manifest of one hat, "tophat", and its
// pictures: the default picture is 20 pixels wide, frame picture n is n pixels wide, so the worn picture
// tells which one it is.
class WobzelHatTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("tz-hats-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Hats" / "tophat");
        Write("Hats/manifest.json", R"({
            "Data": [{"name": "tophat", "frames": 13, "default": "default.png"}],
            "Animations": {
                "Wobzel_Bike": {"1": {"x": 0.1, "y": 0.7, "z": -0.3}},
                "Wobzel_4": {"1": {"x": 0.2, "y": 0.8, "z": -0.05, "rot": 30},
                             "2": {"x": 0.3, "y": 0.9, "z": "", "rot": ""}},
                "Wobzel_2": {"1": {"x": -0.1, "y": 0.5}}
            }})");
        Write("Hats/tophat/default.png", Png(20));
        for (int n = 1; n <= 13; ++n) {
            Write("Hats/tophat/" + std::to_string(n) + ".png", Png(n));
        }
        savedRoots = engine::Resources::Roots();
        std::vector<std::string> roots{folder.string()};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
    }
    void TearDown() override
    {
        RunFixture::TearDown();
        engine::Resources::SetRoots(savedRoots);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    static std::vector<std::uint8_t> Png(int width)
    {
        platform::Image image{width, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width * 16), 180)};
        return platform::ImageCodec::EncodePng(image).value_or(std::vector<std::uint8_t>{});
    }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    Wobzel& W() { return *Wobzel::instance.Get(); }
    engine::SpriteRenderer& Hat() { return *W().HatSprite.Get(); }
    // Width in pixels of the worn picture; 0 when none.
    int WornWidth()
    {
        const auto& sprite = Hat().sprite();
        return sprite && sprite->texture() ? sprite->texture()->width() : 0;
    }
    // Plays a clip at a frame and places the hat with its pictures, as after a frame.
    void ShowFrame(const std::string& clip, int frame)
    {
        W().PlayAnim(clip, true);
        W().anim.Get()->SetFrame(frame);
        W().UpdateHat(true);
    }
    void ExpectPlaced(engine::Vec3 at, float degrees)
    {
        const engine::Transform* t = Hat().transform();
        EXPECT_NEAR(t->localPosition().x, at.x, 1e-4f);
        EXPECT_NEAR(t->localPosition().y, at.y, 1e-4f);
        EXPECT_NEAR(t->localPosition().z, at.z, 1e-4f);
        EXPECT_NEAR(t->localRotation().EulerAngles().z, degrees, 1e-2f);
    }

    std::filesystem::path folder;
    std::vector<std::string> savedRoots;
};

TEST_F(WobzelHatTest, TheHatFollowsTheClipFrameAndSwapsFramePictures)
{
    SaveManager::hat.SetValue("tophat");
    LoadRun();
    ASSERT_TRUE(W().hatJSON.has_value());
    ASSERT_EQ(W().HatFrames.size(), 13u);
    ASSERT_EQ(W().HatFrameSprites.size(), 13u);

    // The first placement is the bike's first frame, in front of the body.
    W().LoadHat();
    EXPECT_EQ(WornWidth(), 20);
    ExpectPlaced({0.1f, 0.7f, -0.01f}, 0.0f);

    // The spinning clip shows the frame picture of its frame, and its placement.
    ShowFrame("Wobzel_4", 0);
    EXPECT_EQ(WornWidth(), 1);
    ExpectPlaced({0.2f, 0.8f, -0.05f}, 30.0f);
    // Empty depth and turn mean the defaults.
    ShowFrame("Wobzel_4", 1);
    EXPECT_EQ(WornWidth(), 2);
    ExpectPlaced({0.3f, 0.9f, -0.01f}, 0.0f);
    EXPECT_EQ(W().lastHatFrame, 1);

    // The flip wears the third frame picture, on the upright hat too.
    ShowFrame("Wobzel_Flip", 0);
    EXPECT_EQ(WornWidth(), 3);
    ASSERT_NE(W().uprightHat.Get(), nullptr);
    EXPECT_EQ(W().uprightHat.Get()->sprite(), W().HatFrameSprites[2]);

    // Other clips wear the default picture; a frame without a placement keeps the last one.
    ShowFrame("Wobzel_2", 0);
    EXPECT_EQ(WornWidth(), 20);
    EXPECT_EQ(W().lastHatFrame, -1);
    ExpectPlaced({-0.1f, 0.5f, -0.01f}, 0.0f);
    ShowFrame("Wobzel_2", 2);
    ExpectPlaced({-0.1f, 0.5f, -0.01f}, 0.0f);
    EXPECT_EQ(W().uprightHat.Get()->sprite(), W().DefaultHatSprite);

    // Without pictures only the placement changes.
    W().PlayAnim("Wobzel_4", true);
    W().UpdateHat(false);
    EXPECT_EQ(WornWidth(), 20);
    ExpectPlaced({0.2f, 0.8f, -0.05f}, 30.0f);
}

// The saved hat comes from the cloud and push messages; only a hat the manifest lists is worn.
TEST_F(WobzelHatTest, AnUnlistedOrPathLikeHatLoadsNothing)
{
    for (const std::string hat : {"../x", "tophat/../../economy", "Tophat", "wizard", ""}) {
        SCOPED_TRACE("saved hat \"" + hat + "\"");
        SaveManager::hat.SetValue(hat);
        log.clear();
        LoadRun();
        EXPECT_FALSE(W().hatJSON.has_value());
        EXPECT_TRUE(W().HatFrames.empty());
        EXPECT_EQ(W().DefaultHatFrame, nullptr);
        EXPECT_EQ(Hat().sprite(), nullptr);
        EXPECT_EQ(LogCount("saved hat \"" + hat + "\" is not in the hat manifest"), 1);
        EXPECT_EQ(LogCount("Refused resource path"), 0) << "no picture path was tried";
    }
}

TEST_F(WobzelHatTest, NoHatWearsNothingQuietly)
{
    SaveManager::hat.SetValue("none");
    LoadRun();
    EXPECT_FALSE(W().hatJSON.has_value());
    EXPECT_EQ(Hat().sprite(), nullptr);
    EXPECT_EQ(LogCount("hat manifest"), 0);
}

// A hat put on after the run started with none shows: taking the hat off does not hide the display for
// good.
TEST_F(WobzelHatTest, AHatPutOnAfterNoneShows)
{
    SaveManager::hat.SetValue("none");
    LoadRun();
    ASSERT_FALSE(Hat().enabled());
    SaveManager::hat.SetValue("tophat");
    W().LoadHat();
    EXPECT_TRUE(Hat().enabled());
    EXPECT_EQ(WornWidth(), 20);
}

// A run started with a shipped hat worn shows its picture on the character, at the start and through
// every frame picture of the spinning clips.
class WobzelHatShippedTest : public RunFixture {};

TEST_F(WobzelHatShippedTest, ARunWithAShippedHatWornShowsItsPicture)
{
    bool first = true;
    for (const std::string hat : {"beanie", "stache", "santa"}) {
        SCOPED_TRACE(hat);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        SaveManager::hat.SetValue(hat);
        LoadRunOnBike();
        Wobzel& wobzel = *Wobzel::instance.Get();
        driver->Step(30);
        engine::SpriteRenderer* display = wobzel.HatSprite.Get();
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(display->isActiveAndEnabled());
        EXPECT_EQ(display->transform()->parent(), wobzel.transform());
        ASSERT_NE(display->sprite(), nullptr);
        ASSERT_NE(display->sprite()->texture(), nullptr);
        EXPECT_GT(display->sprite()->texture()->width(), 8);
        for (const char* clip : {"Wobzel_4", "Wobzel_5"}) {
            wobzel.PlayAnim(clip, true);
            const int frames = static_cast<int>(wobzel.anim.Get()->CurrentClip()->frames.size());
            for (int frame = 0; frame < frames; ++frame) {
                wobzel.anim.Get()->SetFrame(frame);
                wobzel.UpdateHat(true);
                EXPECT_NE(display->sprite(), nullptr) << clip << " frame " << frame;
            }
        }
    }
}

// Every frame of every clip of the game's character has a place for the hat in the shipped manifest,
// and every hat of the manifest ships its pictures.
TEST(WobzelHatContent, TheManifestPlacesEveryClipFrameAndEveryHatHasItsPictures)
{
    std::optional<engine::JsonValue> manifest = engine::Resources::LoadJson("Hats/manifest");
    ASSERT_TRUE(manifest.has_value());
    engine::JsonReader reader(*manifest);
    ASSERT_GT(reader["Data"].Size(), 0u);
    for (std::size_t i = 0; i < reader["Data"].Size(); ++i) {
        const std::string hat = reader["Data"][i]["name"].AsString();
        for (const std::string picture : {"default", "1", "13"}) {
            EXPECT_TRUE(engine::Resources::FilePath("Hats/" + hat + "/" + picture + ".png").has_value())
                << hat << " " << picture;
        }
    }
    TestDriver driver;
    Registration::RegisterGame(driver.engine());
    Wobzel* wobzel = GameplayScenes::BuildWobzel(nullptr, 0.0f);
    const engine::SpriteAnimator* animator = wobzel->anim.Get();
    ASSERT_NE(animator, nullptr);
    for (const engine::SpriteAnimationClip& clip : animator->clips) {
        for (std::size_t frame = 1; frame <= clip.frames.size(); ++frame) {
            EXPECT_TRUE(reader["Animations"][clip.name][std::to_string(frame)].IsObject())
                << clip.name << " frame " << frame;
        }
        if (clip.name == "Wobzel_4" || clip.name == "Wobzel_5") {
            EXPECT_LE(clip.frames.size(), 13u) << clip.name << " has more frames than the hat pictures";
        }
    }
}

} // namespace
} // namespace tz
