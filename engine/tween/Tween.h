#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenControls.h"

namespace engine {

// Handle to a running tween, returned by the Tweens factories. Cheap to copy and safe to keep: once the
// tween finishes, is killed or its target is destroyed, it reads as inactive. Default: no tween.
class Tween final : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> value) : TweenControls(std::move(value)) {}

    // For a path tween that started: the point at a share (0..1) of the path's length.
    std::optional<Vec3> PathPointAt(float percentage) const
    {
        const CatmullRomPath* path = core ? core->Path() : nullptr;
        if (path == nullptr) {
            return std::nullopt;
        }
        return path->PointAt(percentage);
    }
};

} // namespace engine
