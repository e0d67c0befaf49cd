/*
 * Marks achievements as earned in the save values, using a per-object set of handled ids to keep
 * repeated reports cheap.
 */
#include "meta/AchievementManager.h"

#include <variant>

#include "core/SaveManager.h"
#include "engine/base/Log.h"

engine::Handle<AchievementManager> AchievementManager::instance;

namespace {

// The saved flag of an achievement, found by its key; nullptr for an id without one.
platform::CloudBool* AchievementFlag(const std::string& id)
{
    for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            if ((*flag)->Key() == id) {
                return *flag;
            }
        }
    }
    return nullptr;
}

} // namespace

void AchievementManager::Awake()
{
    instance = this;
}

void AchievementManager::OnDestroy()
{
    // Only the current holder clears the handle, so destroying an older manager does not
    // unregister one that woke after it.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void AchievementManager::EarnedAchievement(const std::string& id)
{
    // The id is recorded before the lookup, so an unknown id warns once and the search through the
    // save keys is not repeated.
    if (!handled.insert(id).second) {
        return;
    }
    platform::CloudBool* flag = AchievementFlag(id);
    if (flag == nullptr) {
        engine::Log::Warning("No achievement named " + id);
        return;
    }
    if (flag->Value()) {
        return;
    }
    flag->SetValue(true);
    engine::Log::Info("Achievement earned: " + id);
}
