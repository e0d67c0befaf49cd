/*
 * Checks what fills the sky and marks the record along the hill: the band of clouds, stars and
 * meteorites that is recycled from behind the view to its front, the lookup of decoration widths,
 * and the record flag. The band tests build a small scene whose two bounds hang on the camera, so
 * moving the camera and stepping one frame is enough to trigger recycling. The slope and flag
 * tests load the whole run instead, because they depend on the terrain and the run's distance.
 */
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "gameplay/CloudManager.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/RecordFlag.h"
#include "hill_objects/pickups/Star.h"
#include "run_ui/GameUIManager.h"

namespace tz {
namespace {

class SkyBandTest : public RunFixture {
protected:
    // A sky band from local x 0 to 100 in a scene of its own, with the run scene's templates.
    CloudManager* BuildBand()
    {
        // Filled in while Build runs the scene's callback, which is over before this is returned.
        // The scene owns the band.
        CloudManager* band = nullptr;
        Build("Sky", [&band]() {
            engine::Engine& eng = engine::Engine::Current();
            engine::GameObject* camera = eng.CreateObject("Camera");
            engine::GameObject* object = eng.CreateObject("CloudManager");
            band = object->AddComponent<CloudManager>();
            band->CloudTemplate = "SkyCloud";
            band->StarTemplate = "Star";
            band->StarDecoTemplate = "SkyStarDecoration";
            band->MeteoriteSkyTemplate = "MeteoriteSky";
            band->GameCamera = camera;
            for (auto [name, x] : {std::pair{"Left", 0.0f}, std::pair{"Right", 100.0f}}) {
                // The bounds are children of the camera, so they move with it: with the camera at
                // x 40 they stand at 40 and 140.
                engine::GameObject* bound = eng.CreateObject(name, camera);
                bound->transform()->SetLocalPosition({x, 0, 0});
                (x == 0 ? band->LeftBound : band->RightBound) = bound;
            }
        });
        return band;
    }
};

TEST_F(SkyBandTest, SlopeLineFallsFromTheSlopeStartWhateverTheRecentring)
{
    LoadRun();
    // A bare band without a scene object will do, as the height comes from the terrain's values.
    CloudManager band;
    // The figures fit a slope start at x 30 and a fall of 0.75 per unit: 100 units on, the line is
    // 75 lower. Before the start it stays at 0.
    EXPECT_FLOAT_EQ(band.FindHeight(130.0f), -75.0f);
    EXPECT_FLOAT_EQ(band.FindHeight(10.0f), 0.0f);
    // With the world moved back by 100, local x 30 is absolute x 130, where the line is at -75;
    // taking off the vertical offset of -75 gives 0.
    ProceduralTerrain::instance->worldOffsetX = 100.0f;
    ProceduralTerrain::instance->worldOffsetY = -75.0f;
    EXPECT_FLOAT_EQ(band.FindHeight(30.0f), 0.0f) << "absolute x 130, moved up with the world";
}

TEST_F(SkyBandTest, BandFillsItsColumns)
{
    CloudManager* band = BuildBand();
    std::map<std::string, int> counts;
    for (const CloudData& data : band->Clouds) {
        ASSERT_NE(data.Cloud.Get(), nullptr);
        ++counts[data.Cloud->name()];
        // Being children of the band's own object, the sky objects have local positions relative
        // to it.
        EXPECT_EQ(data.Cloud->transform()->parent()->gameObject(), band->gameObject());
    }
    EXPECT_EQ(counts["Cloud"], 100) << "10 columns of 10";
    EXPECT_EQ(counts["StarDecoration"], 100);
    EXPECT_EQ(counts["Star"], 60) << "6 columns of 10";
    EXPECT_EQ(counts["Meteorite"], 56) << "7 columns of 8";
    // The tenth star decoration of a column is the faintest.
    EXPECT_FLOAT_EQ(band->Clouds[10].CloudRenderer->color().a, 1.0f);
    EXPECT_FLOAT_EQ(band->Clouds[19].CloudRenderer->color().a, 0.55f);
    // The lowest cloud's offset is drawn within 2 units of 50.
    EXPECT_GE(band->Clouds[0].OffsetY, 48.0f);
    EXPECT_LE(band->Clouds[0].OffsetY, 52.0f);
}

TEST_F(SkyBandTest, ObjectsBehindTheViewComeBackInFront)
{
    CloudManager* band = BuildBand();
    driver->Step(1);
    // Points into the band's own list and is read again after the frame, so this relies on
    // recycling changing the entry in place.
    CloudData* starData = nullptr;
    for (CloudData& data : band->Clouds) {
        // Any star left of 20 will do, as it ends up well behind the left bound once that stands
        // at 40.
        if (data.StarComponent.Get() != nullptr && data.Cloud->transform()->position().x < 20.0f) {
            starData = &data;
            break;
        }
    }
    ASSERT_NE(starData, nullptr);
    StarPickup* star = starData->StarComponent.Get();
    // Puts the star into the state of a collected one: triggered and no longer drawn.
    star->isTriggered = true;
    starData->CloudRenderer->SetEnabled(false);
    // Measured before the frame, because the star's landing place is checked against this width.
    const float width = starData->CloudRenderer->WorldBounds().size().x;
    band->GameCamera->transform()->SetPosition({40.0f, 0.0f, 0.0f});
    driver->Step(1);
    const float x = starData->Cloud->transform()->position().x;
    // The new place is the right bound at 140 plus the star's width, give or take a random 5
    // units.
    EXPECT_GE(x, 140.0f + width - 5.0f);
    EXPECT_LE(x, 140.0f + width + 5.0f);
    EXPECT_FALSE(star->isTriggered) << "a collected star is turned on again";
    EXPECT_TRUE(starData->CloudRenderer->enabled());
    // The height is worked out anew for the new x, while the object's own offset from the slope
    // line is kept.
    EXPECT_NEAR(starData->Cloud->transform()->localPosition().y, starData->OffsetY + band->FindHeight(x),
                1e-3f);
}

// Clouds and star decorations come in with pictures of several widths; each one recycled lands its
// own width past the right bound, also after it was moved once already.
TEST_F(SkyBandTest, CloudsComeBackInFrontByTheirOwnWidth)
{
    CloudManager* band = BuildBand();
    driver->Step(1);
    // Two rounds: the bounds go to 40 and 140, then to 140 and 240.
    for (float cameraX : {40.0f, 140.0f}) {
        std::vector<std::pair<const CloudData*, float>> behind;
        std::set<float> widths;
        for (const CloudData& data : band->Clouds) {
            // Stars and meteorites are left out; the stars' use of their width has a test of its
            // own.
            if (data.StarComponent.Get() != nullptr || data.MeteorComponent.Get() != nullptr) {
                continue;
            }
            const float width = data.CloudRenderer->WorldBounds().size().x;
            widths.insert(width);
            // Only objects more than 1 unit clear of the left bound are followed, so none is close
            // enough for its side to be in doubt.
            if (data.Cloud->transform()->position().x + width < cameraX - 1.0f) {
                behind.emplace_back(&data, width);
            }
        }
        // With a single width in play, a band that used one width for everything would pass as
        // well.
        ASSERT_GE(widths.size(), 3u) << "clouds of several sprites and the decorations";
        ASSERT_GE(behind.size(), 10u);
        band->GameCamera->transform()->SetPosition({cameraX, 0.0f, 0.0f});
        driver->Step(1);
        const float rightX = cameraX + 100.0f;
        // The width noted before the frame is used, so an object placed by another picture's width
        // falls outside its range when the two differ enough.
        for (const auto& [data, width] : behind) {
            const float x = data->Cloud->transform()->position().x;
            EXPECT_GE(x, rightX + width - 5.0f) << data->Cloud->name() << " width " << width;
            EXPECT_LE(x, rightX + width + 5.0f) << data->Cloud->name() << " width " << width;
        }
    }
}

// Stars may grow or turn while in play, so they go by their width at the moment they pass the left
// bound: a grown star lands its new width past the right bound, and a star whose left edge is behind
// the bound but whose picture still reaches over it stays where it is.
TEST_F(SkyBandTest, StarsGoByTheirWidthWhenTheyPassTheLeftBound)
{
    CloudManager* band = BuildBand();
    driver->Step(1);
    std::vector<CloudData*> stars;
    for (CloudData& data : band->Clouds) {
        if (data.StarComponent.Get() != nullptr) {
            stars.push_back(&data);
        }
    }
    ASSERT_GE(stars.size(), 2u);
    CloudData& grown = *stars[0];
    CloudData& straddling = *stars[1];
    const float leftX = 40.0f;
    // Enlarged after the band has already run, so a width remembered from the start would be far
    // too small.
    grown.Cloud->transform()->SetLocalScale({20.0f, 20.0f, 20.0f});
    const float grownWidth = grown.CloudRenderer->WorldBounds().size().x;
    // Counting x as the left edge, the whole picture ends 1 unit behind the bound, so this star
    // must be moved.
    grown.Cloud->transform()->SetPosition({leftX - grownWidth - 1.0f, 0.0f, -1.1f});
    const float width = straddling.CloudRenderer->WorldBounds().size().x;
    // Guards the case below: with hardly any width the star would sit on the bound itself and
    // prove nothing.
    ASSERT_GT(width, 0.1f);
    // Half of the picture is behind the bound and half still reaches over it.
    straddling.Cloud->transform()->SetPosition({leftX - 0.5f * width, 0.0f, -1.1f});

    band->GameCamera->transform()->SetPosition({leftX, 0.0f, 0.0f});
    driver->Step(1);
    const float rightX = leftX + 100.0f;
    const float grownX = grown.Cloud->transform()->position().x;
    EXPECT_GE(grownX, rightX + grownWidth - 5.0f) << "width " << grownWidth;
    EXPECT_LE(grownX, rightX + grownWidth + 5.0f) << "width " << grownWidth;
    // Unchanged to float precision, so the star was not recycled.
    EXPECT_FLOAT_EQ(straddling.Cloud->transform()->position().x, leftX - 0.5f * width);
}

TEST_F(SkyBandTest, DecorationWidthsBySpriteName)
{
    DecorationStats stats;
    // Tree1 is listed twice to show that the first entry wins: 1.5, not 9. A name that is not
    // listed gives 0.
    stats.Widths = {{"Tree1", 1.5f}, {"Tree2", 2.0f}, {"Tree1", 9.0f}};
    EXPECT_FLOAT_EQ(stats.FindWidth("Tree1"), 1.5f);
    EXPECT_FLOAT_EQ(stats.FindWidth("Tree2"), 2.0f);
    EXPECT_FLOAT_EQ(stats.FindWidth("Cloud3"), 0.0f);
    EXPECT_FLOAT_EQ(stats.FindWidth(""), 0.0f) << "no sprite shown";
}

TEST_F(SkyBandTest, RecordFlagStandsAtTheRecordAndShowsNearIt)
{
    // Set before the load, because the flag takes its record when the scene starts.
    SaveManager::highscore.SetValue(15000);
    LoadRun();
    RecordFlag* flag = RecordFlag::instance.Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->recordDistance, 15000);
    // Two feet to the unit from the slope start at 30: 15000 / 2 + 30 = 7530.
    EXPECT_FLOAT_EQ(flag->transform()->localPosition().x, 7530.0f);
    EXPECT_EQ(LogCount("record flag set to 15000 for record 15000 (real local X: 7530)"), 1);
    ASSERT_FALSE(flag->selfRends.empty());
    GameManager& run = *GameManager::instance;
    GameUIManager::instance->SetEnabled(false); // the run distance is set by hand
    struct Case {
        int distance;
        bool shown;
    };
    // The flag shows within 50 feet of the record on either side, both ends included, so the cases
    // stand at each edge and one foot outside it.
    for (Case c : {Case{14949, false}, Case{14950, true}, Case{15050, true}, Case{15051, false}}) {
        // Changes the distance only; the offset is handed back as it was.
        run.ledger.Restore(c.distance, run.distanceTraveledOffset());
        driver->Step(1);
        for (const auto& renderer : flag->selfRends) {
            EXPECT_EQ(renderer->enabled(), c.shown) << c.distance;
        }
    }
    // After a re-centring at 19940 a record of 25000 stands 5060 feet on.
    flag->recordDistance = 25000;
    run.ledger.Restore(run.distanceTraveled(), 19940);
    // 25000 - 19940 = 5060 feet remain, which puts the flag at 5060 / 2 + 30 = 2560.
    flag->UpdateX();
    EXPECT_EQ(flag->wrappedDistance, 5060);
    EXPECT_FLOAT_EQ(flag->transform()->localPosition().x, 2560.0f);
}

TEST_F(SkyBandTest, NoRecordNoFlag)
{
    // The fixture starts with empty preferences, so the record is 0 here.
    LoadRun();
    RecordFlag* flag = RecordFlag::instance.Get();
    EXPECT_EQ(LogCount("record flag set to 0 for record 0"), 1);
    // At distance 0 the run is within 50 feet of a record of 0, so nearness alone would show the
    // flag; having no record must keep it hidden.
    GameManager::instance->ledger.Restore(0, GameManager::instance->distanceTraveledOffset());
    driver->Step(3);
    for (const auto& renderer : flag->selfRends) {
        EXPECT_FALSE(renderer->enabled());
    }
}

} // namespace
} // namespace tz
