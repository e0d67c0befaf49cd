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

std::vector<std::weak_ptr<TweenCore>>& TweenManager::ListFor(const void* key)
{
    if (auto it = byKey.find(key); it != byKey.end()) {
        return it->second;
    }
    if (spareKeys.empty()) {
        return byKey[key];
    }
    KeyMap::node_type node = std::move(spareKeys.back());
    spareKeys.pop_back();
    node.key() = key;
    return byKey.insert(std::move(node)).position->second;
}

void TweenManager::DropKey(KeyMap::iterator it)
{
    // Objects with tweens come and go all the time: their entries are kept for the next ones, so
    // a churn of tweened objects allocates nothing here.
    if (spareKeys.size() >= MaxSpareKeys) {
        byKey.erase(it);
        return;
    }
    KeyMap::node_type node = byKey.extract(it);
    node.mapped().clear();
    spareKeys.push_back(std::move(node));
}

void TweenManager::DropKey(const void* key)
{
    if (auto it = byKey.find(key); it != byKey.end()) {
        DropKey(it);
    }
}

void TweenManager::IndexUnder(const void* key, const std::shared_ptr<TweenCore>& tween)
{
    if (key == nullptr) {
        return;
    }
    std::vector<std::weak_ptr<TweenCore>>& list = ListFor(key);
    // A list that doubled since it was last trimmed drops its finished tweens: amortised constant.
    if (list.size() >= 8 && (list.size() & (list.size() - 1)) == 0) {
        std::erase_if(list, [](const std::weak_ptr<TweenCore>& w) {
            std::shared_ptr<TweenCore> t = w.lock();
            return !t || !t->IsActive();
        });
    }
    list.push_back(tween);
}

void TweenManager::TweensOf(const void* key, std::vector<std::shared_ptr<TweenCore>>& out)
{
    out.clear();
    auto it = byKey.find(key);
    if (key == nullptr || it == byKey.end()) {
        return;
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
        DropKey(it);
    }
}

void TweenManager::Advance(float dt, float unscaledDt)
{
    ++iterating;
    // Tweens added by callbacks during this pass wait for the next frame. Nothing is released while
    // a pass further out runs (a kill only flags), so every tween it holds stays owned and valid.
    const bool outermost = iterating == 1;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens[i].get();
        if (tween == nullptr) {
            continue; // a gap, closed in a batch
        }
        if (!tween->IsNested() && tween->IsActive()) {
            tween->Advance(tween->clock == TweenClock::Unscaled ? unscaledDt : dt);
            if (!tween->IsNested() && tween->IsActive()) {
                continue;
            }
        }
        if (outermost) {
            // Finished, killed or taken over by a sequence: its place becomes a gap. Whatever was
            // killed behind the index is released at the next pass.
            tweens[i].reset();
            ++gaps;
        }
    }
    --iterating;
    CloseGaps();
}

void TweenManager::CloseGaps()
{
    // Once the gaps are as many as the tweens, one pass moves the rest together in their order,
    // without looking at any tween: a frame costs what it finished, not what runs.
    if (iterating > 0 || gaps == 0 || gaps * 2 < tweens.size()) {
        return;
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& t) { return t == nullptr; });
    gaps = 0;
}

template <class Fn> int TweenManager::ForMatching(const void* target, Fn&& fn)
{
    int touched = 0;
    // One snapshot list per nesting level (fn may reach the manager again), kept between calls.
    if (matchDepth == matchScratch.size()) {
        matchScratch.emplace_back();
    }
    std::vector<std::shared_ptr<TweenCore>>& snapshot = matchScratch[matchDepth++];
    TweensOf(target, snapshot);
    ++iterating;
    // Those added by fn (a callback) are not in the snapshot.
    for (const std::shared_ptr<TweenCore>& tween : snapshot) {
        if (!tween->IsNested() && tween->IsActive()) {
            fn(*tween);
            ++touched;
        }
    }
    --iterating;
    snapshot.clear();
    --matchDepth;
    return touched;
}

int TweenManager::KillTweensOf(const void* target, bool complete)
{
    return ForMatching(target, [complete](TweenCore& t) { t.Kill(complete); });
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
        if (tween && !tween->IsNested() && tween->IsActive() && tween->id == id) {
            tween->Kill(complete);
            ++touched;
        }
    }
    --iterating;
    return touched;
}

int TweenManager::KillAll(bool complete)
{
    int touched = 0;
    ++iterating;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens[i];
        if (tween && !tween->IsNested() && tween->IsActive()) {
            tween->Kill(complete);
            ++touched;
        }
    }
    --iterating;
    return touched;
}

int TweenManager::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return t && !t->IsNested() && t->IsActive(); }));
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
    ForMatching(&object, [](TweenCore& t) { t.Kill(false); });
    DropKey(&object);
}

void TweenManager::OnObjectDeactivated(GameObject& object)
{
    if (tweens.empty()) {
        return;
    }
    std::vector<std::shared_ptr<TweenCore>> live;
    TweensOf(&object, live);
    std::vector<std::weak_ptr<TweenCore>> running(live.begin(), live.end());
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
}

void TweenManager::OnComponentDestroyed(Component& component)
{
    ForMatching(&component, [](TweenCore& t) { t.Kill(false); });
    DropKey(&component);
}

} // namespace engine
