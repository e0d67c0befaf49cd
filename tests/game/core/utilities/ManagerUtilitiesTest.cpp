/*
 * Exercises the small helpers around the managers: weighted choice, values derived from saved
 * state, badge counts, text tools, effect objects and button feedback. Pure functions are checked
 * with tables of inputs and results. Helpers that depend on saved state read static values in
 * SaveManager, EconomyLoader and Preferences, so a test writes those before it calls them. Scene
 * tests go through TestDriver, whose RunFor moves engine time on so that tweens and animations can
 * progress before the result is read.
 */
#include "UtilitiesFixture.h"

#include "core/DeviceFeedback.h"
#include "core/ItemOwnership.h"
#include "core/ManagerUtilities.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/terrain/WeightedChoice.h"
#include "platform/NativeAlert.h"
#include "presentation/ButtonPressFeedback.h"
#include "run_ui/BadgeCounters.h"
#include "run_ui/CountBadge.h"
#include "run_ui/TutorialProgress.h"
#include "run_ui/VideoBonus.h"
#include "store/StoreBadgeCounter.h"
#include "store/StoreFunctions.h"
#include "support/TestDriver.h"

#include <set>

namespace tz {
namespace {

using ManagerUtilitiesTest = UtilitiesFixture;

// Random choice ------------------------------------------------------------------------------------

TEST(WeightedChoiceTest, DrawWalksTheWeightsWithBoundariesToTheEarlierChoice)
{
    struct Case {
        std::vector<float> weights;
        float r;
        std::size_t index;
    };
    // The pick is the first index whose running sum reaches r. For {0, 1, 1} the sums are 0, 1, 2,
    // so 1.0 gives index 1 and 1.25 gives index 2. For {2, 0, 2} the sums are 2, 2, 4, so 2.01
    // passes over the zero weight in the middle.
    const Case cases[] = {
        {{0, 1, 1}, 0.0f, 0}, // a draw of exactly 0 picks the first choice whatever its weight
        {{0, 1, 1}, 0.5f, 1}, {{0, 1, 1}, 1.0f, 1}, {{0, 1, 1}, 1.25f, 2},
        {{0, 1, 1}, 2.0f, 2}, {{1, 1}, 1.0f, 0}, // exactly on the boundary: the earlier choice
        {{1, 1}, 2.0f, 1},                       // the inclusive upper end
        {{1, 1}, 2.5f, 1},                       // past the total (rounding): the last choice
        {{3}, 0.0f, 0},       {{2, 0, 2}, 2.0f, 0}, {{2, 0, 2}, 2.01f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeightedChoice::WeightedIndex(c.weights, c.r), c.index) << "r=" << c.r;
    }
}

TEST(WeightedChoiceTest, OneDrawFromZeroToTheTotalBothEndsIncluded)
{
    const std::vector<std::string> choices{"never", "rare", "common"};
    const std::vector<float> weights{0.0f, 1.0f, 3.0f};
    engine::RandomSource source(42);
    // Seeded like the source, so it replays the same draws. A pick that drew twice, or over
    // another range than 0 to 4 (the sum of the weights), would put the two out of step.
    engine::RandomSource twin(42);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const std::string& picked = WeightedChoice::WeightedRandomArray(choices, weights, source);
        EXPECT_EQ(picked, choices[WeightedChoice::WeightedIndex(weights, twin.Range(0.0f, 4.0f))]);
        ++counts[picked];
    }
    EXPECT_EQ(source.DrawCount(), 4000u);
    // A zero weight in first place can be picked only by a draw of exactly 0, which this fixed
    // seed does not produce.
    EXPECT_EQ(counts["never"], 0);
    // The expected share is 3 / (0 + 1 + 3) = 0.75. The tolerance of 0.03 allows 120 picks either
    // way out of 4000.
    EXPECT_NEAR(counts["common"] / 4000.0, 0.75, 0.03);
}

TEST(ChanceIndexTest, FewerThanTwoChancesDrawNothing)
{
    engine::RandomSource source(7);
    // An empty list gives 0 just as a single chance does, so a caller must check for emptiness
    // before using the result as an index.
    EXPECT_EQ(WeightedChoice::GetRandomChanceIndex({}, source), 0);
    EXPECT_EQ(WeightedChoice::GetRandomChanceIndex({0.7f}, source), 0);
    EXPECT_EQ(source.DrawCount(), 0u);
    // Only the draw count matters here, so the returned index is ignored.
    WeightedChoice::GetRandomChanceIndex({0.5f, 0.5f}, source);
    EXPECT_EQ(source.DrawCount(), 1u);
}

TEST(ChanceIndexTest, ShortfallGoesToTheLastIndex)
{
    // The sums for {0.2, 0.3} are 0.2 and 0.5. A draw of 0.2 still belongs to index 0, 0.25 to
    // index 1, and 0.9 lies past the total and falls to the last index. In the three-entry case
    // below, the second sum is 1.2, which already covers a draw of 1.0.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.2f, 0}, {0.25f, 1}, {0.5f, 1}, {0.9f, 1}, {1.0f, 1}};
    for (auto [r, index] : cases) {
        EXPECT_EQ(WeightedChoice::ChanceIndex({0.2f, 0.3f}, r), index) << r;
    }
    // Entries past a total of 1 are never reached.
    EXPECT_EQ(WeightedChoice::ChanceIndex({0.6f, 0.6f, 0.5f}, 1.0f), 1);
}

// Saved state ---------------------------------------------------------------------------------------

TEST_F(ManagerUtilitiesTest, TutorialNumbers)
{
    engine::LogCapture log(engine::LogLevel::Warning);
    // Digits are gathered from anywhere in the key, so "t1u2" reads 12. A key without digits and a
    // number too large for an int both give 0, and neither logs a warning.
    const std::pair<const char*, int> cases[] = {{"tutorial7", 7}, {"tutorial15", 15},
                                                 {"tutorial", 0},  {"t1u2", 12},
                                                 {"", 0},          {"tutorial99999999999", 0}};
    for (auto [key, number] : cases) {
        EXPECT_EQ(TutorialProgress::TutorialTypeToInt(std::string(key)), number) << key;
    }
    // Has to come before the call with no key, because that call is the one that warns and the
    // capture keeps what it has seen.
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(TutorialProgress::TutorialTypeToInt(std::nullopt), 0);
    EXPECT_TRUE(log.Contains(" has no valid number"));
}

TEST_F(ManagerUtilitiesTest, TutorialSeenByPreferenceOrCloudBit)
{
    EXPECT_FALSE(TutorialProgress::HasClearedTutorial("tutorial3"));
    // The number in the key is the bit index: 1 << 3 = 8 marks tutorial3 but not tutorial4. The
    // key tutorial35 lands on the same bit, as 35 - 32 = 3.
    SaveManager::tutorial_flags.SetValue(1 << 3);
    EXPECT_TRUE(TutorialProgress::HasClearedTutorial("tutorial3"));
    EXPECT_FALSE(TutorialProgress::HasClearedTutorial("tutorial4"));
    // The bit wraps at 32.
    EXPECT_TRUE(TutorialProgress::HasClearedTutorial("tutorial35"));

    // With the cloud flags cleared, only the preference can answer, which shows that either source
    // is enough on its own. The preference is stored under the tutorial key itself.
    SaveManager::tutorial_flags.SetValue(0);
    platform::Preferences::Get().SetInt("tutorial3", 1);
    EXPECT_TRUE(TutorialProgress::HasClearedTutorial("tutorial3"));
    // Bit 31 is a valid flag too.
    SaveManager::tutorial_flags.SetValue(static_cast<int>(1u << 31));
    // With bit 31 set the stored int is negative, so the flag test has to look for a non-zero
    // result, not a positive one.
    EXPECT_TRUE(TutorialProgress::HasClearedTutorial("tutorial31"));
}

TEST_F(ManagerUtilitiesTest, VideoBonusAmount)
{
    EconomyLoader::AdsEarned = 40;
    EconomyLoader::AdsMultiplier = 0.5f;
    SaveManager::dailyadbonus.SetValue(6);
    // Without the progress calculation the daily bonus is added to the base and the multiplier
    // plays no part: 40 + 6 = 46.
    EconomyLoader::AdsUseProgressCalc = false;
    EXPECT_EQ(VideoBonus::GetVideoBonusStarAmount(), 46);

    EconomyLoader::AdsUseProgressCalc = true;
    // Here the star average times the multiplier is added and the daily bonus is left out. Halves
    // round to the even number: 5 gives 2.5 and so 42, 7 gives 3.5 and so 44, 3 gives 1.5 and so
    // 42.
    const std::pair<int, int> cases[] = {{5, 42}, {7, 44}, {0, 40}, {3, 42}};
    for (auto [average, stars] : cases) {
        SaveManager::lastStarAverage = average;
        EXPECT_EQ(VideoBonus::GetVideoBonusStarAmount(), stars) << average;
    }
}

TEST_F(ManagerUtilitiesTest, VibrationRespectsTheMute)
{
    // The device is a global object that may already have counted vibrations, so the checks
    // compare against this reading instead of zero.
    int before = platform::Device::Get().VibrationCount();
    SaveManager::muteVibrate = true;
    DeviceFeedback::DoVibrate();
    EXPECT_EQ(platform::Device::Get().VibrationCount(), before);
    SaveManager::muteVibrate = false;
    DeviceFeedback::DoVibrate();
    EXPECT_EQ(platform::Device::Get().VibrationCount(), before + 1);
}

// Records the alerts instead of showing them.
class RecordingAlert final : public platform::NativeAlert {
public:
    explicit RecordingAlert(std::vector<std::string>& shown) : shown(shown) {}
    void Show(const std::string& title, const std::string& message, const std::string& button) override
    {
        shown.push_back(title + "|" + message + "|" + button);
    }
    // A reference, so the records can still be read once the alert has been given away to Install.
    // The vector must outlive the alert.
    std::vector<std::string>& shown;
};

TEST_F(ManagerUtilitiesTest, AlertGoesToTheDeviceAlert)
{
    std::vector<std::string> shown;
    platform::NativeAlert::Install(std::make_unique<RecordingAlert>(shown));
    DeviceFeedback::ShowAlertBox("Title", "Message", "OK");
    // Takes the recorder out while the local vector still exists, since a later alert would
    // otherwise write through a dead reference.
    platform::NativeAlert::Install(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Title|Message|OK"});
}

// Affordable store items ---------------------------------------------------------------------------

TEST_F(ManagerUtilitiesTest, CountsOnlyStarPricedUnownedAffordableItems)
{
    SaveManager::EarnNormalCurrency(100);
    // Takes the infinite bean out of the star-priced items, so it is skipped below although it
    // costs only 10 and is not owned.
    EconomyLoader::infBeanUseStars = false;
    SaveManager::bean.SetValue(1);
    SaveManager::magnet.SetValue(4); // top level: owned
    std::set<std::string> owned{"wheel-1"};
    // Ownership is asked through this hook. Plain items are looked up in the set, while the magnet
    // counts as owned once its level reaches 4.
    ItemOwnership::services.getPurchased = [&](const std::string& id) {
        return owned.count(id) > 0 || (id == "magnet" && SaveManager::magnet.Value() >= 4);
    };
    auto item = [](std::string id, int cost, std::vector<int> tiers = {}) {
        StoreData data(id, "", "", "");
        data.Cost = cost;
        data.CostTier = std::move(tiers);
        return data;
    };
    // The balance is 100, and a price equal to it is affordable. Each item is compared with the
    // full balance, not with what earlier items would leave: 100, 90 and 100 all count although
    // they could not be bought together. Where tier prices exist the saved level selects one, so
    // the bean's plain cost of 999 is ignored.
    std::vector<StoreData> list{
        item("wheel-2", 100),                   // affordable: counted
        item("wheel-3", 101),                   // too dear
        item("wheel-1", 10),                    // owned
        item("infinitebean", 10),               // not priced in stars
        item("bean", 999, {150, 90, 120, 200}), // level 1 costs 90: counted
        item("magnet", 1, {1, 1, 1, 1}),        // owned at the top level
        item("atomic", 100, {}),                // no tier prices: the plain cost
    };
    EXPECT_EQ(StoreBadgeCounter::CountAffordableInStoreList(list), 3);

    engine::LogCapture log;
    EXPECT_EQ(StoreBadgeCounter::CountAffordableInStoreList({}), 0);
    EXPECT_TRUE(log.Contains("empty store list"));
}

TEST_F(ManagerUtilitiesTest, TieredUpgradesAtTheirTopLevelCountAsOwned)
{
    StoreData cream("asteroidcreamupgrades", "", "", "");
    // Five prices serve levels 0 to 4. At level 4 the last one still applies; level 5 has no price
    // left and counts as owned.
    cream.CostTier = {1, 1, 1, 1, 1};
    SaveManager::EarnNormalCurrency(10);
    SaveManager::asteroidcreamupgrades.SetValue(4);
    EXPECT_EQ(StoreBadgeCounter::CountAffordableInStoreList({cream}), 1);
    SaveManager::asteroidcreamupgrades.SetValue(5);
    EXPECT_EQ(StoreBadgeCounter::CountAffordableInStoreList({cream}), 0);
}

// Text and diagnostics ------------------------------------------------------------------------------

TEST(ManagerUtilitiesTextTest, PrefixAndDigitTests)
{
    EXPECT_EQ(ManagerUtilities::NumericOnly("a1b2"), "12");
    EXPECT_EQ(ManagerUtilities::NumericOnly("none"), "");
    struct Case {
        std::string input;
        bool url, scene, video;
    };
    const Case cases[] = {{"http://x", true, false, false},     {"https://x", true, false, false},
                          {"HTTP://x", false, false, false},    {"scene://Store", false, true, false},
                          {"video://clip", false, false, true}, {"", false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ManagerUtilities::IsURL(c.input), c.url) << c.input;
        EXPECT_EQ(ManagerUtilities::IsScene(c.input), c.scene) << c.input;
        EXPECT_EQ(ManagerUtilities::IsVideo(c.input), c.video) << c.input;
    }
}

TEST(ManagerUtilitiesTextTest, BucketOfTheFirstBoundStrictlyAbove)
{
    // Two bounds separate three labels. A value equal to a bound belongs to the bucket above it,
    // so 10.0 is "mid"; when no bound lies above the value, the last label is used. Without labels
    // the result is empty, and an index past the labels is held at the last one.
    const std::vector<float> bounds{10, 100};
    const std::vector<std::string> labels{"low", "mid", "high"};
    EXPECT_EQ(ManagerUtilities::GetBucketString(9.9f, bounds, labels), "low");
    EXPECT_EQ(ManagerUtilities::GetBucketString(10.0f, bounds, labels), "mid");
    EXPECT_EQ(ManagerUtilities::GetBucketString(100.0f, bounds, labels), "high");
    EXPECT_EQ(ManagerUtilities::GetBucketString(5.0f, {}, labels), "high");
    EXPECT_EQ(ManagerUtilities::GetBucketString(5.0f, bounds, {}), "");
    // More bounds than labels never reads past the labels.
    EXPECT_EQ(ManagerUtilities::GetBucketString(50.0f, bounds, {"only"}), "only");
}

TEST(ManagerUtilitiesTextTest, DiagnosticsLines)
{
    engine::LogCapture log;
    ManagerUtilities::PrintDebugFlagError("SaveManager.DebugBuild");
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Records()[0].text,
              "IF PRINTED, A DEBUG SETTING IS ON: SaveManager.DebugBuildDISABLE BEFORE RELEASE!");

    // Drops the flag error recorded above, so the emptiness check sees only what TimeExecution
    // writes. A null function is neither run nor logged.
    log.Clear();
    ManagerUtilities::TimeExecution(nullptr, "nothing");
    EXPECT_TRUE(log.Records().empty());
    bool ran = false;
    // The work runs before the call returns, which is why the local flag can be captured by
    // reference and read straight after. The measured time varies, so only the start of the line
    // is compared.
    ManagerUtilities::TimeExecution([&] { ran = true; }, "Work");
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("Work took "));
    // Pins the digest as lower-case hexadecimal text, so a change of letter case would fail as
    // well.
    EXPECT_EQ(ManagerUtilities::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Objects: badges, effects and press feedback --------------------------------------------------------

class UtilitiesSceneTest : public UtilitiesFixture {
protected:
    // Builds a badge with its label as a child and hands that label to CountBadge. The label
    // starts inactive, so a test can tell whether the update switched it on.
    engine::GameObject* MakeBadge(const std::string& name)
    {
        engine::GameObject* badge = driver.engine().CreateObject(name);
        engine::GameObject* text = driver.engine().CreateObject("Text", badge);
        badge->AddComponent<CountBadge>()->text = text->AddComponent<engine::TextMesh>();
        text->SetActive(false);
        return badge;
    }
    // Finds the label by child name instead of through CountBadge, so it reads what is shown under
    // this very object. The badge must have a "Text" child, as nothing here checks for null.
    std::string BadgeText(engine::GameObject* badge)
    {
        return badge->transform()->Find("Text")->gameObject()->GetComponent<engine::TextMesh>()->text();
    }
    // Counts the tweens on the object's transform, which reveals a second pulse stacked on the
    // first.
    int TweensOn(engine::GameObject* object)
    {
        return engine::TweenManager::Current().CountTweensOf(object->transform());
    }

    // GoogleTest builds a new fixture object for each test, so every scene test starts with its
    // own driver.
    TestDriver driver;
};

TEST_F(UtilitiesSceneTest, TheatreBadgeShowsUnseenPostersAndPulsesOnce)
{
    engine::GameObject* badge = MakeBadge("TheatreBadge");
    // Unseen posters are unlocked minus viewed: 3 - 1 = 2.
    SaveManager::postersunlocked.SetValue(3);
    platform::Preferences::Get().SetInt("postersviewed", 1);

    BadgeCounters::UpdateTheatreCounter(badge);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(BadgeText(badge), "2");
    EXPECT_TRUE(badge->transform()->Find("Text")->gameObject()->activeSelf());
    EXPECT_EQ(TweensOn(badge), 1);

    // Stops partway through the pulse, so the next update meets a tween that is still running.
    driver.RunFor(0.3);
    // Another update restarts the pulse instead of piling a second one on.
    BadgeCounters::UpdateTheatreCounter(badge);
    EXPECT_EQ(TweensOn(badge), 1);
    driver.RunFor(0.5);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.1f, 1e-3f);

    // More viewed than unlocked gives 3 - 4 = -1, which hides the badge instead of showing a
    // negative count.
    platform::Preferences::Get().SetInt("postersviewed", 4);
    BadgeCounters::UpdateTheatreCounter(badge);
    EXPECT_FALSE(badge->activeSelf());
}

// The count goes to the text the badge's builder handed over, on a copy the copy's own; a badge handed
// none says so and still shows and pulses.
TEST_F(UtilitiesSceneTest, TheCountLandsOnTheBadgesOwnHandedText)
{
    SaveManager::postersunlocked.SetValue(3);
    platform::Preferences::Get().SetInt("postersviewed", 0);
    engine::GameObject* badge = MakeBadge("TheatreBadge");
    engine::GameObject* copy = driver.engine().Instantiate(*badge);
    ASSERT_NE(copy, nullptr);
    BadgeCounters::UpdateTheatreCounter(copy);
    EXPECT_EQ(BadgeText(copy), "3");
    // Instantiate has to redirect the component's pointer to the copy's own child. If it still
    // pointed at the original, the "3" would land on the wrong badge.
    EXPECT_EQ(copy->GetComponent<CountBadge>()->text->transform(), copy->transform()->Find("Text"));
    EXPECT_EQ(BadgeText(badge), "") << "the original's text is untouched";
    EXPECT_FALSE(badge->transform()->Find("Text")->gameObject()->activeSelf());

    engine::LogCapture log{engine::LogLevel::Warning};
    engine::GameObject* bare = driver.engine().CreateObject("BareBadge");
    BadgeCounters::UpdateTheatreCounter(bare);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_EQ(TweensOn(bare), 1);
    EXPECT_TRUE(log.Contains("Badge BareBadge has no count \"Text\""));
}

TEST_F(UtilitiesSceneTest, StoreBadgeCountsTheFivePages)
{
    // Prices every item out of reach and clears the tier prices that would override the plain
    // cost. The badge starts from a known zero, and only the items made cheap below can count.
    for (auto& [page, list] : StoreFunctions::StoreListing) {
        for (StoreData& data : list) {
            data.Cost = 1000000;
            data.CostTier.clear();
        }
    }
    engine::GameObject* badge = MakeBadge("StoreBadge");
    BadgeCounters::UpdateStoreCounter(badge, true);
    EXPECT_FALSE(badge->activeSelf());

    // With a balance of 50, the wheel at 50 and the power-up at 10 make 2. The hat at 1 is
    // affordable but lies on a page that is not counted.
    SaveManager::EarnNormalCurrency(50);
    StoreFunctions::StoreListing["store_wheels"][1].Cost = 50;
    StoreFunctions::StoreListing["store_powerups"][0].Cost = 10;
    // A page outside the five does not count.
    StoreFunctions::StoreListing["store_hats"][0].Cost = 1;
    // The second argument decides only about the pulse: with false the badge appears and shows its
    // count but no tween starts.
    BadgeCounters::UpdateStoreCounter(badge, false);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(BadgeText(badge), "2");
    EXPECT_EQ(TweensOn(badge), 0);
    BadgeCounters::UpdateStoreCounter(badge, true);
    EXPECT_EQ(TweensOn(badge), 1);
}

class EffectsTest : public UtilitiesSceneTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because this override replaces it.
        UtilitiesSceneTest::SetUp();
        // Three frames at 30 per second last 0.1 s and play once, so the 0.5 s the tests run is
        // enough for the clip to complete.
        driver.engine().RegisterTemplate("Boom", [](engine::GameObject& root) {
            auto* animator = root.AddComponent<engine::SpriteAnimator>();
            engine::SpriteAnimationClip clip;
            clip.name = "Explosion";
            clip.fps = 30.0f;
            clip.wrap = engine::ClipWrap::Once;
            clip.frames.resize(3);
            animator->clips.push_back(clip);
        });
        // Has no animator on purpose: it stands for a template that can be created but cannot play
        // an explosion.
        driver.engine().RegisterTemplate("Puff", [](engine::GameObject&) {});
    }
};

TEST_F(EffectsTest, ExplosionPlaysInFrontAndRemovesItself)
{
    engine::GameObject* parent = driver.engine().CreateObject("Hill");
    // The object is renamed from its template, and its depth is moved from the given 3 to 3 - 1.1
    // = 1.9 while x stays as passed.
    engine::GameObject* boom = EffectObjects::MakeExplosionObject("Boom", parent, {1, 2, 3}, {2, 2, 2});
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->name(), "Explosion");
    EXPECT_EQ(boom->parent(), parent);
    EXPECT_NEAR(boom->transform()->position().z, 1.9f, 1e-5f);
    EXPECT_EQ(boom->transform()->position().x, 1.0f);
    EXPECT_EQ(boom->transform()->localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_TRUE(boom->GetComponent<engine::SpriteAnimator>()->IsPlaying("Explosion"));

    // A handle turns false once its object is destroyed, whereas the raw pointer could no longer
    // be used to ask.
    engine::Handle<engine::GameObject> handle(boom);
    driver.RunFor(0.5);
    EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, ExplosionWithItsOwnHandlerStays)
{
    int completions = 0;
    // A completion handler passed by the caller takes the place of the self-removal. It runs once,
    // and the object then stays until someone else destroys it.
    engine::GameObject* boom = EffectObjects::MakeExplosionObject(
        "Boom", nullptr, {0, 0, 0}, {1, 1, 1},
        [&](engine::SpriteAnimator&, const engine::SpriteAnimationClip& clip) {
            EXPECT_EQ(clip.name, "Explosion");
            ++completions;
        });
    engine::Handle<engine::GameObject> handle(boom);
    driver.RunFor(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(handle);
}

TEST_F(EffectsTest, ExplosionFailures)
{
    engine::LogCapture log;
    EXPECT_EQ(EffectObjects::MakeExplosionObject("", nullptr, {}, {1, 1, 1}), nullptr);
    EXPECT_EQ(EffectObjects::MakeExplosionObject("NoSuchTemplate", nullptr, {}, {1, 1, 1}), nullptr);
    // The empty name and the unknown template both return null and log the same line, hence two
    // entries.
    EXPECT_EQ(log.Count("MakeExplosionObject: prefab not specified or invalid"), 2);

    // A missing animator is logged but is no failure: the object is still returned. With no clip
    // to complete, it does not remove itself.
    engine::GameObject* still = EffectObjects::MakeExplosionObject("Puff", nullptr, {}, {1, 1, 1});
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(log.Contains("MakeExplosionObject: animator not found on prefab Puff"));
    engine::Handle<engine::GameObject> handle(still);
    driver.RunFor(0.5);
    EXPECT_TRUE(handle);
}

TEST_F(EffectsTest, SmokeComesFromThePoolWhenThereIsOne)
{
    // Runs before the pool hook is assigned, so the smoke must come from the template, and an
    // unknown template gives null.
    engine::GameObject* smoke = EffectObjects::MakeSmokeObject("Puff", {4, 5, 6}, {3, 3, 3});
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->name(), "Smoke");
    EXPECT_EQ(smoke->transform()->position(), (engine::Vec3{4, 5, 6}));
    EXPECT_EQ(EffectObjects::MakeSmokeObject("NoSuchTemplate", {}, {1, 1, 1}), nullptr);

    engine::GameObject* pooled = driver.engine().CreateObject("Pooled");
    EffectObjects::smokeFromPool = [&] { return pooled; };
    // The template name is one that gave null above, so getting the pooled object back proves the
    // pool is asked first. A pooled object is renamed and rescaled like a new one.
    EXPECT_EQ(EffectObjects::MakeSmokeObject("NoSuchTemplate", {1, 1, 1}, {2, 2, 2}), pooled);
    EXPECT_EQ(pooled->name(), "Smoke");
    EXPECT_EQ(pooled->transform()->localScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(UtilitiesSceneTest, PressFeedbackScalesAndTintsUntilRemoved)
{
    engine::GameObject* object = driver.engine().CreateObject("Button");
    auto* button = object->AddComponent<engine::TappableItem>();
    auto* sprite = object->AddComponent<engine::ToolkitSprite>();

    ButtonPressFeedback::HandleButtonScaleAssign(button);
    ButtonPressFeedback::HandleButtonColorAssign(button);
    // Raising the event by hand stands in for a finger on the button. The 0.4 s that follow let
    // the scale and colour tweens reach their end values.
    button->pressed.Raise(*button);
    driver.RunFor(0.4);
    EXPECT_NEAR(object->transform()->localScale().x, 0.9f, 1e-4f);
    EXPECT_EQ(sprite->color(), ButtonPressFeedback::buttonDownColor);

    button->released.Raise(*button);
    driver.RunFor(0.4);
    EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(sprite->color(), ButtonPressFeedback::buttonUpColor);

    // Scale and colour feedback subscribe separately, so both have to be removed before the two
    // events read empty.
    ButtonPressFeedback::HandleButtonScaleRemove(button);
    ButtonPressFeedback::HandleButtonColorRemove(button);
    EXPECT_TRUE(button->pressed.Empty());
    EXPECT_TRUE(button->released.Empty());
    // Removing what is not there is harmless.
    ButtonPressFeedback::HandleButtonScaleRemove(button);
    ButtonPressFeedback::HandleButtonColorRemove(nullptr);
}

TEST_F(UtilitiesSceneTest, ColorFeedbackNeedsASprite)
{
    engine::GameObject* object = driver.engine().CreateObject("Plain");
    auto* button = object->AddComponent<engine::TappableItem>();
    // Calls the handler directly on a button without a sprite. The count covers tweens on all
    // objects, so zero means that nothing was started anywhere.
    ButtonPressFeedback::HandleDownColor(*button);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

} // namespace
} // namespace tz
