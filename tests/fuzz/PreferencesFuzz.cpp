// The preference store file: whatever bytes lie in it at start, the store opens (setting damaged files
// aside), reads, writes and saves. The file lies in memory (MemoryFiles).

#include "FuzzSupport.h"
#include "MemoryFiles.h"
#include "platform/SqlitePreferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    (void)fuzz::MemoryFiles::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SqliteHeap::LeakCheck leaks;
    fuzz::MemoryFiles& files = fuzz::MemoryFiles::Get();
    files.Clear();
    const std::filesystem::path file = fuzz::Scratch().Path() / "preferences.sqlite";
    files.Write(file.string(), fuzz::Text(data, size));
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
