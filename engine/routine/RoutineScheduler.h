#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/KeyIndex.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineIdTable.h"

namespace engine {

class Component;
struct Clock;

// Runs routines in the engine's phases: per-frame waits after the per-frame callbacks, fixed-step
// waits inside each fixed step, end-of-frame waits after rendering. Routines end with their owner.
// Stopping or finishing only marks a routine; frames are released by a sweep between phases (and
// at once when no routine is running and no phase is under way), never under a running routine.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();

    // Starts a routine (runs it up to its first wait). Returns its id, 0 when it finished at once.
    int Start(Routine routine, Component* owner, std::string name = {});
    // Starts a nested routine whose frame is owned by its parent's wait.
    void StartNested(const std::shared_ptr<RoutineCore>& core, const std::shared_ptr<RoutineCore>& parent);
    void Stop(int id);
    void StopByName(const Component* owner, const std::string& name);
    void StopAllOf(const Component* owner);
    void StopAll();
    // While held, stopped routines wait to be released together when the hold ends (one sweep for a
    // batch of destroyed owners instead of one each). Holds nest.
    void HoldSweeps() { ++sweepHold; }
    void ReleaseSweeps();

    // Resumes routines whose per-frame wait is over.
    void RunFramePhase();
    // Resumes routines waiting for the next fixed step.
    void RunFixedPhase();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    // Number of live routines (top level and nested).
    size_t Count() const;
    // True while a routine with this id is live.
    bool IsRunning(int id) const;

    // The scheduler of the running engine.
    static RoutineScheduler& Current();

private:
    struct TopLevel {
        Routine routine;
        std::shared_ptr<RoutineCore> core;
        const Component* ownerKey = nullptr;
    };
    bool Ready(RoutineCore& core, WaitKind phase) const;
    // Stopped, finished, owner gone, or held by a routine that is.
    static bool Ended(const RoutineCore& core);
    // A routine counts in the index by owner until it has ended.
    struct NotEnded {
        bool operator()(const RoutineCore& core) const { return !Ended(core); }
    };
    void Resume(const std::shared_ptr<RoutineCore>& core);
    // Releases the frames of ended routines when that is safe (no routine running, no phase).
    void SweepIfIdle();
    void Sweep();
    // Queues an ended routine for the next sweep (once).
    void QueueEnded(const std::shared_ptr<RoutineCore>& core);
    // Closes the gaps the sweep left in the routine lists once they are many (amortised).
    void CompactIfSparse();
    // Marks every routine in the list that is still live as stopped.
    void StopListed(const std::vector<std::shared_ptr<RoutineCore>>& list);
    void RunPhase(WaitKind phase);
    // Files a suspended routine under what it waits for: a timer queue for game and real time
    // waits, the list of its phase otherwise.
    void Enlist(const std::shared_ptr<RoutineCore>& core);
    // Moves the routines of a phase (and, for the frame phase, the timed ones that are due) to
    // `out`, in start order.
    void TakeCandidates(WaitKind phase, std::vector<std::shared_ptr<RoutineCore>>& out);
    bool IsListed(const RoutineCore& core) const
    {
        return core.coreSlot < cores.size() && cores[core.coreSlot].get() == &core;
    }
    // Drops the timer entries of swept or re-filed routines once they are as many as the others.
    void PruneTimers();

    const Clock& clock;
    // Every routine and every top-level one, in start order. The sweep leaves a gap (nullptr core)
    // where an ended routine was, so it costs what ended, not what runs; gaps close in one pass once
    // they are as many as the live ones, never during a phase.
    std::vector<std::shared_ptr<RoutineCore>> cores;
    std::vector<TopLevel> topLevel;
    size_t coreGaps = 0;
    size_t topGaps = 0;
    // Routines that ended since the last sweep, found as they end (stop, finish, owner gone) or
    // when a phase meets them.
    std::vector<std::shared_ptr<RoutineCore>> endedQueue;
    // The sweep's lists, kept so that a sweep allocates nothing once they have grown.
    std::vector<std::shared_ptr<RoutineCore>> sweepEnded;
    std::vector<Routine> sweepDoomed;
    std::vector<const Component*> sweepOwners;
    std::vector<std::shared_ptr<RoutineCore>> ownedScratch;
    // Live top-level routines by id, and by owner in start order (stopping them costs what they
    // are, not what the scheduler runs). Ended ones leave at the sweep; the routines themselves
    // are held by the lists above.
    RoutineIdTable byId;
    // Suspended routines by what they wait for, so a phase visits only those it may resume: game
    // and real time waits in queues ordered by their target time, the others in one list per phase
    // (frame: next frame, polled and nested waits). Each phase takes its list and files again those
    // that keep waiting.
    struct TimerEntry {
        double target;
        uint64_t serial;
        std::shared_ptr<RoutineCore> core;
    };
    std::vector<TimerEntry> gameTimers;
    std::vector<TimerEntry> realTimers;
    size_t staleTimers = 0;
    uint64_t nextTimerSerial = 1;
    std::vector<std::shared_ptr<RoutineCore>> frameWaiters;
    std::vector<std::shared_ptr<RoutineCore>> fixedWaiters;
    std::vector<std::shared_ptr<RoutineCore>> endWaiters;
    std::vector<std::shared_ptr<RoutineCore>> candidateScratch;
    KeyIndex<RoutineCore, NotEnded> byOwner;
    int nextId = 1;
    int resumeDepth = 0; // routines inside resume() right now
    bool inPhase = false;
    bool sweeping = false;
    int sweepHold = 0;
};

} // namespace engine
