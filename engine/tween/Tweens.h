#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecordPool.h"

namespace engine {

class Transform;

// How a rotation tween turns about z.
enum class RotateMode {
    Shortest,  // the shorter way round, never more than half a turn
    Beyond360, // exactly from the start angle to the end value (or by the relative amount), whole turns
               // included
    Plain,     // from the start to the end angle, both read in [0, 360), without looking for the shorter way
};

// Factories of the engine's tweens, all running on the current engine's TweenManager with the default
// options (OutQuad, one loop, game time) until changed on the returned handle. Tweens of a target die
// silently with it; a null target gives an empty handle and a warning.
class Tweens {
public:
    // Moves in world or local space, whole or one axis.
    static Tween Move(Transform* target, Vec3 to, float seconds);
    static Tween MoveLocal(Transform* target, Vec3 to, float seconds);
    static Tween MoveX(Transform* target, float to, float seconds);
    static Tween MoveY(Transform* target, float to, float seconds);
    static Tween MoveZ(Transform* target, float to, float seconds);
    static Tween MoveLocalX(Transform* target, float to, float seconds);
    static Tween MoveLocalY(Transform* target, float to, float seconds);
    static Tween MoveLocalZ(Transform* target, float to, float seconds);
    // Relative moves that add up with other blendable moves on the same target.
    static Tween BlendableMoveBy(Transform* target, Vec3 by, float seconds);
    static Tween BlendableLocalMoveBy(Transform* target, Vec3 by, float seconds);

    // Local scale, whole, uniform or one axis.
    static Tween Scale(Transform* target, Vec3 to, float seconds);
    static Tween Scale(Transform* target, float uniform, float seconds);
    static Tween ScaleX(Transform* target, float to, float seconds);
    static Tween ScaleY(Transform* target, float to, float seconds);
    static Tween ScaleZ(Transform* target, float to, float seconds);

    // Rotation about z in degrees, world or local.
    static Tween Rotate(Transform* target, float zDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Transform* target, float zDegrees, float seconds,
                             RotateMode mode = RotateMode::Shortest);

    // Catmull-Rom path from the position at the start through the waypoints, world or local.
    static Tween Path(Transform* target, std::vector<Vec3> waypoints, float seconds,
                      int samplesPerSegment = CatmullRomPath::DefaultSamplesPerSegment);
    static Tween PathLocal(Transform* target, std::vector<Vec3> waypoints, float seconds,
                           int samplesPerSegment = CatmullRomPath::DefaultSamplesPerSegment);

    // Punches of the local position or scale (vibrato: swings per second; elasticity 0..1).
    static Tween PunchPosition(Transform* target, Vec3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* target, Vec3 punch, float seconds, int vibrato = 10,
                            float elasticity = 1.0f);

    // A value from `from` to `to`, handed to onStep on every step.
    static Tween Value(float from, float to, float seconds, std::function<void(float)> onStep);
    static Tween Value(int from, int to, float seconds, std::function<void(int)> onStep);

    // Calls fn after the given seconds (game time, or real time when unscaled); Kill() cancels it.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

    // Any value read and written through a getter and a setter.
    template <class V>
    static Tween To(std::function<V()> getter, std::function<void(const V&)> setter, V end, float seconds)
    {
        auto core = Make<PropertyTween<V>>(std::move(getter), std::move(setter), end, seconds);
        return Register(core);
    }
    // The same, tied to a target object or component (dies with it, killed with its tweens).
    template <class T, class V>
    static Tween To(T* target, std::function<V()> getter, std::function<void(const V&)> setter, V end,
                    float seconds)
    {
        if (target == nullptr) {
            return MissingTarget();
        }
        auto core = Make<PropertyTween<V>>(std::move(getter), std::move(setter), end, seconds);
        core->SetTarget(target, OwnerOf(target));
        return Register(core);
    }

    // Whole colour of anything with color() and SetColor(Color) (sprites, images, texts).
    template <class T> static Tween ColorTo(T* target, Color to, float seconds)
    {
        return To<T, Color>(
            target, [target] { return target->color(); }, [target](const Color& c) { target->SetColor(c); },
            to, seconds);
    }
    // Alpha of anything with alpha() and SetAlpha(float) (canvas groups), else of its color().
    template <class T> static Tween Fade(T* target, float alpha, float seconds)
    {
        if constexpr (requires(T & t) {
                          t.alpha();
                          t.SetAlpha(0.0f);
                      }) {
            return To<T, float>(
                target, [target] { return target->alpha(); },
                [target](const float& a) { target->SetAlpha(a); }, alpha, seconds);
        } else {
            return To<T, float>(
                target, [target] { return target->color().a; },
                [target](const float& a) {
                    Color c = target->color();
                    c.a = a;
                    target->SetColor(c);
                },
                alpha, seconds);
        }
    }

    // Kills, pauses or resumes the tweens of a target (a component, or an object for all its components').
    static int Kill(const void* target, bool complete = false);
    static int Pause(const void* target);
    static int Play(const void* target);
    static int KillById(int64_t id, bool complete = false);

    // A tween record from the current manager's pool (see TweenRecordPool).
    template <class Core, class... Args> static std::shared_ptr<Core> Make(Args&&... args)
    {
        return std::allocate_shared<Core>(TweenRecordAllocator<Core>(CurrentPool()),
                                          std::forward<Args>(args)...);
    }
    // Puts a tween made by hand on the current manager and returns its handle.
    static Tween Register(std::shared_ptr<TweenCore> core);

private:
    static Tween MissingTarget();
    static std::shared_ptr<TweenRecordPool> CurrentPool();
    template <class T> static const void* OwnerOf(const T* target)
    {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<const void*>(target->gameObject());
        } else {
            return nullptr;
        }
    }
};

} // namespace engine
