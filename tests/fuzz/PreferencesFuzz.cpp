// The preference store file: whatever bytes lie in it at start, the store opens (setting damaged files
// aside), reads, writes and saves.

#include "FuzzSupport.h"
#include "platform/SqlitePreferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Scratch().Clear();
    std::filesystem::path file = fuzz::Scratch().Write("preferences.sqlite", fuzz::Text(data, size));
    {
        platform::SqlitePreferences store(file);
        for (const char* key : {"randomID", "last-date", "rated", "avgstars", "localEconomy", "anchorX"}) {
            (void)store.HasKey(key);
            (void)store.GetInt(key);
            (void)store.GetFloat(key);
            (void)store.GetString(key);
        }
        store.SetInt("rated", 1);
        store.SetString("last-date", "2024-03-09");
        store.Save();
        store.DeleteKey("anchorX");
    }
    // The store it left opens again.
    platform::SqlitePreferences reopened(file);
    (void)reopened.GetInt("rated");
    return 0;
}
