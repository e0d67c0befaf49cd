// The two cloud-save stores (the local copy and the "cloud" copy): whatever bytes lie in them, the
// facility opens, loads, merges and saves. The stores lie in memory (MemoryFiles).

#include <algorithm>

#include "FuzzSupport.h"
#include "MemoryFiles.h"
#include "platform/cloud_save/CloudSaveLocal.h"

namespace {

void CreateValues(platform::CloudSave& save)
{
    save.CreateBool("flag", platform::CloudSavePersistence::Highest, false, false);
    save.CreateInt("best", platform::CloudSavePersistence::Highest, 0, 0);
    save.CreateInt("level", platform::CloudSavePersistence::Latest, 1, 1);
    save.CreateText("hat", platform::CloudSavePersistence::Latest, "", "");
    save.CreateCurrency("stars", 0, false);
}

void Pump(platform::CloudSave& save)
{
    for (int i = 0; i < 4; ++i) {
        save.Pump();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    (void)fuzz::MemoryFiles::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SqliteHeap::LeakCheck leaks;
    // Store files are binary: a 4-byte length (little-endian) says where the local copy ends and the
    // cloud copy begins.
    std::size_t localSize = size;
    if (size >= 4) {
        localSize =
            std::min<std::size_t>(size - 4, static_cast<std::size_t>(data[0]) | data[1] << 8 | data[2] << 16 |
                                                static_cast<std::size_t>(data[3]) << 24);
        data += 4;
        size -= 4;
    }
    const std::string bytes = fuzz::Text(data, size);
    fuzz::MemoryFiles& files = fuzz::MemoryFiles::Get();
    files.Clear();
    const std::filesystem::path folder = fuzz::Scratch().Path();
    files.Write((folder / "cloudsave-local.db").string(), std::string_view(bytes).substr(0, localSize));
    files.Write((folder / "cloudsave-cloud.db").string(), std::string_view(bytes).substr(localSize));
    // The harness's SQLite runs single-threaded: the stores commit on this thread.
    platform::CloudSaveLocal::Options options;
    options.localPath = (folder / "cloudsave-local.db").string();
    options.cloudPath = (folder / "cloudsave-cloud.db").string();
    options.commitOnWriter = false;
    auto save = std::make_unique<platform::CloudSaveLocal>(std::move(options));
    CreateValues(*save);
    save->Initialise(true, true, true);
    Pump(*save);
    (void)save->GetCurrency("stars", 0);
    save->SetCurrency("stars", save->GetCurrency("stars", 0) + 5);
    save->SetInt("best", save->GetInt("best", 0) / 2 + 1);
    save->SetText("hat", "cap");
    save->Save();
    save->Load();
    Pump(*save);
    save->Flush();
    return 0;
}
