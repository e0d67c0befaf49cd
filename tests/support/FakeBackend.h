#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/LocalBackend.h"

namespace tz {

// The local backend with a recorder and a script: every operation is recorded as (kind, path); a kind can
// be made to fail with a text, to wait some frames, or to wait until Release() (activation at will, for
// one). The store is a private one in memory unless a file is given.
class FakeBackend final : public platform::LocalBackend {
public:
    explicit FakeBackend(std::string storePath = ":memory:", std::string userPath = "")
        : LocalBackend(std::move(storePath), std::move(userPath))
    {}

    // Operations in the order they were made.
    const std::vector<std::pair<std::string, std::string>>& Operations() const { return operations; }
    // How many operations of `kind` were made.
    int Count(const std::string& kind) const;
    // True when a write (set, merge, delete, commit) was made.
    bool Wrote() const;

    // Fails every later operation of `kind` with `error` (an empty text stops failing it).
    void Fail(const std::string& kind, std::string error) { failures[kind] = std::move(error); }
    // Delays every later operation of `kind` by `frames` (negative: until Release).
    void Delay(const std::string& kind, int frames) { delays[kind] = frames; }
    // Lets the held operations complete at the next pump.
    void Release() { LocalBackend::Release(); }

protected:
    Interception Intercept(const std::string& kind, const std::string& path) override;

private:
    std::vector<std::pair<std::string, std::string>> operations;
    std::map<std::string, std::string> failures;
    std::map<std::string, int> delays;
};

} // namespace tz
