/*
 * Supplies the game's texts from the string table behind QuarvelLocalization, with a built-in
 * English text or a visible marker where the table has none, and formats distances and numbers.
 * The shared texts are static fields, each tied to its key and default by a row in SingleTexts or
 * ListTexts. Those two tables drive the defaults, the loading, the reset and the key listing, so a
 * new shared text needs a row there as well as its field. Defaults are in place from static
 * initialisation, and LoadVariablesFromQuarvelLocalization later overwrites them where the table
 * has a text.
 */
#include "presentation/Localizer.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "presentation/QuarvelLocalization.h"

namespace {

// Default for both cloud messages. Marks such as #PROVIDER and #AMOUNT pass through this code as
// they stand; nothing here fills them in.
const char* const CloudDelayDefault = "Communicating with #PROVIDER seems to be taking a while. Check your "
                                      "connection or try logging out of, and back into, #PROVIDER.";

// The string-table key of every single shared text, with its field and default.
struct SharedText {
    // Points at the static field itself, so writing through a row, even a const one, changes the
    // shared text.
    std::string* field;
    const char* key;
    const char* defaultText;
};
struct SharedList {
    std::vector<std::string>* field;
    const char* key;
    std::vector<std::string> defaults;
};

std::vector<SharedText> SingleTexts()
{
    return {
        {&Localizer::leaderboard_noscore, "leaderboard_noscore", "EARN YOUR PLACE!"},
        {&Localizer::poster_unlockat, "poster_unlockat", "UNLOCK AT "},
        {&Localizer::poster_comingup, "poster_comingup", "COMING UP!"},
        {&Localizer::cloud_init_delay, "cloud_init_delay", CloudDelayDefault},
        {&Localizer::cloud_load_delay, "cloud_load_delay", CloudDelayDefault},
        {&Localizer::notification_reward, "notification_reward",
         "Thanks for playing! Here's a bonus of #AMOUNT stars!"},
        {&Localizer::notification_reward_hat, "notification_reward_hat", "Here's a bonus hat!"},
        {&Localizer::units_imperial, "units_imperial", "ft"},
    };
}

// Field and key can differ: firstgift is read from "firsttime_gift". The number of defaults also
// sets how many elements are asked of the string table.
std::vector<SharedList> ListTexts()
{
    return {
        {&Localizer::fb_sharecontent,
         "fb_sharecontent",
         {"Tumblezot", "Fartastic fun for everyone!",
          "I just dropped a Wobzel, and you can too! #tumblezot #idiotic #wobzelmode"}},
        {&Localizer::dailygift_first,
         "dailygift_first",
         {"Thanks for playin!", "Here's a free gift just for you! Come back each day to score more loot!"}},
        {&Localizer::dailygift_first_stars,
         "dailygift_first_stars",
         {"Thanks for playing!", "Here's a bunch of free stars! Come back each day to score more loot!"}},
        {&Localizer::dailygift_popup,
         "dailygift_popup",
         {"You came back!",
          "Thanks for playing, here's a free gift just for you! Come back each day to score more loot!"}},
        {&Localizer::firstgift,
         "firsttime_gift",
         {"Thanks for playing!", "Here's a free gift just for you!"}},
        {&Localizer::firstgift_stars,
         "firsttime_gift_stars",
         {"Thanks for playing!", "Here's a bunch of free stars!"}},
    };
}

} // namespace

// These definitions have to stay above defaultsReady: statics in one source file are initialised
// from top to bottom, and the defaults may only be assigned to strings and vectors that are
// already constructed.
std::vector<std::string> Localizer::fb_sharecontent;
std::vector<std::string> Localizer::dailygift_first;
std::vector<std::string> Localizer::dailygift_first_stars;
std::vector<std::string> Localizer::dailygift_popup;
std::vector<std::string> Localizer::firstgift;
std::vector<std::string> Localizer::firstgift_stars;
std::string Localizer::leaderboard_noscore;
std::string Localizer::poster_unlockat;
std::string Localizer::poster_comingup;
std::string Localizer::cloud_init_delay;
std::string Localizer::cloud_load_delay;
std::string Localizer::notification_reward;
std::string Localizer::notification_reward_hat;
std::string Localizer::units_imperial;

namespace {
// Fills the defaults before anything reads them.
const bool defaultsReady = [] {
    for (const SharedText& t : SingleTexts()) {
        *t.field = t.defaultText;
    }
    for (const SharedList& l : ListTexts()) {
        *l.field = l.defaults;
    }
    return true;
}();
} // namespace

std::unique_ptr<Localizer>& Localizer::Slot()
{
    // Empty until Initialize runs, so instance() can return nullptr before that.
    static std::unique_ptr<Localizer> one;
    return one;
}

Localizer* Localizer::instance()
{
    return Slot().get();
}

void Localizer::Initialize()
{
    // A repeated call keeps the existing instance together with its "already localised" flags.
    if (!Slot()) {
        Slot() = std::make_unique<Localizer>();
    }
}

void Localizer::RestoreDefaults()
{
    for (const SharedText& t : SingleTexts()) {
        *t.field = t.defaultText;
    }
    for (const SharedList& l : ListTexts()) {
        *l.field = l.defaults;
    }
}

void Localizer::ResetForTests()
{
    // Dropping the instance clears its flags, but the shared texts are static and outlive it, so
    // they are restored separately. Afterwards instance() is nullptr until Initialize is called
    // again.
    Slot().reset();
    RestoreDefaults();
}

std::string Localizer::GetLocalizedString(const std::string& key, int index)
{
    std::string text = QuarvelLocalization::GetLocalizedString(key, index);
    // An empty table text counts as missing: key "menu_play" would show as "[NOT FOUND]
    // menu_play".
    return text.empty() ? "[NOT FOUND] " + key : text;
}

std::vector<std::pair<std::string, std::size_t>> Localizer::SharedTextKeys()
{
    std::vector<std::pair<std::string, std::size_t>> keys;
    for (const SharedText& t : SingleTexts()) {
        keys.emplace_back(t.key, 0);
    }
    for (const SharedList& l : ListTexts()) {
        // The count comes from the defaults, not from the loaded values: "fb_sharecontent" is
        // listed with 3.
        keys.emplace_back(l.key, l.defaults.size());
    }
    return keys;
}

void Localizer::LoadVariablesFromQuarvelLocalization()
{
    (void)defaultsReady;
    // The fallback passed here is the field's present value, so on a second load a text missing
    // from the table keeps what the first load put there.
    for (const SharedText& t : SingleTexts()) {
        *t.field = GetStringValue(*t.field, t.key);
    }
    for (const SharedList& l : ListTexts()) {
        GetStringValues(*l.field, l.key);
    }
}

std::string Localizer::GetStringValue(const std::string& defStr, const std::string& key, int index) const
{
    std::string text = QuarvelLocalization::GetLocalizedString(key, index);
    return text.empty() ? defStr : text;
}

void Localizer::GetStringValues(std::vector<std::string>& values, const std::string& key) const
{
    // The length never changes: table elements past the end are not read, and an empty one leaves
    // its value alone. With two values and a table holding only the second, the first keeps its
    // old text.
    for (size_t i = 0; i < values.size(); ++i) {
        std::string text = QuarvelLocalization::GetLocalizedString(key, static_cast<int>(i));
        if (!text.empty()) {
            values[i] = text;
        }
    }
}

std::string Localizer::GetCurrentUnits() const
{
    return units_imperial;
}

std::string Localizer::GetUnitDisplay(int feet, bool addUnitString) const
{
    std::string digits = std::to_string(ConvertUnits(feet));
    // The suffix is joined without a space: 120 with "ft" gives "120ft", so any gap has to be part
    // of the unit text.
    return addUnitString ? digits + GetCurrentUnits() : digits;
}

std::string Localizer::GetUnitDisplay(const std::string& ftString, bool addUnitString) const
{
    auto value = engine::ParseInteger(ftString);
    // The range is tested before the cast to int, which could otherwise change the number:
    // "3000000000" is above 2147483647 and gives "".
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        engine::Log::Warning("attempted parse of foot length was unexpected value");
        return "";
    }
    return GetUnitDisplay(static_cast<int>(*value), addUnitString);
}

std::string Localizer::GetCommaInt(long long number) const
{
    // The separator is looked up on every call, so a language change shows in the next number
    // formatted.
    return engine::FormatGrouped(number,
                                 engine::GroupSeparatorForLanguage(QuarvelLocalization::GetLanguage(true)));
}
