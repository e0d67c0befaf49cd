#pragma once

#include <string>
#include <vector>

namespace engine {

// The project's named sorting layers in drawing order (first drawn first, so later layers cover earlier
// ones). "Default" is always there. An unknown name sorts as "Default" and is reported once.
class SortingLayers {
public:
    SortingLayers();
    // Replaces the order; "Default" is kept (first) when the list lacks it.
    void SetOrder(std::vector<std::string> names);
    // Appends a layer when new.
    void Add(const std::string& name);
    // Position of a layer in the order; an unknown name gives the index of "Default" and one warning.
    int IndexOf(const std::string& name) const;
    bool Contains(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names; }
    // Bumped by every change, so renderers can cache indices.
    int version() const { return changeCount; }

private:
    std::vector<std::string> names;
    mutable std::vector<std::string> reported;
    int changeCount = 1;
};

} // namespace engine
