#pragma once

#include <memory>
#include <type_traits>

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

// Weak reference to a game object or component. Reads as none once the target is destroyed,
// so it never dangles. Cheap to copy.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
    {
        if (target != nullptr) {
            ptr = target;
            life = static_cast<const Trackable*>(target)->LifeTokenOf();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {}

    // The target, or nullptr once it was destroyed.
    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset()
    {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

} // namespace engine
