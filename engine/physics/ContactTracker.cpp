#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Link(Key a, Key b)
{
    partners[a].push_back(b);
    partners[b].push_back(a);
}

void ContactTracker::Unlink(Key a, Key b)
{
    auto drop = [this](Key from, Key other) {
        auto it = partners.find(from);
        if (it == partners.end()) {
            return;
        }
        std::vector<Key>& list = it->second;
        if (auto at = std::find(list.begin(), list.end(), other); at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
        if (list.empty()) {
            partners.erase(it);
        }
    };
    drop(a, b);
    drop(b, a);
}

void ContactTracker::Drop(std::map<std::pair<Key, Key>, Pair>::iterator it)
{
    if (it->second.active) {
        events.push_back({it->first.first, it->first.second, Phase::Exit, it->second.trigger});
    }
    Unlink(it->first.first, it->first.second);
    pairs.erase(it);
}

bool ContactTracker::Begin(Key a, Key b, bool trigger, bool active)
{
    const auto key = Order(a, b);
    auto [it, created] = pairs.try_emplace(key);
    Pair& pair = it->second;
    ++pair.touches;
    if (!created) {
        // A held pair touching again simply goes on.
        pair.held = false;
        return false;
    }
    Link(key.first, key.second);
    pair.trigger = trigger;
    pair.active = active;
    pair.enteredThisStep = true;
    if (active) {
        events.push_back({key.first, key.second, Phase::Enter, trigger});
    }
    return true;
}

void ContactTracker::End(Key a, Key b, bool hold)
{
    const auto key = Order(a, b);
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.touches <= 0) {
        return;
    }
    if (--it->second.touches > 0) {
        return;
    }
    if (hold) {
        it->second.held = true;
        return;
    }
    Drop(it);
}

void ContactTracker::ReleaseHeld()
{
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.held && it->second.touches <= 0) {
            Drop(it++);
        } else {
            it->second.held = false;
            ++it;
        }
    }
}

bool ContactTracker::HasHeld(Key collider) const
{
    auto it = partners.find(collider);
    if (it == partners.end()) {
        return false;
    }
    for (Key other : it->second) {
        if (auto pair = pairs.find(Order(collider, other)); pair != pairs.end() && pair->second.held) {
            return true;
        }
    }
    return false;
}

void ContactTracker::FinishStep()
{
    for (auto& [key, pair] : pairs) {
        if (pair.active && !pair.enteredThisStep) {
            events.push_back({key.first, key.second, Phase::Stay, pair.trigger});
        }
        pair.enteredThisStep = false;
    }
}

void ContactTracker::Forget(Key collider)
{
    auto it = partners.find(collider);
    if (it == partners.end()) {
        return;
    }
    // Exits in pair order, as a walk over all pairs would give them: by partner, ascending.
    std::vector<Key> others = it->second;
    std::sort(others.begin(), others.end());
    for (Key other : others) {
        if (auto pair = pairs.find(Order(collider, other)); pair != pairs.end()) {
            Drop(pair);
        }
    }
}

std::vector<ContactTracker::Event> ContactTracker::TakeEvents()
{
    std::vector<Event> taken;
    taken.swap(events);
    return taken;
}

bool ContactTracker::Touching(Key a, Key b, bool* active) const
{
    auto it = pairs.find(Order(a, b));
    if (it == pairs.end()) {
        return false;
    }
    if (active != nullptr) {
        *active = it->second.active;
    }
    return true;
}

int ContactTracker::CountTouching(Key collider) const
{
    int count = 0;
    if (auto it = partners.find(collider); it != partners.end()) {
        for (Key other : it->second) {
            if (auto pair = pairs.find(Order(collider, other)); pair != pairs.end() && pair->second.active) {
                ++count;
            }
        }
    }
    return count;
}

std::vector<ContactTracker::Key> ContactTracker::Partners(Key collider) const
{
    std::vector<Key> out;
    if (auto it = partners.find(collider); it != partners.end()) {
        for (Key other : it->second) {
            if (auto pair = pairs.find(Order(collider, other)); pair != pairs.end() && pair->second.active) {
                out.push_back(other);
            }
        }
    }
    // In pair order, as before: by partner, ascending.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
