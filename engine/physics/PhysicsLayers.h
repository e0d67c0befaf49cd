#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// The 32 object layers as the physics sees them: a name per layer and a symmetric matrix of which
// layers collide. Layer 0 is "Default"; every pair collides until told otherwise. Owned by the
// physics world; changes re-filter live contacts at the next step.
class PhysicsLayers {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t AllLayers = 0xffffffffu;

    PhysicsLayers();

    // Names a layer (0..31); an empty name clears it.
    void SetLayerName(int layer, const std::string& name);
    // The layer's name, "" when unnamed or out of range.
    const std::string& LayerToName(int layer) const;
    // The layer with this exact name, or -1.
    int NameToLayer(const std::string& name) const;
    // Mask of the named layers; unknown names are skipped with a warning.
    uint32_t GetMask(std::initializer_list<std::string> names) const;

    // Makes a pair of layers ignore (true) or collide with (false) each other, both ways.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Mask of the layers that collide with this one.
    uint32_t CollisionMask(int layer) const;
    bool ShouldCollide(int a, int b) const;
    // Bumped at every matrix change so the world can re-filter.
    uint64_t revision() const { return changeCount; }

private:
    std::array<std::string, Count> names;
    std::array<uint32_t, Count> masks;
    uint64_t changeCount = 0;
};

} // namespace engine
