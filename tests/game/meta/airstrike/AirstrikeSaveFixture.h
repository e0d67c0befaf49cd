/*
 * Gives a test a save manager whose storage and preferences belong to that test alone. SetUp
 * clears the manager's static state, then installs in-memory preferences and a storage rooted in
 * the temporary folder; TearDown uninstalls both and clears the state again. Write and Read go
 * straight to the disk, so a test can place a save file before a load and compare the exact bytes
 * afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "game/platform/TempFolder.h"
#include "meta/airstrike/AirstrikeSaveManager.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/Storage.h"

namespace tz {

// The airstrike save file over a data folder of its own (in a temporary folder), empty preferences and a
// captured log; the record starts empty.
class AirstrikeSaveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AirstrikeSaveManager::ResetForTests();
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        UseDataFolder(temp.Path() / "data");
    }

    void TearDown() override
    {
        platform::Storage::Install(nullptr);
        platform::Preferences::Install(nullptr);
        AirstrikeSaveManager::ResetForTests();
    }

    void UseDataFolder(const std::filesystem::path& data)
    {
        platform::Storage::Install(
            std::make_unique<platform::Storage>(platform::StorageLocations{data, temp.Path() / "cache"}));
    }

    // Stays the folder that SetUp installed, even after a test calls UseDataFolder with another
    // path.
    std::filesystem::path Data() const { return temp.Path() / "data"; }
    std::filesystem::path SaveFile() const { return Data() / "localuser" / "AirstrikeSaveGame.json"; }

    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is out before the
        // code under test opens the file.
        std::ofstream(file, std::ios::binary) << text;
    }
    // No value means the file could not be opened; an empty file gives an empty string instead.
    static std::optional<std::string> Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static platform::Preferences& Prefs() { return platform::Preferences::Get(); }

    TempFolder temp;
    engine::LogCapture log;
};

} // namespace tz
