#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"
#include "hill_objects/common/LoopMuter.h"

namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

// The life every rescue creature shares (the shark, the fly, the hamster ball, the slug). A rescue
// continues a finished run: the hill spawns the creature at the character, it flies in from above,
// picks the character up, carries it on until its limit and explodes, throwing the character onward.
// The concrete creature derives from this class (`engine::Cloneable<Creature, RescueCreature>`), calls
// `FlyIn` from its `Start`, composes its pick-up (`Attach`, called when the fly-in lands) and its end
// (`Explode`) from the steps below, and lists its loop sounds in `loops`. As a ride it bursts once the
// character left it (`Left` calls `Explode`); `BeginExplode` makes that re-entrant call return at once.
class RescueCreature : public RescueRide {
public:
    // Where the creature appears relative to the character, and where it lands.
    static constexpr float spawnAhead = 8.0f;
    static constexpr float spawnBehind = -16.0f;
    static constexpr float spawnHeight = 15.36f;
    static constexpr float pickupHeight = 1.75f;
    // Seconds of the fly-in (both moves and the turn).
    static constexpr float flyInTime = 0.75f;
    // The pick-up burst: sprites, half ranges of their offsets, their depth and scale range.
    static constexpr int burstCount = 8;
    static constexpr engine::Vec2 burstSpread{3.0f, 1.5f};
    static constexpr float burstDepth = 0.03f;
    static constexpr float burstMinScale = 1.0f;
    static constexpr float burstMaxScale = 1.5f;
    // The end: sprites, half ranges of their offsets, their depth and scale.
    static constexpr int explosionCount = 5;
    static constexpr engine::Vec2 explosionSpread{2.0f, 1.0f};
    static constexpr float explosionDepth = 1.0f;
    static constexpr float explosionScale = 0.8f;
    // Rides on the creature of one kind that earn its ride achievement.
    static constexpr int RideAchievementCount = 3;

    // How the creature arrives.
    struct FlyInDef {
        // x offset from the character: `spawnAhead`, or `spawnBehind` for a creature from behind.
        float offsetX = spawnAhead;
        // The arrival sound; looped (started unless already playing) when `loopArrival` is set.
        std::string arrivalSound;
        bool loopArrival = false;
        // One full relative turn about z during the fly-in.
        bool spin = true;
    };

    // One picture a debris piece may show: a sprite of a collection.
    struct DebrisSprite {
        std::string collection;
        std::string sprite;
    };

    // The pieces an end throws out. Each lies under the creature's parent at a random offset of
    // ±`spreadX` in x and 0..`maxLiftY` in y, `explosionDepth` toward the viewer, turned by a whole
    // number of degrees, and gets an impulse (r × f, f) with r in -1..1 and f in `minImpulse`..
    // `maxImpulse`, and a whole spin of -180..179 degrees per second.
    struct DebrisDef {
        std::string templateName;
        int count = 0;
        // The pieces' object name; empty keeps the template's name.
        std::string name;
        // One drawn per piece; empty keeps the template's picture.
        std::vector<DebrisSprite> sprites;
        // Uniform scale range (equal ends give a fixed scale).
        float minScale = 0.75f;
        float maxScale = 1.0f;
        float minImpulse = 2.0f;
        float maxImpulse = 5.0f;
        float spreadX = 2.0f;
        float maxLiftY = 1.0f;
    };

    // Stops the loops when the creature goes without having exploded (with the scene, for example).
    void OnDestroy() override;

    // The pick-up, when the fly-in's vertical move completes.
    virtual void Attach() = 0;
    // The end of the ride; also called by the character's detach while it rides the creature.
    virtual void Explode() = 0;
    // The character left: the creature bursts.
    void Left() override { Explode(); }

    // The run distance at the pick-up.
    int startDistance = 0;
    // Between the pick-up and the end.
    bool isRiding = false;
    // The end has begun; later ends return at once.
    bool exploded = false;

    // The held creatures' limit (the fly, the hamster ball, the slug; the shark ends by its flops).
    // A run-distance gain ends the ride when `maxDistance` > 0; else the idle and the boost seconds,
    // counted apart from the pick-up on.
    int maxDistance = -1;
    float maxIdleTime = 0.0f;
    float maxBoostTime = 0.0f;
    float curIdleTime = 0.0f;
    float curBoostTime = 0.0f;
    // The finger is held.
    bool isBoosting = false;

    // The loops muted while the run is paused and stopped when the creature goes unexploded.
    LoopMuter loops;

    // The distance the run has travelled (0 without a run).
    static int RunDistance();
    // The 18 trash pictures ("Trash_01".."Trash_18") the hill's debris share.
    static std::vector<DebrisSprite> TrashSprites();

protected:
    // Places the creature above the character (rotation 0), plays the arrival sound, and moves it
    // linearly onto the character's x and y + `pickupHeight` in `flyInTime`; the vertical move's end
    // calls `Attach`. Nothing moves without a character.
    void FlyIn(const FlyInDef& def);
    // Records the run distance as `startDistance`.
    void RecordStartDistance();
    // The pick-up burst of `burstCount` explosion sprites around the creature, under its parent;
    // `sound` (none when empty) plays once.
    void AttachBurst(const std::string& explosionTemplate, const std::string& sound = "");
    // Lets go of whatever holds the character, then seats it on this creature.
    void BoardCharacter();
    // Sets the loops' volumes by the run's pause; true while paused (the creature then does nothing).
    bool MuteLoopsWhilePaused();
    // Marks the end; false when it had begun already (the nested call from the character's detach).
    bool BeginExplode();
    // Lets the character go when it still rides this creature.
    void ReleaseCharacter();
    // The throw-on of the held creatures: the body's velocity and spin go to the character, which
    // cries out.
    void ThrowCharacter(const engine::Rigidbody2D* body);
    // "explosion-tiny" and `explosionCount` explosion sprites around the creature, under its parent.
    void Explosion(const std::string& explosionTemplate);
    // Throws out the pieces; returns how many were made (0 without the template).
    int SpawnDebris(const DebrisDef& def);
    // Counts the frame into the idle or the boost seconds.
    void CountRideTime(float dt);
    // True once the ride's limit is reached.
    bool RideLimitReached() const;
    // The character's hit cry.
    static void PlayCharacterHitSound();
    // The start of a held creature's end: `sound` plays, the loops stop, the character is let go and
    // takes `body`'s motion.
    void LetGoWithSound(const std::string& sound, const engine::Rigidbody2D* body);
    // The close of a held creature's end: the explosion, `count` pieces of `debrisTemplate` (keeping
    // their template's picture and name) and the creature gone.
    void BurstAndGo(const std::string& explosionTemplate, const std::string& debrisTemplate, int count);
    // Every body of `bodies` kinematic (the fly-in follows its moves) or dynamic (released for physics).
    static void SetBodiesKinematic(const std::vector<engine::Handle<engine::Rigidbody2D>>& bodies,
                                   bool kinematic);
    // Every body of the creature and its children, its own included.
    std::vector<engine::Handle<engine::Rigidbody2D>> CollectBodies() const;
};
