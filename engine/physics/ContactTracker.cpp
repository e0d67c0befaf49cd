#include "engine/physics/ContactTracker.h"

namespace engine {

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
    if (it->second.active) {
        events.push_back({key.first, key.second, Phase::Exit, it->second.trigger});
    }
    pairs.erase(it);
}

void ContactTracker::ReleaseHeld()
{
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.held && it->second.touches <= 0) {
            if (it->second.active) {
                events.push_back({it->first.first, it->first.second, Phase::Exit, it->second.trigger});
            }
            it = pairs.erase(it);
        } else {
            it->second.held = false;
            ++it;
        }
    }
}

bool ContactTracker::HasHeld(Key collider) const
{
    for (const auto& [key, pair] : pairs) {
        if (pair.held && (key.first == collider || key.second == collider)) {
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
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == collider || it->first.second == collider) {
            if (it->second.active) {
                events.push_back({it->first.first, it->first.second, Phase::Exit, it->second.trigger});
            }
            it = pairs.erase(it);
        } else {
            ++it;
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
    for (const auto& [key, pair] : pairs) {
        if (pair.active && (key.first == collider || key.second == collider)) {
            ++count;
        }
    }
    return count;
}

std::vector<ContactTracker::Key> ContactTracker::Partners(Key collider) const
{
    std::vector<Key> out;
    for (const auto& [key, pair] : pairs) {
        if (!pair.active) {
            continue;
        }
        if (key.first == collider) {
            out.push_back(key.second);
        } else if (key.second == collider) {
            out.push_back(key.first);
        }
    }
    return out;
}

} // namespace engine
