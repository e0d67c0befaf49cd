#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class Rigidbody2D;
class Transform;
} // namespace engine

// The toaster (template "Toaster_Dud"): it pops its contents out once, when it starts to fall, when the
// character comes within `wobzelProximityToLaunch`, or only when the character touches it
// (`launchOnHitOnly`). The contents are inactive bodies inside the template, copied to the launch points
// and thrown along the toaster's launch direction; the toaster recoils and stays as an empty prop.
class Toaster : public engine::Cloneable<Toaster> {
public:
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The inactive contents, used as templates.
    std::vector<engine::Handle<engine::Rigidbody2D>> objectsToLaunch;
    std::vector<engine::Handle<engine::Transform>> positionsToLaunch;
    // The throw, in the toaster's own frame.
    engine::Vec2 launchForce;
    bool launchOnHitOnly = false;
    // Distance to the character that pops it; 0 or less: it pops when it falls.
    float wobzelProximityToLaunch = 0.0f;
    bool hasLaunched = false;
    engine::Handle<engine::Rigidbody2D> selfRB;
    // It counts as falling below this vertical speed.
    static constexpr float FallSpeed = -0.075f;

    // Pops the contents out.
    void LaunchObjects();
};
