/*
 * Awards achievements and shows their banners one at a time. EarnedAchievement does the lasting
 * work at once: it sets the saved flag, tells the platform, pays the stars and queues the id.
 * CallAchievement then takes one id from the queue, animates its banner and is called again by the
 * sequence's completion, until the queue is empty. The queue, the current banner and the running
 * sequence are the shared state, and an active sequence means a banner is already on its way.
 */
#include "meta/achievements/AchievementManager.h"

#include <map>
#include <variant>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "meta/achievements/AchievementFunctions.h"
#include "online/QuarvelFacebook.h"
#include "platform/GameService.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "run_ui/GameUIManager.h"
#include "store/StoreFunctions.h"

engine::Handle<AchievementManager> AchievementManager::instance;

namespace {

// Shows `text` in the banner's child text of that name, when the banner has one.
void SetBannerText(engine::GameObject& banner, const std::string& child, const std::string& text)
{
    engine::Transform* node = banner.transform()->Find(child);
    engine::TextMesh* mesh = node ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    if (mesh != nullptr) {
        mesh->SetText(text);
    }
}

} // namespace

void AchievementManager::Awake()
{
    instance = this;
    if (Localizer* localizer = Localizer::instance()) {
        localizer->SetUpLocalizedAchievementData();
    }
}

// Banners still waiting are dropped, but nothing earned is lost: flags and stars were settled when
// each id was queued.
void AchievementManager::OnDestroy()
{
    seq.Kill();
    AchievementQueue.clear();
}

// Builds the lookup once, so a missing flag is logged only once. Every built-in id starts with a
// null pointer, rows of the key table fill in the matches, and ids left null are removed. Callers
// therefore get either a usable flag or nullptr, which also covers unknown ids.
platform::CloudBool* AchievementManager::FlagOf(const std::string& id)
{
    // Achievement id -> its flag in the save manager's key table, where the field is named like the id.
    static const std::map<std::string, platform::CloudBool*, std::less<>> flags = [] {
        std::map<std::string, platform::CloudBool*, std::less<>> byId;
        for (const auto& table : {AchievementFunctions::BuildHill1(), AchievementFunctions::BuildHill2(),
                                  AchievementFunctions::BuildGlobal()}) {
            for (const auto& [achievementId, record] : table) {
                byId.emplace(achievementId, nullptr);
            }
        }
        for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
            auto it = byId.find(row.field);
            if (it != byId.end()) {
                // A row with the right name but another variable type leaves the pointer null, and
                // the id is reported below like one with no row.
                if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
                    it->second = *flag;
                }
            }
        }
        for (auto it = byId.begin(); it != byId.end();) {
            if (it->second == nullptr) {
                engine::Log::Error("Achievement " + it->first + " has no saved flag; it cannot be earned");
                // erase returns the next element, so the iterator is advanced only in the other
                // branch.
                it = byId.erase(it);
            } else {
                ++it;
            }
        }
        return byId;
    }();
    auto it = flags.find(id);
    return it == flags.end() ? nullptr : it->second;
}

// Gives a copy, so the first-drop amount is set without altering the table. When the id is
// unknown, data is left untouched.
bool AchievementManager::AwardedRecord(const std::string& id, AchievementData& data)
{
    const AchievementData* record = AchievementFunctions::Find(id);
    if (record == nullptr) {
        return false;
    }
    data = *record;
    if (id == StringConst::Achieve::first_drop) {
        HandleFirstDropStarCount(data);
    }
    return true;
}

// Can be called every time a goal is met, since only the call that turns the flag from false to
// true pays and queues.
void AchievementManager::EarnedAchievement(const std::string& id)
{
    platform::CloudBool* flag = FlagOf(id);
    if (flag != nullptr && CanAndWillUnlock(*flag)) {
        if (AchievementFunctions::IsPlatformBound(id)) {
            platform::GameService::Get().UnlockAchievement(platform::GameService::AchievementId(id));
        }
        AchievementQueue.push_back(id);
        EarnStars(id);
        // Worlds count from 0 and hills from 1, so world 0 is logged as hill "1".
        AnalyticsAdjust::LogEvent("achievement",
                                  AnalyticsAdjust::Parameters{
                                      {"name", id}, {"hill", std::to_string(SaveManager::currentWorld + 1)}});
    }
    // While a sequence is active the new id just waits, and the completion callback fetches it.
    // Starting a banner here would destroy the one on screen.
    if (!AchievementQueue.empty() && !seq.IsActive()) {
        CallAchievement();
    }
}

// Tests and sets in one step: true means the caller has just claimed the unlock and must now give
// the reward, as the next call returns false.
bool AchievementManager::CanAndWillUnlock(platform::CloudBool& cloudBoolToCheck)
{
    if (cloudBoolToCheck.Value()) {
        return false;
    }
    cloudBoolToCheck.SetValue(true);
    return true;
}

void AchievementManager::EarnStars(const std::string& type)
{
    AchievementData data;
    if (AwardedRecord(type, data)) {
        SaveManager::EarnNormalCurrency(data.Earnings);
    }
}

// At tier 0 the award equals the first entry of the bean's costs: if CostTier starts with 150, the
// drop earns 150. At a higher tier, or with an empty cost list, the fallback amount is used. The
// emptiness test protects front(), which is undefined on an empty vector.
void AchievementManager::HandleFirstDropStarCount(AchievementData& data)
{
    StoreData bean = StoreFunctions::GetStoreData("store_powerups", "bean");
    if (StoreFunctions::GetCurrentTier("bean") == 0 && !bean.CostTier.empty()) {
        data.Earnings = bean.CostTier.front();
    } else {
        data.Earnings = StoreFunctions::firstDropFallbackEarnings;
    }
}

// The previous banner is removed before the queue is checked, so the call after the last banner
// still clears it from the screen.
void AchievementManager::CallAchievement()
{
    engine::Engine& eng = engine::Engine::Current();
    if (engine::GameObject* shown = obj.Get()) {
        eng.Destroy(shown);
    }
    obj.Reset();
    if (AchievementQueue.empty()) {
        return;
    }
    const std::string id = AchievementQueue.front();
    AchievementQueue.pop_front();
    AchievementData data;
    AwardedRecord(id, data);
    // Logging happens when an id's turn comes, not when it is earned, and before the template
    // check, so this id is logged even if no banner can be made.
    LogAchievement(id);

    engine::GameObject* banner = eng.Instantiate(AchievementPrefab, gameObject());
    // The + 1 in the message counts the id already taken off the queue: with 2 still waiting it
    // reports 3.
    if (banner == nullptr) {
        // Without a banner template nothing can be shown; the earnings already counted.
        engine::Log::Error("Achievement banner template \"" + AchievementPrefab + "\" is missing; " +
                           std::to_string(AchievementQueue.size() + 1) + " banners dropped");
        AchievementQueue.clear();
        return;
    }
    obj = banner;
    banner->SetName("Achievement");
    // Drawn by whichever camera shows the service.
    banner->SetLayerRecursively(gameObject()->layer());
    engine::Transform* node = banner->transform();
    node->SetLocalPosition({BannerStartX, BannerStartY, 0.0f});
    // A hidden banner is shrunk to nothing instead of skipped, so the sequence still runs and
    // moves the queue along.
    if (GameUIManager::debugHideUI) {
        node->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    SetBannerText(*banner, "Title", data.Title);
    SetBannerText(*banner, "Body", data.Body);
    SetBannerText(*banner, "Earnings", std::to_string(data.Earnings));

    // Read once, so the drop and the rise use matching heights even if the sign-in state changes
    // in between.
    const bool signedIn = platform::GameService::Get().IsSignedIn();
    SoundManager::PlaySound(BannerSound);

    // The callback holds a handle, not a bare this, and does nothing if the manager no longer
    // exists when the sequence completes.
    engine::Handle<AchievementManager> self(this);
    seq = engine::Sequence::Create();
    seq.Append(engine::Tweens::MoveLocalY(node, signedIn ? BannerDropSignedInY : BannerDropY, animTime)
                   .SetEase(engine::Ease::OutCubic))
        .AppendInterval(viewTime)
        .Append(engine::Tweens::MoveLocalY(node, signedIn ? BannerRiseSignedInY : BannerRiseY, animTime)
                    .SetEase(engine::Ease::InCubic))
        .SetLink(*this)
        .OnComplete([self] {
            if (AchievementManager* manager = self.Get()) {
                manager->CallAchievement();
            }
        });
}

void AchievementManager::LogAchievement(const std::string& type)
{
    AnalyticsEvents::LogEventFacebook("Achievement Unlocked", AnalyticsEvents::Parameters{{"Type", type}});
    if (QuarvelFacebook* social = QuarvelFacebook::instance()) {
        social->LogAchievement(type);
    }
    EconomyLoader::TrackEvent("achievementUnlocked");
}

// Copies unlocks one way, from the saved flags to the platform. It changes no flag, pays no stars
// and shows no banner, and it asks the service first so that an achievement already unlocked there
// is not sent again.
void AchievementManager::SyncUnlockedAchievementsWithSystem()
{
    platform::GameService& service = platform::GameService::Get();
    for (const std::string& id : AchievementFunctions::PlatformBoundIds()) {
        platform::CloudBool* flag = FlagOf(id);
        if (flag == nullptr || !flag->Value()) {
            continue;
        }
        const std::string platformId = platform::GameService::AchievementId(id);
        if (!service.IsAchievementUnlocked(platformId)) {
            service.UnlockAchievement(platformId);
        }
    }
}
