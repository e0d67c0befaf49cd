/*
 * Chooses a gift, grants it and presents it in a popup. Start loads the hat list first because the
 * choice depends on it, then FreeGift picks stars or a hat, writes it to the save values and fills
 * the collect box. In daily mode DailyBonus follows, raising the saved day and bonus counters and
 * animating the change. The save is requested after both steps, so the gift is already granted
 * when the player presses collect, which only closes the popup.
 */
#include "meta/GiftPopupManager.h"

#include <algorithm>
#include <charconv>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "meta/GiftCollectBox.h"
#include "meta/TitleArt.h"
#include "meta/TitleUIManager.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "run_ui/BadgeCounters.h"
#include "run_ui/VideoBonus.h"
#include "store/StoreFunctions.h"

namespace {

// The collect box grows in after the panel has started to rise, and pulses once the player has looked.
constexpr float GrowDelay = 0.4f;
constexpr float GrowSeconds = 1.0f;
constexpr float GrowAmplitude = 0.003f;
constexpr float PulseDelay = 5.0f;
constexpr float PulseSeconds = 1.0f;
constexpr float PulseScale = 1.05f;
// Stars of the burst, all at once.
constexpr int StarBurstCount = 24;
// Stars of a gift type whose amount cannot be read.
constexpr int UnreadableAmountStars = 5000;
// The bonus box rises under the panel while the figure peeks up beside it and the bonus counts up.
constexpr float BonusBoxY = -457.0f;
constexpr float BonusBoxSeconds = 0.5f;
constexpr float BonusCountDelay = 0.5f;
constexpr float BonusCountSeconds = 2.0f;
constexpr float FigureHiddenY = -1000.0f;
constexpr float FigureY = -593.0f;
constexpr float FigureMoveSeconds = 2.0f;
constexpr float FigureScaleSeconds = 0.25f;
constexpr float FigureDelay = 0.5f;
// The hide's moves, after the fade has begun.
constexpr float HideMoveSeconds = 0.25f;
constexpr float HideMoveDelay = 0.25f;

// Doubles as the value of `gift` for a star gift and as the text looked for in a configured gift
// type; any other value of `gift` is treated as a hat name.
constexpr const char* StarsGift = "stars";

// The whole number after the first "-" of a gift type; none when there is none or it is not one.
std::optional<int> AmountOf(const std::string& chosenType)
{
    // For example, "stars-250" gives 250, while "stars", "stars-" and "stars-2-5" give none.
    const std::size_t dash = chosenType.find('-');
    if (dash == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view piece = std::string_view(chosenType).substr(dash + 1);
    // A second "-" makes the amount unreadable, as does anything but digits.
    if (piece.empty() ||
        !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int amount = 0;
    // Digits alone can still be too large for an int; from_chars then reports an error and the
    // amount counts as unreadable instead of wrapping.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), amount);
    if (error != std::errc() || end != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return amount;
}

} // namespace

GiftPopupManager::GiftPopupManager()
{
    hideStyle = HideStyle::Slow;
    reportsToChain = true;
    colorFeedback = true;
    scaleFeedback = false;
}

void GiftPopupManager::Start()
{
    // The popup's builder hands over its parts; a popup without them still grants its gift.
    if (container.Get() == nullptr) {
        engine::Log::Error("no container in gift popup");
    }

    hatList = GiftCollectBox::ManifestHats();
    // An empty hat list also yields true, so with no hats to give the popup falls back to stars.
    allHatsEarned = std::all_of(hatList.begin(), hatList.end(),
                                [](const std::string& hat) { return StoreFunctions::GetHatPurchased(hat); });

    TitlePopup::Start();

    if (engine::Transform* box = collectBox.Get()) {
        box->SetLocalScale({0.0f, 0.0f, 1.0f});
        engine::Tweens::Scale(box, 1.0f, GrowSeconds)
            .SetEase(engine::Ease::OutElastic, GrowAmplitude)
            .SetDelay(GrowDelay)
            .OnStart([this] { Stars(); });
        // Both tweens drive the same scale but do not overlap: the growth ends 1.4 seconds in (0.4
        // delay plus 1.0), and the pulse begins at 5.
        engine::Tweens::Scale(box, PulseScale, PulseSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetDelay(PulseDelay)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }

    FreeGift();
    if (dailyMode) {
        DailyBonus();
    }
    // Comes after FreeGift and DailyBonus so that one save takes in the gift, the first-day flag
    // and the raised counters.
    platform::CloudSave::Get().Save();
}

// The limits are cumulative and tested from the highest prize down, each one inclusive. With
// limits of 0.1 and 0.4, a draw of 0.05 pays the high amount, 0.3 the medium and 0.7 the low. A
// medium limit not above the high one would leave the medium prize out of reach.
int GiftPopupManager::DailyStarsForDraw(float r)
{
    if (r <= EconomyLoader::DailyHighChance) {
        return EconomyLoader::DailyEarnedHigh;
    }
    if (r <= EconomyLoader::DailyMedChance) {
        return EconomyLoader::DailyEarnedMed;
    }
    return EconomyLoader::DailyEarnedLow;
}

bool GiftPopupManager::DailyHatForDraw(float r)
{
    return r <= EconomyLoader::DailyHatChance;
}

int GiftPopupManager::DrawDailyStars()
{
    return DailyStarsForDraw(engine::Random::Source().Value());
}

void GiftPopupManager::FreeGift()
{
    // Reset first because the hat paths do not all write it, and the star payout below reads it.
    earnedStars = 0;
    if (dailyMode && SaveManager::firstdaily.Value()) {
        textsKey = "dailygift_popup";
        // Once every hat is owned the hat draw is skipped, so the source sees one draw fewer.
        const bool hat = !allHatsEarned && DailyHatForDraw(engine::Random::Source().Value());
        // An empty name means no hat was won, either by the draw or because none was left, and
        // leads to the star draw below.
        gift = hat ? DetermineRandomHatGift() : "";
        if (gift.empty()) {
            gift = StarsGift;
            earnedStars = DrawDailyStars();
        }
    } else if (dailyMode) {
        // Setting the flag makes the next daily popup take the branch above, with its random hat
        // or stars, instead of the configured first gift.
        SaveManager::firstdaily.SetValue(true);
        gift = DetermineRegularGift(EconomyLoader::FirstDailyGift);
        textsKey = gift == StarsGift ? "dailygift_first_stars" : "dailygift_first";
    } else {
        gift = DetermineRegularGift(EconomyLoader::FirstBonus);
        textsKey = gift == StarsGift ? "firsttime_gift_stars" : "firsttime_gift";
    }
    ShowTexts(textsKey);

    AnalyticsEvents::LogEventFacebook("Earned Free Gift", AnalyticsEvents::Parameters{{"Gift", gift}}, false);
    EconomyLoader::TrackEvent("freeGiftEarned");
    AnalyticsAdjust::LogEvent("daily_reward");

    // `earnedStars` must be final by now: the same number is paid here and shown by ShowGift.
    if (gift == StarsGift) {
        SaveManager::EarnNormalCurrency(earnedStars);
    } else if (platform::CloudBool* flag = SaveManager::GetHatCloudBool(gift)) {
        flag->SetValue(true);
    }
    ShowGift();
}

void GiftPopupManager::ShowGift()
{
    if (gift == StarsGift) {
        GiftCollectBox::ShowStars(collectBox.Get(), earnedStars);
        return;
    }
    GiftCollectBox::ShowHat(collectBox.Get(), gift);
    // A won hat is also written to the saved `hat` value, replacing the previous one; a star gift
    // leaves that value alone.
    SaveManager::hat.SetValue(gift);
}

// Returns the star word or a hat name, and sets `earnedStars` whenever the result is stars. A type
// that does not contain the star word asks for a random hat, whatever else it says.
std::string GiftPopupManager::DetermineRegularGift(const std::string& chosenType)
{
    std::string hat;
    if (chosenType.find(StarsGift) == std::string::npos) {
        hat = DetermineRandomHatGift();
    } else if (std::optional<int> amount = AmountOf(chosenType)) {
        // The cap applies to large amounts: one above MAX_FIRST_STARS pays exactly
        // MAX_FIRST_STARS.
        earnedStars = std::clamp(*amount, 0, MAX_FIRST_STARS);
        // An amount of zero asks for a hat instead: "stars-0" gives a random unowned hat, but once
        // all are owned it stays a star gift of 0.
        if (*amount > 0 || allHatsEarned) {
            return StarsGift;
        }
        hat = DetermineRandomHatGift();
    } else {
        earnedStars = UnreadableAmountStars;
        return StarsGift;
    }
    if (!hat.empty()) {
        return hat;
    }
    // Every hat is owned: the gift that was to be a hat becomes stars, as on a later gift day.
    earnedStars = DrawDailyStars();
    return StarsGift;
}

// Collects the unowned hats before drawing, so each has its place in the choice and one draw is
// enough. An empty result means nothing is left to win, and no draw is made then.
std::string GiftPopupManager::DetermineRandomHatGift()
{
    std::vector<std::string> unowned;
    for (const std::string& hat : hatList) {
        if (!StoreFunctions::GetHatPurchased(hat)) {
            unowned.push_back(hat);
        }
    }
    if (unowned.empty()) {
        return "";
    }
    return unowned[engine::Random::Source().Choice(unowned.size())];
}

void GiftPopupManager::DailyBonus()
{
    // Read before the counters change below, since the count-up needs the old amount as its
    // starting point.
    const int oldBonus = VideoBonus::GetVideoBonusStarAmount();
    engine::Transform* box = adBox.Get();
    if (box != nullptr) {
        TitleArt::SetLocalY(box, 0.0f);
    }
    // The day is shown before it is raised: with 3 saved, the popup shows 3 and the save then
    // holds 4.
    UpdateTally(dayText.Get(), SaveManager::dailydays.Value());
    engine::TextMesh* starCount = starText.Get();
    UpdateTally(starCount, oldBonus);
    engine::Transform* figure = wobzel.Get();
    if (figure != nullptr) {
        TitleArt::SetLocalY(figure, FigureHiddenY);
        figure->SetLocalScale({0.0f, 0.0f, 1.0f});
    }

    SaveManager::dailydays.SetValue(SaveManager::dailydays.Value() + 1);
    SaveManager::dailyadbonus.SetValue(SaveManager::dailyadbonus.Value() + EconomyLoader::AdsIncrement);
    // Asked for again because `dailyadbonus` has just grown by AdsIncrement; the two readings are
    // the ends of the count-up.
    const int newBonus = VideoBonus::GetVideoBonusStarAmount();

    if (box != nullptr) {
        engine::Tweens::MoveLocalY(box, BonusBoxY, BonusBoxSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (starCount != nullptr) {
        // The getter returns the fixed old bonus, because the save already holds the raised value.
        // With 100 before and 150 after, the text runs from 100 to 150 over two seconds.
        engine::Tweens::To<engine::TextMesh, int>(
            starCount, [oldBonus] { return oldBonus; },
            [starCount](const int& tally) { UpdateTally(starCount, tally); }, newBonus, BonusCountSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .SetDelay(BonusCountDelay);
    }
    if (figure != nullptr) {
        engine::Tweens::MoveLocalY(figure, FigureY, FigureMoveSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(FigureDelay);
        engine::Tweens::Scale(figure, 1.0f, FigureScaleSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(FigureDelay);
    }
}

void GiftPopupManager::Stars()
{
    SoundManager::PlaySound("poop");
    if (engine::ParticleSystem* burst = StarParticle.Get()) {
        burst->Play();
        burst->Emit(StarBurstCount);
    }
}

void GiftPopupManager::UpdateTally(engine::TextMesh* txt, int tally)
{
    if (txt != nullptr) {
        txt->SetText(std::to_string(tally));
    }
}

void GiftPopupManager::HideObject(engine::GameObject* object)
{
    if (object != nullptr) {
        object->SetActive(false);
    }
}

void GiftPopupManager::KillObject(engine::GameObject* object)
{
    if (object != nullptr) {
        engine::Engine::Current().Destroy(object);
    }
}

void GiftPopupManager::OnItemClicked(engine::TappableItem& clickedItem)
{
    // Compared by address, so clicks from other items that reach this handler are ignored.
    if (&clickedItem == collectButton.Get()) {
        SoundManager::PlaySound("yeehaw");
        Hide();
    }
}

void GiftPopupManager::OnHide()
{
    if (TitleUIManager* title = manager.Get(); title != nullptr && dailyMode) {
        BadgeCounters::UpdateStoreCounter(title->StoreCounter.Get(), false);
    }
    // The box waits a quarter of a second, which is the time the figure needs to drop, so it
    // starts back up as the figure's move ends.
    if (engine::Transform* box = adBox.Get()) {
        engine::Tweens::Kill(box);
        engine::Tweens::MoveLocalY(box, 0.0f, HideMoveSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(HideMoveDelay);
    }
    if (engine::Transform* figure = wobzel.Get()) {
        // The entrance may still be running, as its move lasts until 2.5 seconds after the start.
        // Without the kill it would go on pulling the figure up against the move down.
        engine::Tweens::Kill(figure);
        engine::GameObject* object = figure->gameObject();
        engine::Tweens::MoveLocalY(figure, FigureHiddenY, HideMoveSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([object] { HideObject(object); });
    }
}

void GiftPopupManager::OnKill()
{
    if (TitleUIManager* title = manager.Get()) {
        title->UpdateStarCount(-1);
    }
}

void GiftPopupManager::ShowTexts(const std::string& key)
{
    // Both texts share one key and differ by index: 0 is the title and 1 the line below it, so the
    // order of this array matters.
    engine::TextMesh* parts[] = {titleText.Get(), subText.Get()};
    for (int index = 0; index < 2; ++index) {
        if (parts[index] != nullptr) {
            parts[index]->SetText(Localizer::GetLocalizedString(key, index));
        }
    }
}
