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
    topLevel.push_back({std::move(routine), core});
    Resume(core);
    if (core->done || !core->alive) {
        Sweep();
        return 0;
    }
    return id;
}

void RoutineScheduler::StartNested(const std::shared_ptr<RoutineCore>& core, const Handle<Component>& owner,
                                   bool hasOwner)
{
    core->owner = owner;
    core->hasOwner = hasOwner;
    core->id = nextId++;
    cores.push_back(core);
    Resume(core);
}

void RoutineScheduler::Stop(int id)
{
    for (auto it = topLevel.begin(); it != topLevel.end(); ++it) {
        if (it->core->id == id) {
            if (it->core->running) {
                it->core->stopRequested = true;
                return;
            }
            Routine doomed = std::move(it->routine);
            topLevel.erase(it);
            sweepNeeded = true;
            return; // doomed's destructor ends the frame and every nested routine in it
        }
    }
}

void RoutineScheduler::StopByName(const Component* owner, const std::string& name)
{
    std::vector<int> ids;
    for (const TopLevel& t : topLevel) {
        if (t.core->hasOwner && t.core->owner.Get() == owner && t.core->name == name) {
            ids.push_back(t.core->id);
        }
    }
    for (int id : ids) {
        Stop(id);
    }
}

void RoutineScheduler::StopAllOf(const Component* owner)
{
    std::vector<int> ids;
    for (const TopLevel& t : topLevel) {
        if (t.core->hasOwner && (t.core->owner.Get() == owner || !t.core->owner.Get())) {
            ids.push_back(t.core->id);
        }
    }
    for (int id : ids) {
        Stop(id);
    }
}

void RoutineScheduler::StopAll()
{
    std::vector<TopLevel> doomed = std::move(topLevel);
    topLevel.clear();
    doomed.clear();
    cores.clear();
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
    if (!core->alive || core->done || !core->handle) {
        return;
    }
    if (core->hasOwner && !core->owner.Get()) {
        core->stopRequested = true;
        sweepNeeded = true;
        return;
    }
    core->kind = WaitKind::None;
    core->keepWaiting = nullptr;
    core->running = true;
    core->handle.resume();
    core->running = false;
    if (core->done || core->stopRequested) {
        sweepNeeded = true;
    }
    if (core->kind == WaitKind::EndOfFrame) {
        // Within the end-of-frame phase the wait is for the next frame's end.
        core->suspendEndFrame = clock.frameCount - (Engine::Current().InEndOfFramePhase() ? 0 : 1);
    }
}

void RoutineScheduler::RunPhase(WaitKind phase)
{
    // Routines started during the phase (appended) wait for the next one.
    size_t count = cores.size();
    for (size_t i = 0; i < count && i < cores.size(); ++i) {
        RoutineCore& core = *cores[i];
        if (!core.alive || core.done || core.stopRequested) {
            continue;
        }
        if (core.hasOwner && !core.owner.Get()) {
            core.stopRequested = true;
            sweepNeeded = true;
            continue;
        }
        if (Ready(core, phase)) {
            std::shared_ptr<RoutineCore> held = cores[i];
            Resume(held);
        }
    }
    if (phase == WaitKind::NextFrame) {
        // Parents whose nested routine just finished go on in the same phase.
        bool progressed = true;
        while (progressed) {
            progressed = false;
            for (size_t i = 0; i < cores.size(); ++i) {
                RoutineCore& core = *cores[i];
                if (core.alive && !core.done && !core.stopRequested && core.kind == WaitKind::Nested &&
                    Ready(core, phase)) {
                    std::shared_ptr<RoutineCore> held = cores[i];
                    Resume(held);
                    progressed = true;
                }
            }
        }
    }
    Sweep();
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

void RoutineScheduler::Sweep()
{
    if (sweeping || !sweepNeeded) {
        return;
    }
    sweeping = true;
    sweepNeeded = false;
    // Top-level routines that finished or were stopped release their frames.
    std::vector<Routine> doomed;
    for (auto it = topLevel.begin(); it != topLevel.end();) {
        RoutineCore& core = *it->core;
        bool ownerGone = core.hasOwner && !core.owner.Get();
        if (core.done || !core.alive || core.stopRequested || ownerGone) {
            doomed.push_back(std::move(it->routine));
            it = topLevel.erase(it);
        } else {
            ++it;
        }
    }
    doomed.clear();
    std::erase_if(cores, [](const std::shared_ptr<RoutineCore>& c) {
        return !c->alive || c->done || (c->hasOwner && !c->owner.Get());
    });
    sweeping = false;
}

size_t RoutineScheduler::Count() const
{
    size_t n = 0;
    for (const auto& c : cores) {
        if (c->alive && !c->done && !c->stopRequested) {
            ++n;
        }
    }
    return n;
}

bool RoutineScheduler::IsRunning(int id) const
{
    for (const TopLevel& t : topLevel) {
        if (t.core->id == id) {
            return t.core->alive && !t.core->done && !t.core->stopRequested;
        }
    }
    return false;
}

} // namespace engine
