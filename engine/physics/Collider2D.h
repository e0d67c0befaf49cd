#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsBodyLink.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Vec2;

namespace engine {

class Rigidbody2D;

// One shape of a collider in the collider object's local space, before offset and scale.
struct ColliderShape {
    enum class Kind {
        Circle,
        Polygon,
        Chain
    };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0.0f;
    // Polygon: closed outlines combined by even-odd nesting. Chain: one open polyline.
    std::vector<std::vector<Vec2>> paths;
    // Chain: collides only on the left of the direction its points run (see EdgeCollider2D).
    bool oneSided = false;
};

// Base of every 2D collider. It belongs to the nearest enabled rigidbody on its object or up its
// parents; without one it gets its own static body that follows its transform. After a reparent it
// moves to its new nearest body at the next fixed step, its ongoing touches kept. Its layer is its
// object's layer. Contacts and triggers are reported per collider, however many pieces its shape
// is split into. When its object is deactivated together with its body's object (a pool parking
// it), its pieces are kept out of the simulation and come back with the object, unsplit again
// unless the shape, the scale or the nearest body changed meanwhile.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return trigger; }
    // Switching the flag ends current contacts (exits) and starts over as the new kind.
    void SetTrigger(bool value);
    Vec2 offset() const { return shapeOffset; }
    void SetOffset(Vec2 value);
    // Shared material (nullptr: friction 0.4, bounciness 0). Re-assign after editing its values.
    const PhysicsMaterial2DPtr& sharedMaterial() const { return material; }
    void SetSharedMaterial(PhysicsMaterial2DPtr value);
    float friction() const;
    float bounciness() const;
    // Spreads the body's mass between its colliders; the body's total mass stays its own setting.
    float density() const { return shapeDensity; }
    void SetDensity(float value);
    // Lets an effector on this object act through this collider.
    bool usedByEffector() const { return effectorUse; }
    void SetUsedByEffector(bool value);

    // The rigidbody this collider moves with, or nullptr when it has its own static body.
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounds of the shape (zero size while the collider is not in the world).
    Bounds bounds() const;
    // True when the world point lies inside a solid piece of this collider.
    bool OverlapPoint(Vec2 worldPoint) const;
    // True while the collider has pieces in the world.
    bool isInWorld() const { return id != 0; }
    // Number of colliders touching this one now (contacts and triggers).
    int TouchingCount() const;

    // Physics-world internals.
    // Shapes in local space; subclasses describe their geometry here.
    virtual std::vector<ColliderShape> LocalShapes() const = 0;
    // Rebuilds the pieces from the current geometry and pose (deferred while the world steps).
    void Rebuild();
    // Removes the pieces from the body; exits follow as their touches end. With keepOwnBody an own
    // static body stays, empty and unlisted, for AttachToBody to fill again.
    void DetachFromBody(bool keepOwnBody = false);
    // Creates the pieces on the nearest body, or on an own static body (the kept one, if any).
    void AttachToBody();
    // Builds the pieces again on the nearest body (or an own static body) now; touches that go on
    // give no exit and no second enter.
    void Reattach();
    const std::vector<b2Fixture*>& pieces() const { return fixtures; }
    uint64_t physicsId() const { return id; }
    void SetPhysicsId(uint64_t value) { id = value; }
    // Nearest enabled rigidbody with a body on this object or up its parents. Kept from the last
    // climb while GameObject::StructureEditCount() reads the same.
    Rigidbody2D* NearestBody() const;
    // A piece was destroyed by the world together with its body.
    void ForgetPiece(b2Fixture* piece);
    // The world is going away: drop every pointer into it.
    void ForgetWorld();
    // Transform stamp at the last relative-pose check.
    uint64_t checkedStamp = 0;
    int cachedLayer() const { return layerCache; }
    void SetCachedLayer(int layer) { layerCache = layer; }
    PhysicsBodyLink* ownBodyLink() { return body ? &ownLink : nullptr; }
    // Pose of this collider relative to its body when the pieces were built.
    bool RelativePoseChanged() const;
    // Parked with its inactive object: pieces kept, out of the simulation.
    bool isParked() const { return parked; }
    // The shape changed while parked: the pieces are built again at the next step.
    bool rebuildPending = false;

protected:
    // Call when the geometry changed.
    void GeometryChanged();
    // A collider that is one open line (LocalShapes gives a single chain) lends its local points
    // (before offset) for building, so a ground rebuilt at every stretch copies them once.
    struct LocalLine {
        const std::vector<Vec2>* points = nullptr; // nullptr: not a line, LocalShapes is built
        bool oneSided = false;
    };
    virtual LocalLine Line() const { return {}; }

private:
    Rigidbody2D* ClimbToNearestBody() const;
    void BuildPieces(b2Body* target);
    // Builds the chains of one open line from its world points, welded and placed on the body.
    void AddChains(std::vector<b2Vec2>& line, bool oneSided, bool mirrored, b2FixtureDef& def,
                   b2Body* target);
    void ApplyMaterial();
    bool ParksWithItsBody() const;
    void Park();
    void Unpark();

    bool trigger = false;
    Vec2 shapeOffset;
    PhysicsMaterial2DPtr material;
    float shapeDensity = 1.0f;
    bool effectorUse = false;

    uint64_t id = 0;
    int layerCache = 0;
    bool parked = false;
    std::vector<b2Fixture*> fixtures;
    b2Body* body = nullptr; // own static body, when no rigidbody is above
    PhysicsBodyLink ownLink;
    Handle<Rigidbody2D> attached;
    // Collider-to-body pose at build time: position, angle, scale.
    Vec2 builtPosition;
    float builtAngle = 0.0f;
    Vec2 builtScale{1.0f, 1.0f};
    // NearestBody's last answer and the structure edit count it was found at (0: none yet).
    mutable Rigidbody2D* nearestCache = nullptr;
    mutable uint64_t nearestStamp = 0;
};

} // namespace engine
