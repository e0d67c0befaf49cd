/*
 * Keeps a set of named sounds and gives them one shared volume through `SoundManager`, the run's
 * pause choosing between 0 and 1.
 */
#include "hill_objects/common/LoopMuter.h"

#include "gameplay/RunContext.h"
#include "presentation/SoundManager.h"

LoopMuter::LoopMuter(std::initializer_list<const char*> names)
{
    loops.reserve(names.size());
    for (const char* name : names) {
        loops.emplace_back(name);
    }
}

bool LoopMuter::Update() const
{
    // Read once, so the volumes set and the answer returned to the caller rest on the same pause
    // state.
    const bool paused = RunContext::Current().IsPaused();
    SetVolume(paused ? 0.0f : 1.0f);
    return paused;
}

void LoopMuter::SetVolume(float volume) const
{
    // Only changes are made: the loops keep their volume between frames.
    for (const std::string& name : loops) {
        if (SoundManager::getVolume(name) != volume) {
            SoundManager::changeVolume(name, volume);
        }
    }
}

void LoopMuter::StopAll() const
{
    for (const std::string& name : loops) {
        SoundManager::StopSound(name);
    }
}
