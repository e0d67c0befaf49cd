#include "engine/base/Handle.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void detail::NoteHandle(CloneSession& session, HandleBase* handle)
{
    // A handle that holds nothing needs no repointing until it is given a target, which notes it again.
    if (handle->TargetLife() != nullptr) {
        session.collected.push_back(handle);
    }
}

void detail::ForgetHandle(CloneSession& session, HandleBase* handle)
{
    // A handle noted twice (copied, then assigned) is forgotten in both places.
    std::erase(session.collected, handle);
}

void CloneSession::Repoint(const HandleMoves& moves)
{
    for (HandleBase* handle : collected) {
        const LifeToken* life = handle->life.get();
        if (life == nullptr || !life->alive) {
            continue;
        }
        auto move = moves.find(life);
        if (move == moves.end()) {
            continue;
        }
        if (!move->second.life) {
            handle->pointee = nullptr;
            handle->life.reset();
            continue;
        }
        handle->pointee = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(handle->pointee) +
                                                  static_cast<std::uintptr_t>(move->second.shift));
        handle->life = move->second.life;
    }
}

} // namespace engine
