#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
}

// A chain of hinged links built when the chain object is created: "O" and "I" links in turn, counted
// in links of the end type, each hinged to the one before; the chain's own body is its first link.
// The links start without collision and switch it on 0.3 s later with a random spin, so a chain thrown
// out of a junk pipe clears the pipe. While the frame rate is low the chain keeps pausing its collision.
class ChainBuilder : public engine::Cloneable<ChainBuilder> {
public:
    // Builds the chain.
    void Awake() override;
    // Switches collision on soon and plays the toss sound when the chain is seen.
    void Start() override;
    // Pauses collision while the frame rate is low.
    void Update() override;

    // Below this average frame rate the chain pauses its collision.
    static constexpr float LowFrameRate = 20.0f;

    // Range of the number of links of the end type.
    int minChainLength = 3;
    int maxChainLength = 10;
    // Templates of the two kinds of link (a 2D body with a hinge joint and a collider).
    std::string oLink;
    std::string iLink;
    // Distance from one link to the next along the chain's up axis, and each kind's depth step.
    float chainLinkOffset = 0.2625f;
    float oLinkZ = 0.0f;
    float iLinkZ = -0.1f;
    bool startWithO = false;
    bool endWithO = true;
    bool useThisAsFirstLink = true;
    // Kind of the next link to place.
    bool nextIsO = false;
    // The chain's bodies in build order.
    std::vector<engine::Handle<engine::Rigidbody2D>> segments;
    // The running low-frame-rate pause, 0 for none.
    int disableRoutine = 0;

    // Builds `target` links of the end type; the kinds alternate and the chain ends with the end type.
    void Build(int target);
    // After 0.3 s every link collides, falls and gets a random spin.
    engine::Routine EnableCollision();
    // Every link stops colliding and floats for 1 s, then collision comes back as at the start.
    engine::Routine TempDisableCollision();
    // Link kinds of a chain, in build order ('O' or 'I'), for these settings.
    static std::string Sequence(bool startWithO, bool endWithO, int target);

private:
    void SetCollision(bool on);
};
