/*
 * Puts saved values back to their starting state, in groups that can be reset alone or together
 * through DEBUG_ResetAbsolutelyEverything. The achievement reset and the full reset walk
 * CloudKeys(), a table whose rows hold a field name and a typed variable pointer. The other groups
 * name their variables by hand, so a new one there must be added to its list. The full reset wipes
 * the preference store before it runs the groups, which lets the zeros written for the tutorials
 * outlast the wipe.
 */
#include "core/SaveManager.h"

#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "platform/Preferences.h"

namespace {

// Resets any kind of cloud variable of the key table.
struct ResetRow {
    // std::visit needs a match for each pointer type a row can hold, so a new kind of variable in
    // the table needs its own overload here.
    void operator()(platform::CloudBool* variable) const { SaveManager::ResetCloudVar(*variable); }
    void operator()(platform::CloudInt* variable) const { SaveManager::ResetCloudVar(*variable); }
    void operator()(platform::CloudText* variable) const { SaveManager::ResetCloudVar(*variable); }
    void operator()(platform::CloudCurrency* variable) const
    {
        // The explicit 0 comes after Reset, so 0 is the last value written whatever Reset leaves.
        variable->Reset();
        variable->SetValue(0);
    }
};

} // namespace

void SaveManager::ResetAchievements()
{
    for (const CloudKey& row : CloudKeys()) {
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            // A row must pass both tests: a CloudInt is skipped by the type test even if its key
            // begins with this prefix.
            if ((*flag)->Key().starts_with("achievement_")) {
                ResetCloudVar(**flag);
            }
        }
    }
    engine::Log::Info("Achievement save flags have been reset");
}

void SaveManager::ResetCustomFarts()
{
    for (platform::CloudBool* flag :
         {&fart_flames_purchased, &fart_bubbles_purchased, &fart_greengas_purchased, &fart_rainbow_purchased,
          &fart_emoji_purchased, &fart_goop_purchased, &fart_stream_purchased, &fart_rocket_purchased,
          &fart_trash_purchased}) {
        ResetCloudVar(*flag);
    }
    ResetCloudVar(fart);
    engine::Log::Info("Custom farts have been reset");
}

void SaveManager::ResetTutorialFlags()
{
    using Prefs = StringConst::Prefs;
    ResetCloudVar(tutorial_flags);
    platform::Preferences& prefs = platform::Preferences::Get();
    // Written without an explicit save, like the other tutorial resets.
    for (const char* key :
         {Prefs::Tutorial1, Prefs::Tutorial2, Prefs::Tutorial3, Prefs::Tutorial4, Prefs::Tutorial5,
          Prefs::Tutorial6, Prefs::Tutorial7, Prefs::Tutorial8, Prefs::Tutorial9, Prefs::Tutorial10,
          Prefs::Tutorial11, Prefs::Tutorial12, Prefs::Tutorial13, Prefs::Tutorial14, Prefs::Tutorial15,
          "tutorial-deathwheel-respin"}) {
        prefs.SetInt(key, 0);
    }
    engine::Log::Info("Tutorial flags have been reset");
}

void SaveManager::ResetHill2Purchases()
{
    for (platform::CloudBool* flag :
         {&wheel4purchased, &wheel5purchased, &wheel6purchased, &wheel7purchased, &rocket4purchased,
          &rocket6purchased, &rocket7purchased, &ramp6purchased, &ramp7purchased, &ramp8purchased,
          &ramp9purchased, &rampbomb6purchased, &rampbomb5purchased, &rampbomb4purchased}) {
        ResetCloudVar(*flag);
    }
    engine::Log::Info("Hill 2 upgrades have been reset");
}

void SaveManager::ResetPersonalScores()
{
    ResetCloudVar(submitleaderboard);
    ResetCloudVar(highscore);
    ResetCloudVar(submitleaderboard_w2);
    ResetCloudVar(highscore_w2);
    engine::Log::Info("Personal high scores have been reset");
}

void SaveManager::DEBUG_ResetAbsolutelyEverything(bool areYouSure, bool areYouVerySure)
{
    // One confirmation is not enough: (true, false) logs the warning and leaves before the wipe.
    if (!areYouSure || !areYouVerySure) {
        engine::Log::Warning("NOTE: Global reset function was called somewhere without full confirmation. No "
                             "variables have been reset. Make sure the call was intentional.");
        return;
    }
    platform::Preferences& prefs = platform::Preferences::Get();
    prefs.DeleteAll();
    prefs.Save();
    ResetAchievements();
    ResetCustomFarts();
    ResetPersonalScores();
    // Everything else but the gift dates, which keep the daily and hat gifts from being taken twice.
    for (const CloudKey& row : CloudKeys()) {
        // The match is on the row's field name, not on the cloud key that ResetAchievements looks
        // at.
        if (row.field != "giftdate" && row.field != "hatdate") {
            std::visit(ResetRow{}, row.variable);
        }
    }
    ResetTutorialFlags();
    ResetHill2Purchases();
    engine::Log::Warning(
        "NOTE: All local and cloud variables have been reset. Make sure this was intentional.");
}
