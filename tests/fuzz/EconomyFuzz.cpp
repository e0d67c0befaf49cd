// The economy resource and its local backup: a JSON object laid over the table, then written back as
// the backup and read again.

#include <memory>

#include "FuzzSupport.h"
#include "app/Registration.h"
#include "core/EconomyExporter.h"
#include "core/EconomyLoader.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    // The store's and the achievements' tables in the economy, as the app links them.
    Registration::LinkFolders();
    platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Resource, then backup: the start-up order.
    std::vector<std::string> parts = fuzz::Parts(data, size, 2);
    EconomyLoader::ResetToDefaults();
    platform::Preferences::Get().DeleteAll();
    platform::Preferences::Get().SetString("localEconomy", parts[1]);
    EconomyLoader::LoadPricesFromLocal(parts[0], false);
    // What a load leaves must make a backup that reads back.
    EconomyExporter::SaveEconomyToPrefs();
    EconomyLoader::LoadPricesFromLocal(std::nullopt, false);
    (void)EconomyLoader::GetCurrentBeanStars();
    return 0;
}
