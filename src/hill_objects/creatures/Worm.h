#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

// A worm in the ground of both hills ("Worm"): when the character comes near it spits eight grubs
// ("Grub", the template `grubTemplate`) from its child "Spawn" into the hill's physics, one every
// tenth of a second. The hill parks it for reuse and re-arms it with `InitWorm`.
class Worm : public engine::Cloneable<Worm, WormHazard> {
public:
    // Arms the worm.
    void Start() override;
    // Watches for the character unless the run is paused or the worm has spat.
    void Update() override;

    // Template of the grubs.
    std::string grubTemplate = "Grub";
    // The worm has spat its grubs.
    bool didSpawn = false;

    // Distance (world units) at which the worm spits, the number of grubs and the seconds between two.
    static constexpr float SpawnRange = 10.0f;
    static constexpr int GrubCount = 8;
    static constexpr float GrubSpacing = 0.1f;

    // Faces the worm left or right with equal chance and arms it again.
    void InitWorm() override;

private:
    engine::Routine SpawnGrubs();
    void SpawnGrub();
};
