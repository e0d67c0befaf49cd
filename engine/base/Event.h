#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Identifies one subscription to an Event, for removal.
using EventToken = int;

// One subscription to an Event that takes itself off the event when it is destroyed or Reset().
// It holds the event's weak identity, never the event: when the event is gone first, letting go
// does nothing. Move-only; Event::Subscribe makes one.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : source(std::move(other.source)), ops(other.ops), token(other.token)
    {
        other.Forget();
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            source = std::move(other.source);
            ops = other.ops;
            token = other.token;
            other.Forget();
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Takes the subscriber off its event, if the event is still there; afterwards this holds nothing.
    void Reset()
    {
        if (ops != nullptr) {
            if (std::shared_ptr<void> listeners = source.lock()) {
                ops->remove(listeners.get(), token);
            }
        }
        Forget();
    }
    // True while the event exists and still lists this subscriber (Event::Remove or Clear end it too).
    bool Active() const
    {
        if (ops == nullptr) {
            return false;
        }
        std::shared_ptr<void> listeners = source.lock();
        return listeners != nullptr && ops->listed(listeners.get(), token);
    }

private:
    template <class... Args> friend class Event;
    // What a subscription does to its event's listener list, whatever the event's arguments.
    struct Ops {
        void (*remove)(void* listeners, EventToken token);
        bool (*listed)(const void* listeners, EventToken token);
    };
    Subscription(std::weak_ptr<void> listeners, const Ops* eventOps, EventToken subscribed)
        : source(std::move(listeners)), ops(eventOps), token(subscribed)
    {}
    void Forget()
    {
        source.reset();
        ops = nullptr;
        token = 0;
    }

    std::weak_ptr<void> source;
    const Ops* ops = nullptr;
    EventToken token = 0;
};

// Subscriptions one owner holds together and lets go of together (a screen's button handlers), with
// the undo steps of what the owner set up beside them. A copy starts empty, as an Event's copy does: a
// copied component never holds, or undoes, its original's subscriptions; assigning a copy leaves the
// target's own in place.
class SubscriptionList {
public:
    SubscriptionList() = default;
    SubscriptionList(const SubscriptionList&) {}
    SubscriptionList& operator=(const SubscriptionList&) { return *this; }
    SubscriptionList(SubscriptionList&& other) noexcept
        : held(std::move(other.held)), releases(std::move(other.releases))
    {
        other.held.clear();
        other.releases.clear();
    }
    SubscriptionList& operator=(SubscriptionList&& other) noexcept
    {
        if (this != &other) {
            Reset();
            held = std::move(other.held);
            releases = std::move(other.releases);
            other.held.clear();
            other.releases.clear();
        }
        return *this;
    }
    ~SubscriptionList() { Reset(); }

    // Keeps a subscription until Reset or the list's destruction.
    void Add(Subscription subscription) { held.push_back(std::move(subscription)); }
    // Runs `release` once when the list lets go (Reset or destruction), after the subscriptions are
    // taken off: for what the owner set up beside them, such as press feedback kept on the button.
    void AddRelease(std::function<void()> release) { releases.push_back(std::move(release)); }
    // Takes every held subscriber off its event, then runs the release steps in the order added.
    void Reset()
    {
        held.clear();
        std::vector<std::function<void()>> pending = std::move(releases);
        releases.clear();
        for (const auto& release : pending) {
            if (release) {
                release();
            }
        }
    }
    bool Empty() const { return held.empty() && releases.empty(); }
    // The subscriptions held.
    size_t Count() const { return held.size(); }

private:
    std::vector<Subscription> held;
    std::vector<std::function<void()>> releases;
};

// Multicast event. Raise calls a snapshot of the subscribers in subscription order: a subscriber
// removed during a raise still runs once, one added during a raise runs from the next raise on.
// Raise lets what a subscriber throws reach the caller; RaiseGuarded logs it and goes on.
// The listener list lives behind a shared pointer made at the first Add, so that a Subscription can
// tell whether the event still exists; a move takes the list, and its subscriptions, along.
template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with no subscribers: copying an object never wires its copy to the original's
    // listeners.
    Event(const Event&) {}
    Event& operator=(const Event&)
    {
        listeners.reset();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds a subscriber and returns its token.
    EventToken Add(Callback callback)
    {
        if (!listeners) {
            listeners = std::make_shared<Listeners>();
        }
        EventToken token = nextToken++;
        listeners->entries.push_back({token, std::make_shared<Callback>(std::move(callback))});
        return token;
    }
    // Adds a subscriber that stays until the returned subscription is destroyed or Reset().
    [[nodiscard]] Subscription Subscribe(Callback callback)
    {
        EventToken token = Add(std::move(callback));
        return Subscription(std::weak_ptr<void>(listeners), &SubscriptionOps, token);
    }
    // Removes a subscriber by token; an unknown token is ignored.
    void Remove(EventToken token)
    {
        if (listeners) {
            RemoveFrom(*listeners, token);
        }
    }
    void Clear()
    {
        if (listeners) {
            listeners->entries.clear();
        }
    }
    bool Empty() const { return !listeners || listeners->entries.empty(); }
    size_t Count() const { return listeners ? listeners->entries.size() : 0; }

    // Calls every subscriber; with none it does nothing.
    void Raise(Args... args) const
    {
        if (Empty()) {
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
        if (Empty()) {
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
    struct Entry {
        EventToken token;
        std::shared_ptr<Callback> callback;
    };
    struct Listeners {
        std::vector<Entry> entries;
    };

    static void RemoveFrom(Listeners& list, EventToken token)
    {
        std::erase_if(list.entries, [token](const Entry& e) { return e.token == token; });
    }
    static constexpr Subscription::Ops SubscriptionOps{
        [](void* list, EventToken token) { RemoveFrom(*static_cast<Listeners*>(list), token); },
        [](const void* list, EventToken token) {
            const auto& entries = static_cast<const Listeners*>(list)->entries;
            return std::any_of(entries.begin(), entries.end(),
                               [token](const Entry& e) { return e.token == token; });
        }};

    std::vector<std::shared_ptr<Callback>> Snapshot() const
    {
        std::vector<std::shared_ptr<Callback>> snapshot;
        snapshot.reserve(listeners->entries.size());
        for (const Entry& e : listeners->entries) {
            snapshot.push_back(e.callback);
        }
        return snapshot;
    }

    std::shared_ptr<Listeners> listeners;
    EventToken nextToken = 1;
};

} // namespace engine
