#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Shared liveness flag of one engine object; handles keep it alive after the object is gone.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Handle can point at (game objects and components).
class Trackable {
public:
    Trackable() : life(std::make_shared<LifeToken>()) {}
    // A copy is a new identity: it never shares the original's liveness.
    Trackable(const Trackable&) : life(std::make_shared<LifeToken>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { life->alive = false; }

    // True until the object has been flushed (destroyed).
    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& LifeTokenOf() const { return life; }

protected:
    // Marks the object dead: every handle to it reads as none from now on.
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<LifeToken> life;
};

class HandleBase;
class CloneSession;

namespace detail {
// The session collecting handle copies on this thread; nullptr outside a copy (the usual case, so
// a handle copy costs one thread-local test more than a plain one).
inline constinit thread_local CloneSession* collectingSession = nullptr;
void NoteHandle(CloneSession& session, HandleBase* handle);
void ForgetHandle(CloneSession& session, HandleBase* handle);
} // namespace detail

// What every Handle<T> holds: the target's address and its liveness. Copies and assignments made
// while a CloneSession collects register with it, so that a copied object tree can point the
// copies' handles at the copied objects.
class HandleBase {
public:
    // The liveness of the target, or nullptr for a handle that was never set (or was reset).
    const LifeToken* TargetLife() const { return life.get(); }

protected:
    HandleBase() = default;
    HandleBase(const HandleBase& other) : pointee(other.pointee), life(other.life) { Note(); }
    HandleBase(HandleBase&& other) noexcept : pointee(other.pointee), life(std::move(other.life)) { Note(); }
    HandleBase& operator=(const HandleBase& other)
    {
        pointee = other.pointee;
        life = other.life;
        Note();
        return *this;
    }
    HandleBase& operator=(HandleBase&& other) noexcept
    {
        pointee = other.pointee;
        life = std::move(other.life);
        Note();
        return *this;
    }
    ~HandleBase()
    {
        if (detail::collectingSession != nullptr) [[unlikely]] {
            detail::ForgetHandle(*detail::collectingSession, this);
        }
    }

    // Registers this handle with the collecting session, if one is (see CloneSession).
    void Note()
    {
        if (detail::collectingSession != nullptr) [[unlikely]] {
            detail::NoteHandle(*detail::collectingSession, this);
        }
    }

    void* pointee = nullptr;
    std::shared_ptr<LifeToken> life;

private:
    friend class CloneSession;
};

// Weak reference to a game object or component. Reads as none once the target is destroyed,
// so it never dangles. Cheap to copy.
template <class T> class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
    {
        if (target != nullptr) {
            pointee = target;
            life = static_cast<const Trackable*>(target)->LifeTokenOf();
            Note();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {}

    // The target, or nullptr once it was destroyed.
    T* Get() const { return (life && life->alive) ? static_cast<T*>(pointee) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset()
    {
        pointee = nullptr;
        life.reset();
    }
};

// Where a copied object went, for CloneSession::Repoint: the copy's liveness (none when the object
// was left out of the copy) and how many bytes the copy lies from the original. An object and its
// copy are of the same class, so every part of it lies the same distance away.
struct HandleMove {
    std::shared_ptr<LifeToken> life;
    std::ptrdiff_t shift = 0;
};
// The moves of one copy, by the original's liveness.
using HandleMoves = std::unordered_map<const LifeToken*, HandleMove>;

// Collects the handles copied on this thread inside Collect, so that a copy of an object tree can
// point its handles at the copied objects once every object is copied (Engine::Instantiate uses one
// per copy). A collected handle destroyed inside Collect is forgotten again; one destroyed outside it
// must not be (the engine copies components inside and leaves them alone until Repoint). Handles
// held in other ways (raw pointers, lambda captures copied elsewhere) are not seen.
class CloneSession {
public:
    CloneSession() = default;
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    // Runs fn() with this session collecting (another session collecting before is set aside until fn
    // returns) and returns what fn returns.
    template <class Fn> decltype(auto) Collect(Fn&& fn)
    {
        struct Restore {
            CloneSession* outer;
            ~Restore() { detail::collectingSession = outer; }
        } restore{detail::collectingSession};
        detail::collectingSession = this;
        return std::forward<Fn>(fn)();
    }

    // The handles collected so far (in the order they were first copied), still alive.
    const std::vector<HandleBase*>& handles() const { return collected; }

    // Points every collected handle whose target `moves` knows at that target's copy (or at none for
    // a target left out of the copy); handles to anything else, and to destroyed objects, stay.
    void Repoint(const HandleMoves& moves);

private:
    friend void detail::NoteHandle(CloneSession& session, HandleBase* handle);
    friend void detail::ForgetHandle(CloneSession& session, HandleBase* handle);

    std::vector<HandleBase*> collected;
};

} // namespace engine
