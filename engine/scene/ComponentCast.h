#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// A small number for the most-derived class of a component, the same for every component of that
// class; given on the component's first typed lookup and kept on it.
int ComponentClassSlot(const Component& component);

// Per looked-up type T, what each component class answers: 0 not known yet, 1 is a T, 2 is not.
// Per thread, so lookups need no lock.
template <class T> std::vector<uint8_t>& CastVerdicts()
{
    static thread_local std::vector<uint8_t> verdicts;
    return verdicts;
}

} // namespace detail

// dynamic_cast<T*>(component), answered from a table after the first lookup per component class: a
// typed lookup in a hot path costs an index instead of a walk over the class hierarchy with name
// comparisons. Types outside the component hierarchy (interfaces) take the plain cast.
template <class T> T* ComponentCast(Component* component);
template <class T> const T* ComponentCast(const Component* component)
{
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace engine
