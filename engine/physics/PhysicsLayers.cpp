/*
 * Keeps a name and a 32-bit collision mask for each layer and answers lookups on both. GetMask
 * turns names into bits through NameToLayer. IgnoreLayerCollision writes a pair into both layers'
 * masks, so ShouldCollide needs to read just one of them. An index out of range is logged and
 * dropped when writing; when reading it gives an empty name, an empty mask or no collision.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

bool InRange(int layer)
{
    return layer >= 0 && layer < PhysicsLayers::Count;
}

} // namespace

PhysicsLayers::PhysicsLayers()
{
    masks.fill(AllLayers);
    names[0] = "Default";
}

void PhysicsLayers::SetLayerName(int layer, const std::string& name)
{
    if (!InRange(layer)) {
        Log::Warning("PhysicsLayers: layer " + std::to_string(layer) + " is out of range");
        return;
    }
    names[static_cast<size_t>(layer)] = name;
}

const std::string& PhysicsLayers::LayerToName(int layer) const
{
    static const std::string none;
    return InRange(layer) ? names[static_cast<size_t>(layer)] : none;
}

int PhysicsLayers::NameToLayer(const std::string& name) const
{
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them.
    if (name.empty()) {
        return -1;
    }
    // When two layers share a name, the lower index wins.
    for (int i = 0; i < Count; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string> layerNames) const
{
    uint32_t mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("PhysicsLayers: no layer named \"" + name + "\"");
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (!InRange(a) || !InRange(b)) {
        Log::Warning("PhysicsLayers: layer pair " + std::to_string(a) + ", " + std::to_string(b) +
                     " is out of range");
        return;
    }
    // With a = 3 and b = 5, ignoring clears bit 5 of masks[3] and bit 3 of masks[5]. The two may
    // be equal, which sets whether a layer collides with itself.
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    if (ignore) {
        masks[static_cast<size_t>(a)] &= ~bitB;
        masks[static_cast<size_t>(b)] &= ~bitA;
    } else {
        masks[static_cast<size_t>(a)] |= bitB;
        masks[static_cast<size_t>(b)] |= bitA;
    }
    ++changeCount;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const
{
    return !ShouldCollide(a, b);
}

uint32_t PhysicsLayers::CollisionMask(int layer) const
{
    return InRange(layer) ? masks[static_cast<size_t>(layer)] : 0u;
}

bool PhysicsLayers::ShouldCollide(int a, int b) const
{
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    return (masks[static_cast<size_t>(a)] & (1u << b)) != 0;
}

} // namespace engine
