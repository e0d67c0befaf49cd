/*
 * Holds the process-wide preference store, creating an in-memory one on first use.
 */
#include "platform/Preferences.h"

#include "platform/MemoryPreferences.h"

namespace platform {

namespace {

std::unique_ptr<Preferences>& Installed()
{
    static std::unique_ptr<Preferences> store;
    return store;
}

} // namespace

Preferences& Preferences::Get()
{
    std::unique_ptr<Preferences>& store = Installed();
    if (!store) {
        store = std::make_unique<MemoryPreferences>();
    }
    return *store;
}

std::unique_ptr<Preferences> Preferences::Install(std::unique_ptr<Preferences> store)
{
    // Ownership passes to the caller, so dropping the result destroys the old store and its
    // in-memory values.
    std::unique_ptr<Preferences> previous = std::move(Installed());
    Installed() = std::move(store);
    return previous;
}

} // namespace platform
