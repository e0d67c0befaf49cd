#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/base/KeyIndexImpl.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace engine {

template class KeyIndex<RoutineCore, RoutineScheduler::NotEnded>;

namespace {
constexpr double TimeEpsilon = 1e-9;
}

RoutineScheduler::RoutineScheduler(const Clock& engineClock) : clock(engineClock) {}

RoutineScheduler::~RoutineScheduler()
{
    StopAll();
}

RoutineScheduler& RoutineScheduler::Current()
{
    return Engine::Current().routines();
}

int RoutineScheduler::Start(Routine routine, Component* owner, std::string name)
{
    if (!routine.Valid()) {
        return 0;
    }
    // The id's and the owner's slots lie far apart in their tables: both loads go out now, while the
    // routine is filed in its lists.
    byId.Prefetch(nextId);
    byOwner.Prefetch(owner);
    std::shared_ptr<RoutineCore> core = routine.Core();
    core->owner = Handle<Component>(owner);
    core->hasOwner = owner != nullptr;
    core->name = std::move(name);
    core->id = nextId++;
    int id = core->id;
    core->coreSlot = cores.size();
    cores.push_back(core);
    core->topSlot = topLevel.size();
    topLevel.push_back({std::move(routine), core, owner});
    byId.Insert(id, core.get());
    byOwner.Add(owner, core);
    Resume(core);
    if (Ended(*core)) {
        SweepIfIdle();
        return 0;
    }
    return id;
}

void RoutineScheduler::StartNested(const std::shared_ptr<RoutineCore>& core,
                                   const std::shared_ptr<RoutineCore>& parent)
{
    core->owner = parent->owner;
    core->hasOwner = parent->hasOwner;
    core->parent = parent;
    core->nested = true;
    core->id = nextId++;
    core->coreSlot = cores.size();
    cores.push_back(core);
    Resume(core);
}

void RoutineScheduler::Stop(int id)
{
    RoutineCore* core = byId.Find(id);
    if (core == nullptr) {
        return;
    }
    // Only marked: the frame may be running (itself or a routine it holds), and the phase under way
    // walks the routine list. The sweep releases it.
    core->stopRequested = true;
    QueueEnded(core->shared_from_this());
    SweepIfIdle();
}

void RoutineScheduler::StopListed(const std::vector<std::shared_ptr<RoutineCore>>& list)
{
    if (list.empty()) {
        return;
    }
    for (const auto& core : list) {
        core->stopRequested = true;
        QueueEnded(core);
    }
    SweepIfIdle();
}

void RoutineScheduler::StopByName(const Component* owner, const std::string& name)
{
    std::vector<std::shared_ptr<RoutineCore>> named;
    if (!byOwner.Collect(owner, named)) {
        return;
    }
    std::erase_if(named, [&name](const std::shared_ptr<RoutineCore>& core) { return core->name != name; });
    StopListed(named);
}

void RoutineScheduler::StopAllOf(const Component* owner)
{
    std::vector<std::shared_ptr<RoutineCore>> owned;
    if (byOwner.Collect(owner, owned)) {
        StopListed(owned);
    }
}

void RoutineScheduler::StopAll()
{
    if (resumeDepth > 0 || inPhase) {
        for (const TopLevel& t : topLevel) {
            if (t.core) {
                t.core->stopRequested = true;
                QueueEnded(t.core);
            }
        }
        return;
    }
    std::vector<TopLevel> doomed = std::move(topLevel);
    topLevel.clear();
    topGaps = 0;
    byId.Clear();
    byOwner.Clear();
    doomed.clear();
    cores.clear();
    coreGaps = 0;
    endedQueue.clear();
    gameTimers.clear();
    realTimers.clear();
    staleTimers = 0;
    frameWaiters.clear();
    fixedWaiters.clear();
    endWaiters.clear();
}

void RoutineScheduler::QueueEnded(const std::shared_ptr<RoutineCore>& core)
{
    if (!core->sweepQueued) {
        core->sweepQueued = true;
        endedQueue.push_back(core);
    }
}

bool RoutineScheduler::Ended(const RoutineCore& core)
{
    std::shared_ptr<RoutineCore> holder;
    for (const RoutineCore* c = &core;;) {
        if (!c->alive || c->done || c->stopRequested || (c->hasOwner && !c->owner.Get())) {
            return true;
        }
        if (!c->nested) {
            return false;
        }
        holder = c->parent.lock();
        if (!holder) {
            return true;
        }
        c = holder.get();
    }
}

bool RoutineScheduler::Ready(RoutineCore& core, WaitKind phase) const
{
    switch (core.kind) {
    case WaitKind::NextFrame:
        return phase == WaitKind::NextFrame && clock.frameCount > core.suspendFrame;
    case WaitKind::GameTime:
        return phase == WaitKind::NextFrame && clock.frameCount > core.suspendFrame &&
               clock.gameTime + TimeEpsilon >= core.target;
    case WaitKind::RealTime:
        return phase == WaitKind::NextFrame && clock.frameCount > core.suspendFrame &&
               clock.realTime + TimeEpsilon >= core.target;
    case WaitKind::Poll:
        return phase == WaitKind::NextFrame && clock.frameCount > core.suspendFrame &&
               !(core.keepWaiting && core.keepWaiting());
    case WaitKind::Nested:
        return phase == WaitKind::NextFrame && !(core.keepWaiting && core.keepWaiting());
    case WaitKind::FixedStep:
        return phase == WaitKind::FixedStep && clock.fixedStepCount > core.suspendFixedStep;
    case WaitKind::EndOfFrame:
        return phase == WaitKind::EndOfFrame && clock.frameCount > core.suspendEndFrame;
    case WaitKind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineCore>& core)
{
    if (!core->handle || Ended(*core)) {
        QueueEnded(core);
        return;
    }
    core->kind = WaitKind::None;
    core->keepWaiting = nullptr;
    core->running = true;
    ++resumeDepth;
    core->handle.resume();
    --resumeDepth;
    core->running = false;
    if (Ended(*core)) {
        QueueEnded(core);
        return;
    }
    if (core->kind == WaitKind::EndOfFrame) {
        // Within the end-of-frame phase the wait is for the next frame's end.
        core->suspendEndFrame = clock.frameCount - (Engine::Current().InEndOfFramePhase() ? 0 : 1);
    }
    Enlist(core);
}

namespace {

// Timer queues are min-heaps on the target time.
bool LaterTimer(const auto& a, const auto& b)
{
    return a.target > b.target || (a.target == b.target && a.serial > b.serial);
}

} // namespace

void RoutineScheduler::Enlist(const std::shared_ptr<RoutineCore>& core)
{
    switch (core->kind) {
    case WaitKind::GameTime:
    case WaitKind::RealTime: {
        std::vector<TimerEntry>& queue = core->kind == WaitKind::GameTime ? gameTimers : realTimers;
        core->timerSerial = nextTimerSerial++;
        queue.push_back({core->target, core->timerSerial, core});
        std::push_heap(queue.begin(), queue.end(),
                       [](const auto& a, const auto& b) { return LaterTimer(a, b); });
        break;
    }
    case WaitKind::FixedStep:
        fixedWaiters.push_back(core);
        break;
    case WaitKind::EndOfFrame:
        endWaiters.push_back(core);
        break;
    default:
        frameWaiters.push_back(core);
        break;
    }
}

void RoutineScheduler::TakeCandidates(WaitKind phase, std::vector<std::shared_ptr<RoutineCore>>& out)
{
    std::vector<std::shared_ptr<RoutineCore>>& list = phase == WaitKind::FixedStep    ? fixedWaiters
                                                      : phase == WaitKind::EndOfFrame ? endWaiters
                                                                                      : frameWaiters;
    out.insert(out.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.clear();
    if (phase == WaitKind::NextFrame) {
        // Timed waits that are due; the others stay queued and cost nothing this frame.
        auto takeDue = [this, &out](std::vector<TimerEntry>& queue, double now) {
            while (!queue.empty() && queue.front().target <= now + TimeEpsilon) {
                std::pop_heap(queue.begin(), queue.end(),
                              [](const auto& a, const auto& b) { return LaterTimer(a, b); });
                TimerEntry entry = std::move(queue.back());
                queue.pop_back();
                if (entry.serial == entry.core->timerSerial) {
                    entry.core->timerSerial = 0;
                    out.push_back(std::move(entry.core));
                } else if (staleTimers > 0) {
                    --staleTimers;
                }
            }
        };
        takeDue(gameTimers, clock.gameTime);
        takeDue(realTimers, clock.realTime);
    }
    // Swept routines leave; the rest run in start order, as the list of every routine has them.
    std::erase_if(out, [this](const std::shared_ptr<RoutineCore>& c) { return !IsListed(*c); });
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->coreSlot < b->coreSlot; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void RoutineScheduler::PruneTimers()
{
    if (staleTimers < 64 || staleTimers * 2 < gameTimers.size() + realTimers.size()) {
        return;
    }
    for (std::vector<TimerEntry>* queue : {&gameTimers, &realTimers}) {
        std::erase_if(*queue, [](const TimerEntry& e) { return e.serial != e.core->timerSerial; });
        std::make_heap(queue->begin(), queue->end(),
                       [](const auto& a, const auto& b) { return LaterTimer(a, b); });
    }
    staleTimers = 0;
}

void RoutineScheduler::RunPhase(WaitKind phase)
{
    // Only the routines filed under this phase (and the due timed ones) are visited, in start order;
    // routines started during the phase are filed anew and wait for the next one. Nothing is swept
    // before the phase ends.
    const bool outer = !inPhase;
    inPhase = true;
    std::vector<std::shared_ptr<RoutineCore>> nestedPhase;
    std::vector<std::shared_ptr<RoutineCore>>& candidates = outer ? candidateScratch : nestedPhase;
    candidates.clear();
    TakeCandidates(phase, candidates);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::shared_ptr<RoutineCore>& held = candidates[i];
        const RoutineCore* core = held.get();
        // The routine's own marks first, then its wait, and only for one that is due the owner and
        // the routines holding it: a pass over routines that keep waiting reads nothing else. (An
        // owner that goes stops its routines itself.) A polled wait runs game code, so it is asked
        // only of a routine that is wholly live.
        if (!core->alive || core->done || core->stopRequested) {
            QueueEnded(held);
            continue;
        }
        const bool polled = core->kind == WaitKind::Poll || core->kind == WaitKind::Nested;
        if (!polled && !Ready(*held, phase)) {
            Enlist(held);
            continue;
        }
        if (Ended(*held)) {
            QueueEnded(held);
            continue;
        }
        if (Ready(*held, phase)) {
            Resume(held);
        } else {
            Enlist(held);
        }
    }
    candidates.clear();
    if (phase == WaitKind::NextFrame) {
        // Parents whose nested routine just finished go on in the same phase.
        std::vector<std::shared_ptr<RoutineCore>> parents;
        bool progressed = true;
        while (progressed) {
            progressed = false;
            parents.clear();
            std::erase_if(frameWaiters, [&parents](std::shared_ptr<RoutineCore>& c) {
                if (c->kind != WaitKind::Nested) {
                    return false;
                }
                parents.push_back(std::move(c));
                return true;
            });
            std::sort(parents.begin(), parents.end(),
                      [](const auto& a, const auto& b) { return a->coreSlot < b->coreSlot; });
            for (const std::shared_ptr<RoutineCore>& held : parents) {
                if (IsListed(*held) && !Ended(*held) && held->kind == WaitKind::Nested &&
                    Ready(*held, phase)) {
                    Resume(held);
                    progressed = true;
                } else {
                    Enlist(held);
                }
            }
        }
    }
    if (outer) {
        inPhase = false;
        SweepIfIdle();
    }
}

void RoutineScheduler::RunFramePhase()
{
    RunPhase(WaitKind::NextFrame);
}
void RoutineScheduler::RunFixedPhase()
{
    RunPhase(WaitKind::FixedStep);
}
void RoutineScheduler::RunEndOfFramePhase()
{
    RunPhase(WaitKind::EndOfFrame);
}

void RoutineScheduler::SweepIfIdle()
{
    if (resumeDepth == 0 && !inPhase && sweepHold == 0) {
        Sweep();
    }
}

void RoutineScheduler::ReleaseSweeps()
{
    if (sweepHold > 0 && --sweepHold == 0) {
        SweepIfIdle();
    }
}

void RoutineScheduler::Sweep()
{
    if (sweeping || endedQueue.empty()) {
        return;
    }
    sweeping = true;
    // Releasing a frame may stop or end more routines (its locals' destructors); those are swept
    // in the next round.
    while (!endedQueue.empty()) {
        std::vector<std::shared_ptr<RoutineCore>>& ended = sweepEnded;
        ended.clear();
        ended.swap(endedQueue);
        // Frames go in start order, as the routines were started.
        std::sort(ended.begin(), ended.end(),
                  [](const auto& a, const auto& b) { return a->coreSlot < b->coreSlot; });
        std::vector<Routine>& doomed = sweepDoomed;
        std::vector<const Component*>& owners = sweepOwners;
        owners.clear();
        // What the release reads of each routine lies in different places (its list entries, its
        // id's slot, its frame): the loads go out together before any is needed.
        for (const std::shared_ptr<RoutineCore>& core : ended) {
            if (core->coreSlot < cores.size()) {
                __builtin_prefetch(&cores[core->coreSlot]);
            }
            if (core->topSlot < topLevel.size()) {
                __builtin_prefetch(&topLevel[core->topSlot]);
                byId.Prefetch(core->id);
                if (core->handle) {
                    __builtin_prefetch(core->handle.address());
                }
            }
        }
        for (const std::shared_ptr<RoutineCore>& core : ended) {
            core->sweepQueued = false;
            if (core->timerSerial != 0) {
                core->timerSerial = 0; // its queued timer entry is stale now
                ++staleTimers;
            }
            if (core->coreSlot < cores.size() && cores[core->coreSlot] == core) {
                cores[core->coreSlot] = nullptr;
                core->coreSlot = SIZE_MAX;
                ++coreGaps;
            }
            // Top-level routines that ended release their frames, and with them every nested one.
            if (core->topSlot < topLevel.size() && topLevel[core->topSlot].core == core) {
                TopLevel& entry = topLevel[core->topSlot];
                doomed.push_back(std::move(entry.routine));
                byId.Erase(core->id);
                if (entry.ownerKey != nullptr) {
                    owners.push_back(entry.ownerKey);
                }
                entry = TopLevel{};
                core->topSlot = SIZE_MAX;
                ++topGaps;
            }
        }
        std::sort(owners.begin(), owners.end());
        owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
        for (const Component* owner : owners) {
            // Reading the owner's entry drops its ended routines, and the owner once none is left.
            byOwner.Collect(owner, ownedScratch);
            ownedScratch.clear();
        }
        doomed.clear();
        owners.clear();
        ended.clear();
    }
    CompactIfSparse();
    PruneTimers();
    sweeping = false;
}

void RoutineScheduler::CompactIfSparse()
{
    if (coreGaps > 0 && coreGaps * 2 >= cores.size()) {
        size_t kept = 0;
        for (auto& core : cores) {
            if (core) {
                core->coreSlot = kept;
                cores[kept++] = std::move(core);
            }
        }
        cores.resize(kept);
        coreGaps = 0;
    }
    if (topGaps > 0 && topGaps * 2 >= topLevel.size()) {
        size_t kept = 0;
        for (auto& entry : topLevel) {
            if (entry.core) {
                entry.core->topSlot = kept;
                if (&topLevel[kept] != &entry) {
                    topLevel[kept] = std::move(entry);
                }
                ++kept;
            }
        }
        topLevel.resize(kept);
        topGaps = 0;
    }
}

size_t RoutineScheduler::Count() const
{
    size_t n = 0;
    for (const auto& c : cores) {
        if (c && !Ended(*c)) {
            ++n;
        }
    }
    return n;
}

bool RoutineScheduler::IsRunning(int id) const
{
    const RoutineCore* core = byId.Find(id);
    return core != nullptr && !Ended(*core);
}

} // namespace engine
