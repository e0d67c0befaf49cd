/*
 * Loads pictures from a temporary resource folder, first straight through ResourceLoader and then
 * through an ImageDataLoader that puts them on a sprite renderer. PictureResourcesTest writes the
 * files and points the engine's resource roots at them; ImageDataLoaderTest adds a template object
 * whose loader picks the full or the lighter picture from the screen size held by SaveManager.
 * Roots and save state are global, so both are reset around each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ImageDataLoader.h"
#include "core/ResourceLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "platform/ImageCodec.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

// A resource folder of its own with a few pictures: a 2x1 and a 1x1 PNG, an empty file and a text
// that is no picture. The engine's roots are restored afterwards.
class PictureResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("tz-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Pics");
        Write("Pics/wide.png", Png(2, 1));
        Write("Pics/dot.png", Png(1, 1));
        Write("Pics/empty.png", {});
        Write("Pics/junk.png", {'n', 'o', 'p', 'e'});
        // The old roots have to be read before SetRoots replaces them, or TearDown could not put
        // them back.
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({folder.string()});
        SaveManager::ResetState();
    }
    void TearDown() override
    {
        engine::Resources::SetRoots(savedRoots);
        SaveManager::ResetState();
        std::error_code error;
        // With an error code argument remove_all reports a failure instead of throwing, so a
        // leftover file does not fail the test.
        std::filesystem::remove_all(folder, error);
    }

    static std::vector<std::uint8_t> Png(int width, int height)
    {
        // Four bytes for each pixel, all of value 200: a 2x1 picture takes 8 bytes.
        platform::Image image{width, height,
                              std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
        // If encoding fails the file is written empty, which then shows up as a failed load in the
        // tests.
        return platform::ImageCodec::EncodePng(image).value_or(std::vector<std::uint8_t>{});
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    std::vector<std::string> savedRoots;
};

TEST_F(PictureResourcesTest, TextureFromBytesDecodesOrNamesTheFault)
{
    engine::LogCapture log(engine::LogLevel::Error);
    auto texture = ResourceLoader::TextureFromBytes("Pics/wide.png", false, TextureWrap::Repeat);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_FALSE(texture->mipmaps);
    EXPECT_TRUE(texture->wrapRepeat);
    EXPECT_TRUE(log.Records().empty());

    // Each fault has its own message, so a missing, an empty and an undecodable file can be told
    // apart. The path that climbs out of the folder is answered like a missing file.
    const std::pair<const char*, const char*> failures[] = {
        {"Pics/missing.png", "could not load file Resources/Pics/missing.png"},
        {"Pics/empty.png", "file Resources/Pics/empty.png was read as an empty file"},
        {"Pics/junk.png", "file Resources/Pics/junk.png could not be read as image"},
        {"../outside.png", "could not load file Resources/../outside.png"},
    };
    for (auto [path, message] : failures) {
        // Without clearing, a message from an earlier case could satisfy the check.
        log.Clear();
        EXPECT_FALSE(ResourceLoader::TextureFromBytes(path)) << path;
        EXPECT_TRUE(log.Contains(message)) << path;
    }
}

class ImageDataLoaderTest : public PictureResourcesTest {
protected:
    // An object with a sprite renderer and a loader of two entries (the second with a low-res variant).
    ImageDataLoader* Make(int width, int height, bool flip = false, int start = 0)
    {
        // The screen size must be in SaveManager before Instantiate, because the loader chooses
        // its mode and shows its start image during that call; the tests read both without
        // stepping a frame.
        SaveManager::res_width = width;
        SaveManager::res_height = height;
        // flip and start are captured by value, since the template stays registered after Make has
        // returned.
        driver.engine().RegisterTemplate("Picture", [flip, start](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>();
            auto* loader = root.AddComponent<ImageDataLoader>();
            // An entry holds the picture, its scale, the lighter picture and the upscale for that
            // one. The third entry names a file that cannot be decoded and serves the failure
            // test.
            loader->imageEntries = {{"Pics/dot.png", {1.0f, 2.0f}, "", 3.0f},
                                    {"Pics/wide.png", {2.0f, 2.0f}, "Pics/dot.png", 4.0f},
                                    {"Pics/junk.png", {1.0f, 1.0f}, "", 1.0f}};
            loader->flipX = flip;
            loader->startImage = start;
        });
        engine::GameObject* object = driver.engine().Instantiate("Picture");
        renderer = object->GetComponent<engine::SpriteRenderer>();
        return object->GetComponent<ImageDataLoader>();
    }
    // The texture width tells which picture is shown: 2 is wide.png, 1 is dot.png and 0 means no
    // sprite.
    int ShownWidth() const { return renderer->sprite() ? renderer->sprite()->texture()->width() : 0; }

    TestDriver driver;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(ImageDataLoaderTest, ScreenSizeDecidesTheLowResolutionMode)
{
    struct Case {
        int width, height;
        bool lowRes;
    };
    // A small height alone does not switch the mode: 2560x900 stays at full resolution, while
    // 1999x999 is low.
    const Case cases[] = {{1920, 1080, false}, {1280, 720, true}, {2560, 900, false}, {1999, 999, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Make(c.width, c.height)->lowRes, c.lowRes) << c.width << "x" << c.height;
    }
    // The saved flag forces the low mode even on a screen that is large enough.
    SaveManager::lowResMode = true;
    EXPECT_TRUE(Make(1920, 1080)->lowRes);
}

TEST_F(ImageDataLoaderTest, ShowsTheStartImageWithItsScale)
{
    ImageDataLoader* loader = Make(1920, 1080, true, 1);
    EXPECT_EQ(loader->curImage, 1);
    EXPECT_EQ(ShownWidth(), 2);
    // Flipping is done by a negative x scale: the entry's (2, 2) becomes (-2, 2), and z stays 1.
    EXPECT_EQ(loader->transform()->localScale(), (engine::Vec3{-2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(renderer->sprite()->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(renderer->sprite()->pivot(), (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(ImageDataLoaderTest, LowResolutionUsesTheLighterPictureAndItsUpscale)
{
    ImageDataLoader* loader = Make(1280, 720);
    // Entry 0 has no lighter picture: the full one at its own scale.
    EXPECT_EQ(ShownWidth(), 1);
    // The entry's upscale of 3 is left out, because it belongs to a lighter picture that this
    // entry lacks.
    EXPECT_EQ(loader->transform()->localScale(), (engine::Vec3{1.0f, 2.0f, 1.0f}));
    loader->SetImage(1);
    EXPECT_EQ(ShownWidth(), 1);
    // The lighter picture is enlarged by its upscale: 2 * 4 = 8 on both axes.
    EXPECT_EQ(loader->transform()->localScale(), (engine::Vec3{8.0f, 8.0f, 1.0f}));
}

TEST_F(ImageDataLoaderTest, BadIndexesAndBadPicturesKeepTheOldImage)
{
    ImageDataLoader* loader = Make(1920, 1080);
    // The sprite is kept to compare identity: an equal picture loaded afresh would not pass.
    auto shown = renderer->sprite();
    engine::LogCapture log(engine::LogLevel::Error);
    // -1 and 3 lie just outside the three entries, and 0 is already shown. All three calls return
    // quietly, with no error and no reload.
    loader->SetImage(-1);
    loader->SetImage(3);
    loader->SetImage(0);
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(renderer->sprite(), shown);

    loader->SetImage(2);
    EXPECT_TRUE(log.Contains("could not load image 2 (Pics/junk.png) from imageEntries"));
    EXPECT_EQ(renderer->sprite(), shown);
    // curImage moves only after a successful load, so it still names the picture on screen.
    EXPECT_EQ(loader->curImage, 0);

    loader->DestroySprite();
    EXPECT_FALSE(renderer->sprite());
}

TEST_F(ImageDataLoaderTest, NoEntriesIsAnError)
{
    engine::LogCapture log(engine::LogLevel::Error);
    // This loader belongs to no game object, so the empty list has to be noticed before a renderer
    // or transform is needed.
    ImageDataLoader loader;
    loader.SetImage(0);
    EXPECT_TRUE(log.Contains("no image entries available in imageEntries"));
    EXPECT_EQ(ImageDataEntry{}.name(), "NULL");
    EXPECT_EQ(ImageDataEntry{}.name_lowres(), "NULL_LOWRES");
}

} // namespace
} // namespace tz
