/*
 * Creates each sequence core with the manager's record allocator and registers it with that
 * manager before handing out the handle.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create()
{
    return Create(TweenManager::Current());
}

Sequence Sequence::Create(TweenManager& manager)
{
    auto core = std::allocate_shared<SequenceCore>(TweenRecordAllocator<SequenceCore>(manager.RecordPool()));
    manager.Add(core);
    return Sequence(std::move(core));
}

} // namespace engine
