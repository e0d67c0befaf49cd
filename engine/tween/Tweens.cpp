/*
 * Builds tweens out of a getter, a setter and an end value or offset, then hands them to the
 * current TweenManager. The transform factories check for a null target, pick the accessors for
 * world position, local position, scale or z angle, and finish in Bind, which ties the tween to
 * its target before Register adds it. Value and DelayedCall skip Bind, so no object's destruction
 * ends them. The kill, pause and play calls only forward to the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/BlendTween.h"
#include "engine/tween/IntervalTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using Vec3Get = std::function<Vec3()>;
using Vec3Set = std::function<void(const Vec3&)>;
using FloatGet = std::function<float()>;
using FloatSet = std::function<void(const float&)>;

// The accessors capture the bare pointer and do not keep the transform alive. They rely on Bind:
// the tween is tied to the transform's object and is dropped when that object is destroyed.
Vec3Get WorldGet(Transform* t)
{
    return [t] { return t->position(); };
}
Vec3Set WorldSet(Transform* t)
{
    return [t](const Vec3& p) { t->SetPosition(p); };
}
Vec3Get LocalGet(Transform* t)
{
    return [t] { return t->localPosition(); };
}
Vec3Set LocalSet(Transform* t)
{
    return [t](const Vec3& p) { t->SetLocalPosition(p); };
}

// Reads and writes one axis (0 x, 1 y, 2 z) of a vector property.
float& Axis(Vec3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Which vector of a transform an axis tween reads and writes.
enum class AxisOf {
    WorldPosition,
    LocalPosition,
    LocalScale
};

// LocalScale leaves the switch and is served by the final return, so every path yields a value.
// Write is built the same way and must cover the same cases, or an axis tween would read one
// property and change another.
Vec3 Read(const Transform* t, AxisOf of)
{
    switch (of) {
    case AxisOf::WorldPosition:
        return t->position();
    case AxisOf::LocalPosition:
        return t->localPosition();
    case AxisOf::LocalScale:
        break;
    }
    return t->localScale();
}

void Write(Transform* t, AxisOf of, const Vec3& v)
{
    switch (of) {
    case AxisOf::WorldPosition:
        t->SetPosition(v);
        return;
    case AxisOf::LocalPosition:
        t->SetLocalPosition(v);
        return;
    case AxisOf::LocalScale:
        break;
    }
    t->SetLocalScale(v);
}

// The getter and setter of one axis hold only the transform and which axis: small enough for the
// callbacks to keep them inline, so an axis tween allocates nothing beyond its own record.
FloatGet AxisGet(Transform* t, AxisOf of, int axis)
{
    return [t, of, axis] {
        Vec3 v = Read(t, of);
        // Axis returns a reference into the local vector, but the lambda's deduced return type is
        // plain float, so the value is copied out before the vector goes away.
        return Axis(v, axis);
    };
}
FloatSet AxisSet(Transform* t, AxisOf of, int axis)
{
    return [t, of, axis](const float& value) {
        // The whole vector is read again on each step and only one component replaced. That lets
        // an x tween and a y tween run on the same transform together: caching the vector at the
        // start would make each undo the other's progress.
        Vec3 v = Read(t, of);
        Axis(v, axis) = value;
        Write(t, of, v);
    };
}

Vec3Get ScaleGet(Transform* t)
{
    return [t] { return t->localScale(); };
}
Vec3Set ScaleSet(Transform* t)
{
    return [t](const Vec3& s) { t->SetLocalScale(s); };
}

// Needs a non-null target, since it asks it for its game object. Both the transform and that
// object are recorded, so the tween can be found by either address. This happens before Register,
// so the manager receives the tween with its keys already in place.
template <class Core> Tween Bind(Transform* target, std::shared_ptr<Core> core)
{
    core->SetTarget(target, static_cast<const void*>(target->gameObject()));
    return Tweens::Register(std::move(core));
}

Tween MoveAxis(Transform* target, float to, float seconds, int axis, bool local)
{
    const AxisOf of = local ? AxisOf::LocalPosition : AxisOf::WorldPosition;
    auto core =
        Tweens::Make<PropertyTween<float>>(AxisGet(target, of, axis), AxisSet(target, of, axis), to, seconds);
    return Bind(target, core);
}

// Animates only the z angle; x and y are read back on each step and written unchanged. The mode
// does not affect the accessors, only how the two end angles are adjusted in resolve.
Tween RotateZ(Transform* target, float zDegrees, float seconds, RotateMode mode, bool local)
{
    FloatGet get;
    FloatSet set;
    if (local) {
        get = [target] { return target->localEulerAngles().z; };
        set = [target](const float& z) {
            Vec3 e = target->localEulerAngles();
            target->SetLocalEulerAngles({e.x, e.y, z});
        };
    } else {
        get = [target] { return target->eulerAngles().z; };
        set = [target](const float& z) {
            Vec3 e = target->eulerAngles();
            target->SetEulerAngles({e.x, e.y, z});
        };
    }
    auto core = Tweens::Make<PropertyTween<float>>(std::move(get), std::move(set), zDegrees, seconds);
    core->resolve = [mode](float& start, float& end) {
        switch (mode) {
        case RotateMode::Shortest:
            // The end is re-expressed relative to the start, so it may leave the 0 to 360 range.
            // From 350 to 10 the difference is 20, the end becomes 370, and the tween turns 20
            // degrees forward instead of 340 back.
            end = start + DeltaAngle(start, end);
            break;
        case RotateMode::Beyond360:
            // Both angles stay as given: from 0 to 720 makes two full turns.
            break;
        case RotateMode::Plain:
            // Wrapping both ends drops whole turns but keeps the long way round: 350 to 370
            // becomes 350 to 10, which runs back through 340 degrees.
            start = Repeat(start, 360.0f);
            end = Repeat(end, 360.0f);
            break;
        }
    };
    return Bind(target, core);
}

} // namespace

Tween Tweens::Register(std::shared_ptr<TweenCore> core)
{
    // Add gets a copy of the pointer and the handle takes the original, so manager and handle
    // share the tween. The order matters: moving into the handle first would pass an empty pointer
    // to Add.
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

std::shared_ptr<TweenRecordPool> Tweens::CurrentPool()
{
    return TweenManager::Current().RecordPool();
}

// Shared exit for null targets. The handle it returns is empty and nothing reaches the manager, so
// the caller's completion callback has no tween to run from.
Tween Tweens::MissingTarget()
{
    Log::Warning("Tween: no target; nothing is tweened");
    return Tween();
}

Tween Tweens::Move(Transform* target, Vec3 to, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<PropertyTween<Vec3>>(WorldGet(target), WorldSet(target), to, seconds));
}

Tween Tweens::MoveLocal(Transform* target, Vec3 to, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<PropertyTween<Vec3>>(LocalGet(target), LocalSet(target), to, seconds));
}

Tween Tweens::MoveX(Transform* target, float to, float seconds)
{
    // The null test has to come before MoveAxis, which passes the target on to Bind unchecked.
    // Axis 0 is x, and false selects world space.
    return target ? MoveAxis(target, to, seconds, 0, false) : MissingTarget();
}
Tween Tweens::MoveY(Transform* target, float to, float seconds)
{
    return target ? MoveAxis(target, to, seconds, 1, false) : MissingTarget();
}
Tween Tweens::MoveZ(Transform* target, float to, float seconds)
{
    return target ? MoveAxis(target, to, seconds, 2, false) : MissingTarget();
}
Tween Tweens::MoveLocalX(Transform* target, float to, float seconds)
{
    return target ? MoveAxis(target, to, seconds, 0, true) : MissingTarget();
}
Tween Tweens::MoveLocalY(Transform* target, float to, float seconds)
{
    return target ? MoveAxis(target, to, seconds, 1, true) : MissingTarget();
}
Tween Tweens::MoveLocalZ(Transform* target, float to, float seconds)
{
    return target ? MoveAxis(target, to, seconds, 2, true) : MissingTarget();
}

Tween Tweens::BlendableMoveBy(Transform* target, Vec3 by, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    // The vector is an offset to add, not a destination, which is why this takes BlendTween where
    // Move takes PropertyTween.
    return Bind(target, Tweens::Make<BlendTween<Vec3>>(WorldGet(target), WorldSet(target), by, seconds));
}

Tween Tweens::BlendableLocalMoveBy(Transform* target, Vec3 by, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<BlendTween<Vec3>>(LocalGet(target), LocalSet(target), by, seconds));
}

Tween Tweens::Scale(Transform* target, Vec3 to, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<PropertyTween<Vec3>>(ScaleGet(target), ScaleSet(target), to, seconds));
}

Tween Tweens::Scale(Transform* target, float uniform, float seconds)
{
    // Needs no null check of its own, as the vector overload makes it.
    return Scale(target, Vec3(uniform, uniform, uniform), seconds);
}

Tween Tweens::ScaleX(Transform* target, float to, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target,
                Tweens::Make<PropertyTween<float>>(AxisGet(target, AxisOf::LocalScale, 0),
                                                   AxisSet(target, AxisOf::LocalScale, 0), to, seconds));
}
Tween Tweens::ScaleY(Transform* target, float to, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target,
                Tweens::Make<PropertyTween<float>>(AxisGet(target, AxisOf::LocalScale, 1),
                                                   AxisSet(target, AxisOf::LocalScale, 1), to, seconds));
}
Tween Tweens::ScaleZ(Transform* target, float to, float seconds)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target,
                Tweens::Make<PropertyTween<float>>(AxisGet(target, AxisOf::LocalScale, 2),
                                                   AxisSet(target, AxisOf::LocalScale, 2), to, seconds));
}

Tween Tweens::Rotate(Transform* target, float zDegrees, float seconds, RotateMode mode)
{
    return target ? RotateZ(target, zDegrees, seconds, mode, false) : MissingTarget();
}

Tween Tweens::RotateLocal(Transform* target, float zDegrees, float seconds, RotateMode mode)
{
    return target ? RotateZ(target, zDegrees, seconds, mode, true) : MissingTarget();
}

Tween Tweens::Path(Transform* target, std::vector<Vec3> waypoints, float seconds, int samplesPerSegment)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<PathTween>(WorldGet(target), WorldSet(target), std::move(waypoints),
                                                seconds, samplesPerSegment));
}

Tween Tweens::PathLocal(Transform* target, std::vector<Vec3> waypoints, float seconds, int samplesPerSegment)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<PathTween>(LocalGet(target), LocalSet(target), std::move(waypoints),
                                                seconds, samplesPerSegment));
}

Tween Tweens::PunchPosition(Transform* target, Vec3 punch, float seconds, int vibrato, float elasticity)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    // Works on the local position, so a parent that moves during the punch still carries the
    // object along.
    return Bind(target, Tweens::Make<PunchTween>(LocalGet(target), LocalSet(target), punch, seconds, vibrato,
                                                 elasticity));
}

Tween Tweens::PunchScale(Transform* target, Vec3 punch, float seconds, int vibrato, float elasticity)
{
    if (target == nullptr) {
        return MissingTarget();
    }
    return Bind(target, Tweens::Make<PunchTween>(ScaleGet(target), ScaleSet(target), punch, seconds, vibrato,
                                                 elasticity));
}

Tween Tweens::Value(float from, float to, float seconds, std::function<void(float)> onStep)
{
    // The getter returns the captured constant, so the start does not depend on when it is read.
    // With no target set, whatever onStep refers to must outlive the tween, or the tween must be
    // killed through its handle.
    return To<float>([from] { return from; },
                     [step = std::move(onStep)](const float& v) {
                         // Calling an empty std::function throws, so without this test a missing
                         // onStep would fail on the first step.
                         if (step) {
                             step(v);
                         }
                     },
                     to, seconds);
}

Tween Tweens::Value(int from, int to, float seconds, std::function<void(int)> onStep)
{
    return To<int>([from] { return from; },
                   [step = std::move(onStep)](const int& v) {
                       if (step) {
                           step(v);
                       }
                   },
                   to, seconds);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled)
{
    // The interval itself has zero length; the whole wait is carried by delay, and fn runs as the
    // completion callback. Killing the tween with complete set therefore calls fn early instead of
    // cancelling it.
    auto core = Tweens::Make<IntervalTween>(0.0f);
    core->delay = seconds;
    core->clock = unscaled ? TweenClock::Unscaled : TweenClock::Game;
    core->onComplete = std::move(fn);
    return Register(core);
}

// Matching is by address, against both target and owning object. A component's address finds the
// tweens made on that component, its game object's address those of all its components.
int Tweens::Kill(const void* target, bool complete)
{
    return TweenManager::Current().KillTweensOf(target, complete);
}

int Tweens::Pause(const void* target)
{
    return TweenManager::Current().PauseTweensOf(target);
}

int Tweens::Play(const void* target)
{
    return TweenManager::Current().PlayTweensOf(target);
}

int Tweens::KillById(int64_t id, bool complete)
{
    return TweenManager::Current().KillById(id, complete);
}

} // namespace engine
