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
    cores.push_back(core);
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
    sweepNeeded = true;
    SweepIfIdle();
}

void RoutineScheduler::StopListed(const std::vector<std::shared_ptr<RoutineCore>>& list)
{
    if (list.empty()) {
        return;
    }
    for (const auto& core : list) {
        core->stopRequested = true;
    }
    sweepNeeded = true;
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
            t.core->stopRequested = true;
        }
        sweepNeeded = true;
        return;
    }
    std::vector<TopLevel> doomed = std::move(topLevel);
    topLevel.clear();
    byId.clear();
    byOwner.clear();
    doomed.clear();
    cores.clear();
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
        sweepNeeded = true;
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
        sweepNeeded = true;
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
        std::shared_ptr<RoutineCore> held = cores[i];
        if (Ended(*held)) {
            sweepNeeded = true;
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
    if (sweeping || !sweepNeeded) {
        return;
    }
    sweeping = true;
    sweepNeeded = false;
    // Top-level routines that ended release their frames, and with them every nested routine.
    // One pass keeps the live ones in their order.
    std::vector<Routine> doomed;
    std::vector<const Component*> owners;
    auto kept = topLevel.begin();
    for (auto it = topLevel.begin(); it != topLevel.end(); ++it) {
        if (Ended(*it->core)) {
            doomed.push_back(std::move(it->routine));
            byId.erase(it->core->id);
            if (it->ownerKey != nullptr) {
                owners.push_back(it->ownerKey);
            }
        } else {
            if (kept != it) {
                *kept = std::move(*it);
            }
            ++kept;
        }
    }
    topLevel.erase(kept, topLevel.end());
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
    std::erase_if(cores, [](const std::shared_ptr<RoutineCore>& c) { return Ended(*c); });
    sweeping = false;
}

size_t RoutineScheduler::Count() const
{
    size_t n = 0;
    for (const auto& c : cores) {
        if (!Ended(*c)) {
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
