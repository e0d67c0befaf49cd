#pragma once

#include <string_view>

#include "platform/cloud_save/CloudSaveVariable.h"

// The saved variables behind the store's items, found through the save manager's key table.

// The saved ownership flag of a plain item; null for ids that have none (tiered ids, hats, unknown ids).
platform::CloudBool* StoreOwnershipFlag(std::string_view type);
// The saved level of a tiered upgrade (kept under the item id); null for other ids.
platform::CloudInt* StoreUpgradeLevel(std::string_view type);
