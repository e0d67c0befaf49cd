/*
 * Keeps sorting layer names in drawing order, a layer's index being its position. "Default" is put
 * in at construction and by SetOrder, so IndexOf can fall back on it.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

SortingLayers::SortingLayers() : names{"Default"} {}

void SortingLayers::SetOrder(std::vector<std::string> order)
{
    names.clear();
    for (auto& name : order) {
        // Checks the list built so far, so the first of duplicate names sets the position.
        if (!Contains(name)) {
            names.push_back(std::move(name));
        }
    }
    if (!Contains("Default")) {
        // Goes in front: Back, Front becomes Default, Back, Front.
        names.insert(names.begin(), "Default");
    }
    ++changeCount;
}

void SortingLayers::Add(const std::string& name)
{
    if (!Contains(name)) {
        names.push_back(name);
        // Raised only when the list really grew.
        ++changeCount;
    }
}

bool SortingLayers::Contains(const std::string& name) const
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

int SortingLayers::IndexOf(const std::string& name) const
{
    auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        return static_cast<int>(found - names.begin());
    }
    // Warns once per name.
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.push_back(name);
        Log::Warning("SortingLayers: unknown sorting layer '" + name + "', drawn as Default");
    }
    return static_cast<int>(std::find(names.begin(), names.end(), "Default") - names.begin());
}

} // namespace engine
