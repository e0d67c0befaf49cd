#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Identifies one subscription to an Event, for removal.
using EventToken = int;

// Multicast event. Raise calls a snapshot of the subscribers in subscription order: a subscriber
// removed during a raise still runs once, one added during a raise runs from the next raise on.
// Raise lets what a subscriber throws reach the caller; RaiseGuarded logs it and goes on.
template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with no subscribers: copying an object never wires its copy to the original's
    // listeners.
    Event(const Event&) {}
    Event& operator=(const Event&)
    {
        entries.clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds a subscriber and returns its token.
    EventToken Add(Callback callback)
    {
        EventToken token = nextToken++;
        entries.push_back({token, std::make_shared<Callback>(std::move(callback))});
        return token;
    }
    // Removes a subscriber by token; an unknown token is ignored.
    void Remove(EventToken token)
    {
        std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    size_t Count() const { return entries.size(); }

    // Calls every subscriber; with none it does nothing.
    void Raise(Args... args) const
    {
        if (entries.empty()) {
            return;
        }
        for (const auto& cb : Snapshot()) {
            if (*cb) {
                (*cb)(args...);
            }
        }
    }
    // Like Raise, but what a subscriber throws is logged as "<what> failed: <reason>" and the
    // remaining subscribers still run. For events raised by the engine's own loop.
    void RaiseGuarded(const std::string& what, Args... args) const
    {
        if (entries.empty()) {
            return;
        }
        for (const auto& cb : Snapshot()) {
            if (!*cb) {
                continue;
            }
            try {
                (*cb)(args...);
            } catch (const std::exception& e) {
                Log::Error(what + " failed: " + e.what());
            } catch (...) {
                Log::Error(what + " failed");
            }
        }
    }

private:
    std::vector<std::shared_ptr<Callback>> Snapshot() const
    {
        std::vector<std::shared_ptr<Callback>> snapshot;
        snapshot.reserve(entries.size());
        for (const Entry& e : entries) {
            snapshot.push_back(e.callback);
        }
        return snapshot;
    }

    struct Entry {
        EventToken token;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Entry> entries;
    EventToken nextToken = 1;
};

} // namespace engine
