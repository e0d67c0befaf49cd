/*
 * Checks that the lists of sound names agree with the clips that the application ships. One test
 * looks for the files on disk, one checks the lists themselves, and the last starts the real
 * service and looks up each name through it. No fixture with made-up clips is used here, so the
 * service reads the application's own resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/StringConst.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundManagerNames.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

TEST(SoundNamesTest, EveryNameThatIsPlayedHasAPlaceholderClip)
{
    const std::filesystem::path sounds = std::filesystem::path(TZ_GENERATED_RESOURCE_DIR) / "Sounds";
    for (const std::string& name : SoundManagerNames::Music()) {
        EXPECT_TRUE(std::filesystem::exists(sounds / "Music" / (name + ".wav"))) << name;
    }
    for (const std::string& name : SoundManagerNames::SFX()) {
        EXPECT_TRUE(std::filesystem::exists(sounds / "SFX" / (name + ".wav"))) << name;
    }
}

TEST(SoundNamesTest, NamesAreUniqueAndIncludeTheSharedConstants)
{
    // One set takes both groups, so a name used for music and for an effect also fails. The
    // service finds a source by name alone and could not tell the two apart.
    std::set<std::string> all;
    for (const auto& group : {SoundManagerNames::Music(), SoundManagerNames::SFX()}) {
        for (const std::string& name : group) {
            EXPECT_TRUE(all.insert(name).second) << "listed twice: " << name;
        }
    }
    for (const char* name :
         {StringConst::SFX::Explosion, StringConst::SFX::ExplosionTiny, StringConst::SFX::StarCollect,
          StringConst::SFX::StarCollectFast, StringConst::SFX::UITap}) {
        EXPECT_EQ(all.count(name), 1u) << name;
    }
    // Numbered families run from 1 (two digits for the death clock).
    EXPECT_EQ(all.count("hit-20"), 1u);
    EXPECT_EQ(all.count("hit-21"), 0u);
    EXPECT_EQ(all.count("death-clock-01"), 1u);
    EXPECT_EQ(all.count("fart-scream-24"), 1u);
    EXPECT_EQ(all.count("music_gameplay-2"), 1u);
}

TEST(SoundNamesTest, TheServiceFindsEveryNameInTheAppResources)
{
    SoundManager::ResetState();
    {
        // The inner block destroys the engine before the static state is reset, the same order as
        // in the fixture's tear-down.
        TestDriver driver;
        driver.engine().CreateObject("SoundManager")->AddComponent<SoundManager>();
        // One frame runs the service's start, which creates the sources; before that no name can
        // be found.
        driver.Step(1);
        engine::LogCapture log;
        for (const std::string& name : SoundManagerNames::SFX()) {
            EXPECT_NE(SoundManager::PlaySound(name), nullptr) << name;
        }
        for (const std::string& name : SoundManagerNames::Music()) {
            // Music sources are set to loop without being played, and an unknown name gives false,
            // so this finds each track without starting a fade.
            EXPECT_TRUE(SoundManager::isLoopingSound(name)) << name;
        }
        EXPECT_FALSE(log.Contains("Cannot find"));
        EXPECT_FALSE(log.Contains("music clip"));
    }
    SoundManager::ResetState();
}

} // namespace
} // namespace tz
