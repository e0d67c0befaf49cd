#include "core/ManagerUtilities.h"

#include "core/StringConst.h"

#include <charconv>
#include <chrono>

#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/Device.h"
#include "platform/Md5.h"
#include "platform/Preferences.h"
#include "platform/cloud_save/CloudSave.h"

ManagerUtilities::Services ManagerUtilities::services;

namespace {

constexpr float PulseScale = 1.1f;
constexpr float PulseSeconds = 0.5f;
// Tween ids of the badge pulses: this base plus the badge's instance id, so that a new pulse can stop
// the one running on the same badge.
constexpr std::int64_t BadgePulseIdBase = 0x7A0000000000;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

// Random choice ---------------------------------------------------------------------------------------

std::size_t ManagerUtilities::WeightedIndex(const std::vector<float>& weights, float r)
{
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r <= weights[i]) {
            return i;
        }
        r -= weights[i];
    }
    return weights.empty() ? 0 : weights.size() - 1;
}

int ManagerUtilities::GetRandomChanceIndex(const std::vector<float>& chances, engine::RandomSource& source)
{
    if (chances.size() < 2) {
        return 0;
    }
    return ChanceIndex(chances, source.Value());
}

int ManagerUtilities::ChanceIndex(const std::vector<float>& chances, float r)
{
    for (std::size_t i = 0; i < chances.size(); ++i) {
        r -= chances[i];
        if (r <= 0.0f) {
            return static_cast<int>(i);
        }
    }
    return chances.empty() ? 0 : static_cast<int>(chances.size()) - 1;
}

// Device and screen -----------------------------------------------------------------------------------

void ManagerUtilities::ShowAlertBox(const std::string& title, const std::string& message,
                                    const std::string& okButton)
{
    if (services.showAlertOneButton) {
        services.showAlertOneButton(title, message, okButton);
        return;
    }
    if (nativeAlertOneButton) {
        nativeAlertOneButton(title, message, okButton);
    }
}

void ManagerUtilities::DoVibrate()
{
    if (!SaveManager::muteVibrate) {
        platform::Device::Get().Vibrate();
    }
}

void ManagerUtilities::SetRectX(engine::RectTransform* rt, float x)
{
    if (rt != nullptr) {
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
    }
}

void ManagerUtilities::SetRectY(engine::RectTransform* rt, float y)
{
    if (rt != nullptr) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
    }
}

void ManagerUtilities::SetRectWidth(engine::RectTransform* rt, float w)
{
    if (rt != nullptr) {
        rt->SetSizeDelta({w, rt->sizeDelta().y});
    }
}

void ManagerUtilities::SetRectHeight(engine::RectTransform* rt, float h)
{
    if (rt != nullptr) {
        rt->SetSizeDelta({rt->sizeDelta().x, h});
    }
}

void ManagerUtilities::StartBadgePulse(engine::GameObject& badge)
{
    engine::Transform* transform = badge.transform();
    std::int64_t id = BadgePulseIdBase + badge.GetInstanceID();
    engine::Tweens::KillById(id);
    transform->SetLocalScale(engine::Vec3::One());
    engine::Tweens::Scale(transform, engine::Vec3::One() * PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(id);
}

void ManagerUtilities::ShowBadgeCount(engine::GameObject& badge, int count)
{
    engine::Transform* text = badge.transform()->Find("Text");
    if (text == nullptr) {
        engine::Log::Warning("Badge " + badge.name() + " has no child \"Text\"");
        return;
    }
    text->gameObject()->SetActive(true);
    if (auto* mesh = text->gameObject()->GetComponent<engine::TextMesh>()) {
        mesh->SetText(std::to_string(count));
    }
}

void ManagerUtilities::UpdateTheatreCounter(engine::GameObject* counter)
{
    if (counter == nullptr) {
        return;
    }
    int count =
        SaveManager::postersunlocked.Value() - platform::Preferences::Get().GetInt("postersviewed", 0);
    if (count <= 0) {
        counter->SetActive(false);
        return;
    }
    counter->SetActive(true);
    StartBadgePulse(*counter);
    ShowBadgeCount(*counter, count);
}

// Rewards and saved state -------------------------------------------------------------------------------

int ManagerUtilities::GetVideoBonusStarAmount()
{
    if (!EconomyLoader::AdsUseProgressCalc) {
        return EconomyLoader::AdsEarned + SaveManager::dailyadbonus.Value();
    }
    double bonus = static_cast<double>(EconomyLoader::AdsMultiplier) * SaveManager::lastStarAverage;
    return EconomyLoader::AdsEarned + engine::RoundToIntHalfEven(bonus);
}

void ManagerUtilities::GiveVideoBonus(const std::string& trigger)
{
    int amount = GetVideoBonusStarAmount();
    SaveManager::EarnNormalCurrency(amount);
    platform::CloudSave::Get().Save();
    AnalyticsEvents::LogEventFacebook("Rewarded for Rewarded Ad");
    EconomyLoader::TrackEvent("rewardAdPayout");
    AnalyticsEvents::LogCurrencyExchangeDDNA(amount, 0, true, trigger);
}

bool ManagerUtilities::GetAvailableVehicleTruck()
{
    return SaveManager::truckpurchased.Value() && SaveManager::truckequipped.Value();
}

bool ManagerUtilities::GetAvailableVehicleRocketShip()
{
    return SaveManager::rocketshippurchased.Value() && SaveManager::rocketshipequipped.Value();
}

bool ManagerUtilities::HasClearedTutorial(const std::string& type)
{
    if (platform::Preferences::Get().GetInt(type, 0) != 0) {
        return true;
    }
    auto bit = static_cast<unsigned>(TutorialTypeToInt(type) % 32);
    auto flags = static_cast<unsigned>(SaveManager::tutorial_flags.Value());
    return (flags & (1u << bit)) != 0;
}

int ManagerUtilities::TutorialTypeToInt(const std::optional<std::string>& type)
{
    if (!type) {
        engine::Log::Warning(" has no valid number");
        return 0;
    }
    std::string digits = NumericOnly(*type);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return value;
}

// Text and diagnostics ------------------------------------------------------------------------------

std::string ManagerUtilities::NumericOnly(std::string_view input)
{
    std::string digits;
    for (char c : input) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

bool ManagerUtilities::IsURL(std::string_view input)
{
    return StartsWith(input, "http://") || StartsWith(input, "https://");
}

bool ManagerUtilities::IsScene(std::string_view input)
{
    return StartsWith(input, "scene://");
}

bool ManagerUtilities::IsVideo(std::string_view input)
{
    return StartsWith(input, "video://");
}

std::string ManagerUtilities::GetBucketString(float value, const std::vector<float>& values,
                                              const std::vector<std::string>& bucketValues)
{
    if (bucketValues.empty()) {
        return {};
    }
    for (std::size_t i = 0; i < values.size() && i < bucketValues.size(); ++i) {
        if (value < values[i]) {
            return bucketValues[i];
        }
    }
    return bucketValues.back();
}

std::string ManagerUtilities::Md5Sum(std::string_view strToEncrypt)
{
    return platform::Md5Hex(strToEncrypt);
}

bool ManagerUtilities::ConditionOrDebugKey(bool condition, std::string_view /*key*/)
{
    return condition;
}

void ManagerUtilities::TimeExecution(const VoidFunction& function, const std::string& functionName)
{
    if (!function) {
        return;
    }
    auto start = std::chrono::steady_clock::now();
    function();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info(functionName + " took " + std::to_string(seconds) + " seconds");
}

void ManagerUtilities::PrintDebugFlagError(const std::string& errorString)
{
    engine::Log::Error("IF PRINTED, A DEBUG SETTING IS ON: " + errorString + "DISABLE BEFORE RELEASE!");
}

void ManagerUtilities::ResetState()
{
    services = {};
}
