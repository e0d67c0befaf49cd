/*
 * Turns the key table into the cloud variables, a list of rows over them and a lookup of hat flags
 * by name. The same table is expanded once to define the variables and once to list them, so both
 * stay in the same order and a new row reaches both. SetupCloudVars walks the list to create the
 * variables, and the hat lookup is built from it on first use. AwardNotificationHat uses that
 * lookup to grant a hat held by the online link.
 */
#include "core/SaveManager.h"

#include "core/OnlineLink.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"

#include <map>

// There is one definition macro per kind. The persistence column is a bare enumerator name,
// completed here with its enum, and the default is passed twice.
#define TZ_SAVE_MANAGER_DEFINE_Bool(field, key, def, persistence)                                            \
    platform::CloudBool SaveManager::field{key, platform::CloudSavePersistence::persistence, def, def};
#define TZ_SAVE_MANAGER_DEFINE_Int(field, key, def, persistence)                                             \
    platform::CloudInt SaveManager::field{key, platform::CloudSavePersistence::persistence, def, def};
#define TZ_SAVE_MANAGER_DEFINE_Text(field, key, def, persistence)                                            \
    platform::CloudText SaveManager::field{key, platform::CloudSavePersistence::persistence, def, def};
// A currency takes other constructor arguments, so the persistence column of its row is not used.
#define TZ_SAVE_MANAGER_DEFINE_Currency(field, key, def, persistence)                                        \
    platform::CloudCurrency SaveManager::field{key, def, false};
// Pastes the kind onto the macro name: a row of kind Int expands through
// TZ_SAVE_MANAGER_DEFINE_Int. A new kind needs its own macro above.
#define TZ_SAVE_MANAGER_DEFINE(kind, field, key, def, persistence)                                           \
    TZ_SAVE_MANAGER_DEFINE_##kind(field, key, def, persistence)

TZ_SAVE_MANAGER_CLOUD_KEYS(TZ_SAVE_MANAGER_DEFINE)

const std::vector<SaveManager::CloudKey>& SaveManager::CloudKeys()
{
#define TZ_SAVE_MANAGER_ROW(kind, field, key, def, persistence) CloudKey{#field, &SaveManager::field},
    // Built once, on the first call. The rows hold addresses of static variables, so they do not
    // go stale when values change.
    static const std::vector<CloudKey> keys = {TZ_SAVE_MANAGER_CLOUD_KEYS(TZ_SAVE_MANAGER_ROW)};
#undef TZ_SAVE_MANAGER_ROW
    return keys;
}

void SaveManager::SetupCloudVars()
{
    for (const CloudKey& row : CloudKeys()) {
        // The generic lambda is compiled for each type in the variant, so each of them must have a
        // Create method.
        std::visit([](auto* variable) { variable->Create(); }, row.variable);
    }
}

// The default is set after the reset, so the variable ends on it whatever value the reset leaves.
// The two overloads below keep the same order.
void SaveManager::ResetCloudVar(platform::CloudBool& variable)
{
    variable.Reset();
    variable.SetValue(variable.DefaultValue());
}

void SaveManager::ResetCloudVar(platform::CloudInt& variable)
{
    variable.Reset();
    variable.SetValue(variable.DefaultValue());
}

void SaveManager::ResetCloudVar(platform::CloudText& variable)
{
    variable.Reset();
    variable.SetValue(variable.DefaultValue());
}

namespace {

// The hat flag of that hat name (exact, case-sensitive); nullptr, without a word, for any other name.
platform::CloudBool* FindHatCloudBool(const std::string& type)
{
    // Hat name -> flag, from the "hat_" rows of the key table.
    static const std::map<std::string, platform::CloudBool*, std::less<>> hats = [] {
        std::map<std::string, platform::CloudBool*, std::less<>> byName;
        constexpr std::string_view prefix = "hat_";
        for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
            // Rows of other kinds give a null pointer here and are skipped, even if their key has
            // the prefix.
            if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
                const std::string& key = (*flag)->Key();
                if (key.starts_with(prefix)) {
                    // The map key is the rest after the prefix: "hat_abc" is found as "abc". If
                    // two rows shared a key, the first would stay.
                    byName.emplace(key.substr(prefix.size()), *flag);
                }
            }
        }
        return byName;
    }();
    auto it = hats.find(type);
    return it == hats.end() ? nullptr : it->second;
}

} // namespace

platform::CloudBool* SaveManager::GetHatCloudBool(const std::string& type)
{
    platform::CloudBool* flag = FindHatCloudBool(type);
    if (!flag) {
        engine::Log::Error("hat type of \"" + engine::LogQuote(type) + "\" was not found");
    }
    return flag;
}

// The held name is copied, looked up as sent, then in lower case, and cleared at the end.
std::string SaveManager::AwardNotificationHat()
{
    OnlineLink::EnsureBridge();
    std::string name = OnlineLink::NotificationHat();
    if (name.empty()) {
        return "";
    }
    // Push messages may carry the name in other letter cases: the name as sent is only tried, and the
    // lower-case form is the one whose absence is an error.
    platform::CloudBool* flag = FindHatCloudBool(name);
    if (!flag) {
        for (char& c : name) {
            // Only the letters A to Z change; other bytes, such as those of UTF-8 characters, stay
            // as they are. The returned name is then the lower-case one.
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        flag = GetHatCloudBool(name);
    }
    if (flag) {
        flag->SetValue(true);
    }
    // Cleared even when no hat matched, so an unknown name is not tried and logged again at each
    // call.
    OnlineLink::ClearNotificationHat();
    return name;
}
