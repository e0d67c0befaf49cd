/*
 * Loads the hat manifest on first use, drops entries that cannot be used, and answers which hats
 * exist and which are owned. GetHatJSON does the checking and keeps the result; the list and count
 * functions build on it, so they read names without testing them again.
 */
#include "store/StoreFunctions.h"

#include <algorithm>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"

// The hat manifest: the hats the store sells, in the order it shows them.

namespace {

constexpr const char* HatManifest = "Hats/manifest";

// A hat name is a plain word: it becomes a saved key and part of a resource path.
bool IsPlainName(const std::string& name)
{
    // "top-hat_2" passes, while a slash, dot or space fails, so a name cannot add folders to a
    // path.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Whether the save manager keeps a flag "hat_" + name.
bool HasHatFlag(const std::string& name)
{
    const std::string key = "hat_" + name;
    // Only rows holding a CloudBool are compared: "crown" needs one whose key is "hat_crown".
    for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            if ((*flag)->Key() == key) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

const nlohmann::ordered_json& StoreFunctions::GetHatJSON()
{
    // A failed load is kept too, as an empty list, so later calls neither load nor warn again.
    if (hatJSON) {
        return *hatJSON;
    }
    std::optional<nlohmann::ordered_json> manifest = engine::Resources::LoadJson(HatManifest);
    if (!manifest || !manifest->is_object()) {
        engine::Log::Warning(std::string("hat manifest \"") + HatManifest +
                             "\" is missing or unreadable; no hats");
        manifest = nlohmann::ordered_json::object();
    }
    nlohmann::ordered_json hats = nlohmann::ordered_json::array();
    const auto data = manifest->find("Data");
    if (data != manifest->end() && data->is_array()) {
        for (const nlohmann::ordered_json& entry : *data) {
            const auto name = entry.is_object() ? entry.find("name") : entry.end();
            // The tests run left to right, so the name is read only from an object that has one;
            // other entries give an empty text and are left out below.
            const std::string text =
                entry.is_object() && name != entry.end() && name->is_string() ? name->get<std::string>() : "";
            // A hat that cannot be saved as owned would be sold again and again.
            if (!IsPlainName(text) || !HasHatFlag(text)) {
                engine::Log::Warning("hat manifest entry " + entry.dump() + " names no known hat; left out");
                continue;
            }
            hats.push_back(entry);
        }
    }
    (*manifest)["Data"] = std::move(hats);
    hatJSON = std::move(manifest);
    return *hatJSON;
}

std::vector<std::string> StoreFunctions::GetHats()
{
    std::vector<std::string> names;
    // GetHatJSON always sets "Data" to an array, which this lookup relies on: on a const object it
    // cannot add a missing key.
    for (const nlohmann::ordered_json& entry : GetHatJSON()["Data"]) {
        names.push_back(entry["name"].get<std::string>());
    }
    return names;
}

std::vector<std::string> StoreFunctions::GetOwnedHats(bool isOwned)
{
    std::vector<std::string> hats;
    for (const std::string& hat : GetHats()) {
        if (GetHatPurchased(hat) == isOwned) {
            hats.push_back(hat);
        }
    }
    return hats;
}

int StoreFunctions::CountOwnedHats(bool isOwned)
{
    return static_cast<int>(GetOwnedHats(isOwned).size());
}

bool StoreFunctions::GetAllHatsPurchased()
{
    // An empty manifest also gives true, so GetFreeHat then hands out nothing.
    return CountOwnedHats(false) == 0;
}
