#pragma once

#include <functional>
#include <string>

// Whether the player owns a store item, for the folders below the store (the character's hill-2
// achievement, the store badge's count). The store's own rule (StoreFunctions::GetPurchased) lives
// above them; the app installs it here and tests replace it. Static only; main thread.
class ItemOwnership {
public:
    // What the ownership test calls; tests replace it. Unset members fall back as described.
    struct Services {
        // Whether the player owns a store item: the store's ownership rule unless a test replaces it.
        std::function<bool(const std::string& itemId)> getPurchased = [](const std::string& itemId) {
            return storeOwnership && storeOwnership(itemId);
        };
    };
    static Services services;
    // The store's ownership rule, installed by the app's registration.
    static inline std::function<bool(const std::string& itemId)> storeOwnership;

    // Whether the player owns the item; false without a rule.
    static bool GetPurchased(const std::string& itemId);

    // Drops what a test set (the rule the app installed stays). For the test harness.
    static void ResetState();
};
