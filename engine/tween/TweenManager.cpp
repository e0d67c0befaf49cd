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
        IndexUnder(tween->TargetKey(), tween);
        if (tween->OwnerKey() != tween->TargetKey()) {
            IndexUnder(tween->OwnerKey(), tween);
        }
        tweens.push_back(std::move(tween));
    }
}

void TweenManager::IndexUnder(const void* key, const std::shared_ptr<TweenCore>& tween)
{
    if (key == nullptr) {
        return;
    }
    std::vector<std::weak_ptr<TweenCore>>& list = byKey[key];
    // A list that doubled since it was last trimmed drops its finished tweens: amortised constant.
    if (list.size() >= 8 && (list.size() & (list.size() - 1)) == 0) {
        std::erase_if(list, [](const std::weak_ptr<TweenCore>& w) {
            std::shared_ptr<TweenCore> t = w.lock();
            return !t || !t->IsActive();
        });
    }
    list.push_back(tween);
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::TweensOf(const void* key)
{
    std::vector<std::shared_ptr<TweenCore>> out;
    auto it = byKey.find(key);
    if (key == nullptr || it == byKey.end()) {
        return out;
    }
    std::erase_if(it->second, [&out, key](const std::weak_ptr<TweenCore>& w) {
        std::shared_ptr<TweenCore> t = w.lock();
        if (!t || !t->IsActive()) {
            return true;
        }
        if (!t->IsNested() && Matches(*t, key)) {
            out.push_back(std::move(t));
        }
        return false;
    });
    if (it->second.empty()) {
        byKey.erase(it);
    }
    return out;
}

void TweenManager::Advance(float dt, float unscaledDt)
{
    ++iterating;
    // Tweens added by callbacks during this pass wait for the next frame. Nothing is erased while
    // iterating (a kill only flags), so every tween stays owned by the list and its pointer valid.
    size_t count = tweens.size();
    size_t dead = 0;
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens[i].get();
        if (tween->IsNested() || !tween->IsActive()) {
            ++dead;
            continue;
        }
        tween->Advance(tween->clock == TweenClock::Unscaled ? unscaledDt : dt);
        if (tween->IsNested() || !tween->IsActive()) {
            ++dead;
        }
    }
    --iterating;
    // Whatever was killed during the pass (ahead of or behind the index) is counted again next frame.
    finishedCount = dead;
    DropFinished();
}

void TweenManager::DropFinished()
{
    // Callbacks may reach the manager while a pass runs; the list shrinks only once no pass does.
    // Finished tweens are dropped together once they are as many as the running ones, so a frame
    // costs what it finished, not what runs; until then the passes skip them.
    if (iterating > 0 || finishedCount == 0 || finishedCount * 2 < tweens.size()) {
        return;
    }
    std::erase_if(tweens,
                  [](const std::shared_ptr<TweenCore>& t) { return t->IsNested() || !t->IsActive(); });
    finishedCount = 0;
}

template <class Fn> int TweenManager::ForMatching(const void* target, Fn&& fn)
{
    int touched = 0;
    ++iterating;
    // Those added by fn (a callback) are not in the snapshot.
    for (const std::shared_ptr<TweenCore>& tween : TweensOf(target)) {
        if (!tween->IsNested() && tween->IsActive()) {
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
    finishedCount += static_cast<size_t>(n);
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
    finishedCount += static_cast<size_t>(touched);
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
    finishedCount = tweens.size();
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
    auto it = byKey.find(target);
    if (target == nullptr || it == byKey.end()) {
        return 0;
    }
    int count = 0;
    for (const std::weak_ptr<TweenCore>& w : it->second) {
        if (std::shared_ptr<TweenCore> t = w.lock();
            t && !t->IsNested() && t->IsActive() && Matches(*t, target)) {
            ++count;
        }
    }
    return count;
}

void TweenManager::OnObjectDestroyed(GameObject& object)
{
    heldOver.erase(&object);
    finishedCount += static_cast<size_t>(ForMatching(&object, [](TweenCore& t) { t.Kill(false); }));
    byKey.erase(&object);
}

void TweenManager::OnObjectDeactivated(GameObject& object)
{
    if (tweens.empty()) {
        return;
    }
    std::vector<std::weak_ptr<TweenCore>> running;
    for (const std::shared_ptr<TweenCore>& t : TweensOf(&object)) {
        running.push_back(t);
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
            ++finishedCount;
        }
    }
    DropFinished();
}

void TweenManager::OnComponentDestroyed(Component& component)
{
    finishedCount += static_cast<size_t>(ForMatching(&component, [](TweenCore& t) { t.Kill(false); }));
    byKey.erase(&component);
}

} // namespace engine
