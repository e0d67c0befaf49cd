#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Engine.h"

namespace engine {

namespace {

bool Matches(const TweenCore& tween, const void* target)
{
    return target != nullptr && (tween.TargetKey() == target || tween.OwnerKey() == target);
}

} // namespace

TweenManager& TweenManager::Current()
{
    return Engine::Current().Service<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween)
{
    if (tween) {
        tweens.push_back(std::move(tween));
    }
}

void TweenManager::Advance(float dt, float unscaledDt)
{
    ++iterating;
    // Tweens added by callbacks during this pass wait for the next frame. Nothing is erased while
    // iterating (a kill only flags), so every tween stays owned by the list and its pointer valid.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens[i].get();
        if (tween->IsNested() || !tween->IsActive()) {
            continue;
        }
        tween->Advance(tween->clock == TweenClock::Unscaled ? unscaledDt : dt);
    }
    --iterating;
    DropFinished();
}

void TweenManager::DropFinished()
{
    // Callbacks may reach the manager while a pass runs; the list shrinks only once no pass does.
    if (iterating > 0) {
        return;
    }
    std::erase_if(tweens,
                  [](const std::shared_ptr<TweenCore>& t) { return t->IsNested() || !t->IsActive(); });
}

template <class Fn> int TweenManager::ForMatching(const void* target, Fn&& fn)
{
    int touched = 0;
    ++iterating;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (!tween->IsNested() && tween->IsActive() && Matches(*tween, target)) {
            fn(*tween);
            ++touched;
        }
    }
    --iterating;
    return touched;
}

int TweenManager::KillTweensOf(const void* target, bool complete)
{
    int n = ForMatching(target, [complete](TweenCore& t) { t.Kill(complete); });
    DropFinished();
    return n;
}

int TweenManager::PauseTweensOf(const void* target)
{
    return ForMatching(target, [](TweenCore& t) { t.Pause(); });
}

int TweenManager::PlayTweensOf(const void* target)
{
    return ForMatching(target, [](TweenCore& t) { t.Play(); });
}

int TweenManager::KillById(int64_t id, bool complete)
{
    int touched = 0;
    ++iterating;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (!tween->IsNested() && tween->IsActive() && tween->id == id) {
            tween->Kill(complete);
            ++touched;
        }
    }
    --iterating;
    DropFinished();
    return touched;
}

int TweenManager::KillAll(bool complete)
{
    int touched = 0;
    ++iterating;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (!tween->IsNested() && tween->IsActive()) {
            tween->Kill(complete);
            ++touched;
        }
    }
    --iterating;
    DropFinished();
    return touched;
}

int TweenManager::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return !t->IsNested() && t->IsActive(); }));
}

int TweenManager::CountTweensOf(const void* target) const
{
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [target](const std::shared_ptr<TweenCore>& t) {
            return !t->IsNested() && t->IsActive() && Matches(*t, target);
        }));
}

void TweenManager::OnObjectDestroyed(GameObject& object)
{
    heldOver.erase(&object);
    ForMatching(&object, [](TweenCore& t) { t.Kill(false); });
    DropFinished();
}

void TweenManager::OnObjectDeactivated(GameObject& object)
{
    if (tweens.empty()) {
        return;
    }
    std::vector<std::weak_ptr<TweenCore>> running;
    for (const std::shared_ptr<TweenCore>& t : tweens) {
        if (!t->IsNested() && t->IsActive() && Matches(*t, &object)) {
            running.push_back(t);
        }
    }
    if (!running.empty()) {
        auto& held = heldOver[&object];
        held.insert(held.end(), running.begin(), running.end());
    }
}

void TweenManager::OnObjectActivated(GameObject& object)
{
    auto it = heldOver.find(&object);
    if (it == heldOver.end()) {
        return;
    }
    std::vector<std::weak_ptr<TweenCore>> held = std::move(it->second);
    heldOver.erase(it);
    for (const std::weak_ptr<TweenCore>& w : held) {
        if (std::shared_ptr<TweenCore> t = w.lock(); t && t->IsActive()) {
            t->Kill(false);
        }
    }
    DropFinished();
}

void TweenManager::OnComponentDestroyed(Component& component)
{
    ForMatching(&component, [](TweenCore& t) { t.Kill(false); });
    DropFinished();
}

} // namespace engine
