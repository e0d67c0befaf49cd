/*
 * Builds the tween key index where TweenCore is complete, so liveness can ask IsActive.
 */
#include "engine/tween/TweenKeyIndex.h"

#include "engine/base/KeyIndexImpl.h"
#include "engine/tween/TweenCore.h"

namespace engine {

bool TweenIsLive::operator()(const TweenCore& tween) const
{
    return tween.IsActive();
}

template class KeyIndex<TweenCore, TweenIsLive>;

} // namespace engine
