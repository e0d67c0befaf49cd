/*
 * Asks the installed rule about ownership, false when it is unset; resetting reinstates the
 * default rule.
 */
#include "core/ItemOwnership.h"

ItemOwnership::Services ItemOwnership::services;

bool ItemOwnership::GetPurchased(const std::string& itemId)
{
    return services.getPurchased && services.getPurchased(itemId);
}

void ItemOwnership::ResetState()
{
    services = {};
}
