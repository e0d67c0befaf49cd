#pragma once

#include "core/ReplayManager.h"
#include "core/SaveManager.h"
#include "engine/base/WallClock.h"
#include "online/FirebaseManager.h"
#include "platform/AnalyticsSink.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/cloud_save/CloudSave.h"
#include "support/FakeCloudSave.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tz {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir()
    {
        static int counter = 0;
        // The process id separates test programs running at once, and the counter separates
        // folders within one process.
        path = std::filesystem::temp_directory_path() /
               ("tz-save-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // An earlier process with the same id may have left a folder behind; clearing it keeps old
        // store files out of the test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path, error);
    }
    // A copy would name the same folder, and whichever object died first would delete it under the
    // other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// A preference store in memory that records every write and save, in order.
class RecordingPreferences final : public platform::Preferences {
public:
    // Reads pass straight through and leave no entry in ops.
    int GetInt(const std::string& key, int defaultValue) override { return store.GetInt(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) override
    {
        return store.GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override
    {
        return store.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override
    {
        // The entry holds the key but not the value: SetInt("coins", 5) adds "set coins".
        ops.push_back("set " + key);
        store.SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override
    {
        ops.push_back("set " + key);
        store.SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override
    {
        ops.push_back("set " + key);
        store.SetString(key, value);
    }
    bool HasKey(const std::string& key) override { return store.HasKey(key); }
    void DeleteKey(const std::string& key) override
    {
        ops.push_back("delete " + key);
        store.DeleteKey(key);
    }
    void DeleteAll() override
    {
        ops.push_back("delete all");
        store.DeleteAll();
    }
    // Nothing is written out; the entry lets a test check that a save came after the writes it
    // should cover.
    void Save() override { ops.push_back("save"); }

    std::vector<std::string> ops;

private:
    platform::MemoryPreferences store;
};

// Every save-manager test starts from a fresh install: empty preferences, a fresh cloud facility
// (the scriptable fake), an empty analytics recorder, no held push rewards and the app-start state
// of every static field. The wall clock reads 14 November 2023.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<engine::FakeWallClock>();
        engine::WallClock::Install(clock);
        auto recording = std::make_unique<RecordingPreferences>();
        // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
        prefs = recording.get();
        platform::Preferences::Install(std::move(recording));
        // The post-increment gives each reading its own millisecond: a clock at 1000 answers 1000,
        // then 1001, so successive readings don't tie. The lambda reads through the fixture, so
        // the clock must be set first.
        InstallCloud(std::make_unique<FakeCloudSave>("this-device", [this] { return clock->utcMillis++; }));
        auto sink = std::make_unique<platform::AnalyticsSink>();
        analytics = sink.get();
        platform::AnalyticsSink::Install(std::move(sink));
        FirebaseManager::ResetInstance();
        SaveManager::ResetState();
        ReplayManager::replaysEnabled = true;
        // Comes last, once the fake cloud is installed and the static state is reset.
        SaveManager::SetupCloudVars();
    }

    void TearDown() override
    {
        SaveManager::ResetState();
        FirebaseManager::ResetInstance();
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
        platform::AnalyticsSink::Install(nullptr);
        engine::WallClock::Install(nullptr);
    }

    // Also lets a test replace the facility midway; cloud then follows the new one, and pointers
    // kept to the old one must not be used.
    void InstallCloud(std::unique_ptr<FakeCloudSave> facility)
    {
        cloud = facility.get();
        platform::CloudSave::Install(std::move(facility));
    }

    // Names of the analytics events recorded so far.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) {
            names.push_back(event.name);
        }
        return names;
    }

    std::shared_ptr<engine::FakeWallClock> clock;
    // These three pointers own nothing and are valid only while their objects stay installed.
    RecordingPreferences* prefs = nullptr;
    FakeCloudSave* cloud = nullptr;
    platform::AnalyticsSink* analytics = nullptr;
};

} // namespace tz
