#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace engine {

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
    byId[id] = core;
    if (owner != nullptr) {
        byOwner[owner].push_back(core);
    }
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
    auto it = byId.find(id);
    if (it == byId.end()) {
        return;
    }
    // Only marked: the frame may be running (itself or a routine it holds), and the phase under way
    // walks the routine list. The sweep releases it.
    it->second->stopRequested = true;
    QueueEnded(it->second);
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
    auto it = byOwner.find(owner);
    if (it == byOwner.end()) {
        return;
    }
    std::vector<std::shared_ptr<RoutineCore>> named;
    for (const auto& w : it->second) {
        if (std::shared_ptr<RoutineCore> core = w.lock(); core && core->name == name && !Ended(*core)) {
            named.push_back(std::move(core));
        }
    }
    StopListed(named);
}

void RoutineScheduler::StopAllOf(const Component* owner)
{
    auto it = byOwner.find(owner);
    if (it == byOwner.end()) {
        return;
    }
    std::vector<std::shared_ptr<RoutineCore>> owned;
    for (const auto& w : it->second) {
        if (std::shared_ptr<RoutineCore> core = w.lock(); core && !Ended(*core)) {
            owned.push_back(std::move(core));
        }
    }
    StopListed(owned);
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
    byId.clear();
    byOwner.clear();
    doomed.clear();
    cores.clear();
    coreGaps = 0;
    endedQueue.clear();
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
    }
    if (core->kind == WaitKind::EndOfFrame) {
        // Within the end-of-frame phase the wait is for the next frame's end.
        core->suspendEndFrame = clock.frameCount - (Engine::Current().InEndOfFramePhase() ? 0 : 1);
    }
}

void RoutineScheduler::RunPhase(WaitKind phase)
{
    // The list only grows during the phase (nothing is swept before its end), so indices stay
    // put; routines started during the phase (appended) wait for the next one.
    const bool outer = !inPhase;
    inPhase = true;
    size_t count = cores.size();
    for (size_t i = 0; i < count && i < cores.size(); ++i) {
        const RoutineCore* core = cores[i].get();
        if (core == nullptr) {
            continue; // left by the sweep
        }
        // The routine's own marks first, then its wait, and only for one that is due the owner and
        // the routines holding it: a pass over routines that keep waiting reads nothing else. (An
        // owner that goes stops its routines itself.) A polled wait runs game code, so it is asked
        // only of a routine that is wholly live.
        if (!core->alive || core->done || core->stopRequested) {
            QueueEnded(cores[i]);
            continue;
        }
        const bool polled = core->kind == WaitKind::Poll || core->kind == WaitKind::Nested;
        if (!polled && !Ready(*cores[i], phase)) {
            continue;
        }
        std::shared_ptr<RoutineCore> held = cores[i];
        if (Ended(*held)) {
            QueueEnded(held);
            continue;
        }
        if (Ready(*held, phase)) {
            Resume(held);
        }
    }
    if (phase == WaitKind::NextFrame) {
        // Parents whose nested routine just finished go on in the same phase.
        bool progressed = true;
        while (progressed) {
            progressed = false;
            for (size_t i = 0; i < cores.size(); ++i) {
                if (!cores[i] || cores[i]->kind != WaitKind::Nested) {
                    continue;
                }
                std::shared_ptr<RoutineCore> held = cores[i];
                if (!Ended(*held) && held->kind == WaitKind::Nested && Ready(*held, phase)) {
                    Resume(held);
                    progressed = true;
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
        std::vector<std::shared_ptr<RoutineCore>> ended;
        ended.swap(endedQueue);
        // Frames go in start order, as the routines were started.
        std::sort(ended.begin(), ended.end(),
                  [](const auto& a, const auto& b) { return a->coreSlot < b->coreSlot; });
        std::vector<Routine> doomed;
        std::vector<const Component*> owners;
        for (const std::shared_ptr<RoutineCore>& core : ended) {
            core->sweepQueued = false;
            if (core->coreSlot < cores.size() && cores[core->coreSlot] == core) {
                cores[core->coreSlot] = nullptr;
                core->coreSlot = SIZE_MAX;
                ++coreGaps;
            }
            // Top-level routines that ended release their frames, and with them every nested one.
            if (core->topSlot < topLevel.size() && topLevel[core->topSlot].core == core) {
                TopLevel& entry = topLevel[core->topSlot];
                doomed.push_back(std::move(entry.routine));
                byId.erase(core->id);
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
            auto it = byOwner.find(owner);
            if (it == byOwner.end()) {
                continue;
            }
            std::erase_if(it->second, [](const std::weak_ptr<RoutineCore>& w) {
                std::shared_ptr<RoutineCore> core = w.lock();
                return !core || Ended(*core);
            });
            if (it->second.empty()) {
                byOwner.erase(it);
            }
        }
        doomed.clear();
    }
    CompactIfSparse();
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
    auto it = byId.find(id);
    return it != byId.end() && !Ended(*it->second);
}

} // namespace engine
