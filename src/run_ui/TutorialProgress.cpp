/*
 * Answers whether a tutorial counts as seen by asking the device preference first and the saved
 * flag word second, with the bit number taken from the digits in the key.
 */
#include "run_ui/TutorialProgress.h"

#include <charconv>

#include "core/ManagerUtilities.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "platform/Preferences.h"

bool TutorialProgress::HasClearedTutorial(const std::string& type)
{
    if (platform::Preferences::Get().GetInt(type, 0) != 0) {
        return true;
    }
    // Numbers that are 32 apart share a bit: "tutorial33" and "tutorial1" both test bit 1, and a
    // key without digits tests bit 0.
    auto bit = static_cast<unsigned>(TutorialTypeToInt(type) % 32);
    auto flags = static_cast<unsigned>(SaveManager::tutorial_flags.Value());
    return (flags & (1u << bit)) != 0;
}

int TutorialProgress::TutorialTypeToInt(const std::optional<std::string>& type)
{
    if (!type) {
        engine::Log::Warning(" has no valid number");
        return 0;
    }
    std::string digits = ManagerUtilities::NumericOnly(*type);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return value;
}
