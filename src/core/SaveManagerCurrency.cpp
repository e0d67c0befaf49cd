/*
 * Changes the star balance, which lives in one cloud variable, and logs each change. Earning and
 * spending both keep the result from falling below zero, and stars from a push message go through
 * the normal earning path.
 */
#include "core/SaveManager.h"

#include "core/OnlineLink.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <limits>

int SaveManager::GetCurrency()
{
    return stars.Value();
}

void SaveManager::EarnNormalCurrency(int value)
{
    // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483600 plus 100
    // becomes 2147483647. A negative value lowers the balance, at most to 0.
    long long total = static_cast<long long>(stars.Value()) + value;
    total = std::clamp<long long>(total, 0, std::numeric_limits<int>::max());
    stars.SetValue(static_cast<int>(total));
    engine::Log::Info("Earned " + std::to_string(value) + " stars, balance " + std::to_string(stars.Value()));
}

SpendCurrencyData SaveManager::SpendCurrency(int value)
{
    SpendCurrencyData spent;
    if (value < 0) {
        engine::Log::Warning("SpendCurrency called with a negative amount (" + std::to_string(value) +
                             "); nothing spent");
        return spent;
    }
    int balance = stars.Value();
    if (balance > 0) {
        // Takes the smaller of the two: with 30 stars and a value of 50, 30 are spent and 0
        // remain. Callers learn of the shortfall from the returned amount.
        spent.NormalSpent = balance < value ? balance : value;
        stars.SetValue(balance - spent.NormalSpent);
    }
    engine::Log::Info("Spent " + std::to_string(spent.NormalSpent) + " stars, balance " +
                      std::to_string(stars.Value()));
    return spent;
}

int SaveManager::AwardNotificationStars()
{
    OnlineLink::EnsureBridge();
    int amount = OnlineLink::NotificationStars();
    if (amount <= 0) {
        return 0;
    }
    EarnNormalCurrency(amount);
    // Cleared after the credit, so the same stars are not paid again by the next call.
    OnlineLink::ClearNotificationStars();
    return amount;
}
