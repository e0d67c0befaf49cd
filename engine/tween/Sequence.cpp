#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create()
{
    return Create(TweenManager::Current());
}

Sequence Sequence::Create(TweenManager& manager)
{
    auto core = std::make_shared<SequenceCore>();
    manager.Add(core);
    return Sequence(std::move(core));
}

} // namespace engine
