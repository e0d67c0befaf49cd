/*
 * Measures batches of writes to a preference store kept in a temporary folder, each batch ending
 * in a save that is timed with it. The store outlives the batches, so the first one creates the
 * keys and later ones overwrite them.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/SqlitePreferences.h"

namespace {

// 1,000 preference writes of mixed types followed by one save, as a busy screen does.
void BM_ThousandWritesOneSave(benchmark::State& state)
{
    std::random_device source;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tumblezot-bench-" + std::to_string(source()));
    std::filesystem::create_directories(folder);
    {
        platform::SqlitePreferences store(folder / "prefs.sqlite");
        // Shifts the values in each batch so that no write repeats the stored one: key0 gets 0,
        // then 1.
        int round = 0;
        for (auto _ : state) {
            for (int i = 0; i < 1000; ++i) {
                std::string key = "key" + std::to_string(i);
                switch (i % 3) {
                case 0:
                    store.SetInt(key, i + round);
                    break;
                case 1:
                    store.SetFloat(key, static_cast<float>(i) * 0.5f + static_cast<float>(round));
                    break;
                default:
                    store.SetString(key, "value " + std::to_string(i + round));
                    break;
                }
            }
            store.Save();
            ++round;
        }
        state.SetItemsProcessed(state.iterations() * 1000);
    }
    // The inner block has already destroyed the store, so its file is no longer in use; the error
    // code keeps a failed removal from throwing.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace

BENCHMARK(BM_ThousandWritesOneSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
