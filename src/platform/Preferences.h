#pragma once

#include <memory>
#include <string>

namespace platform {

// The device's key-value preference store: int, float and text values by key.
// Values written without Save() still survive a normal pause or quit (the store flushes there).
// Reading a key with the wrong type gives the default. Never throws.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending values to disk now.
    virtual void Save() = 0;
    // Called by the app at pause and quit: writes whatever is pending (the same as Save()).
    virtual void Flush() { Save(); }
    // True when the store was found damaged at start and some stored values may be missing: an absent key
    // then says nothing about what the player did.
    virtual bool LostValues() const { return false; }

    // The store the game uses; installed by the app or the test harness (an in-memory one by default).
    static Preferences& Get();
    // Installs a store (nullptr restores the in-memory default). Returns the previous one.
    static std::unique_ptr<Preferences> Install(std::unique_ptr<Preferences> store);
};

} // namespace platform
