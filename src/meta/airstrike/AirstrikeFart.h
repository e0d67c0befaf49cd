#pragma once

#include <string>

#include "engine/scene/Component.h"

// One row of the airstrike screen's fart-group list: the group it sends and what a strike costs. The
// screen fills it from the groups and the cost table when it builds the list.
class AirstrikeFart : public engine::Cloneable<AirstrikeFart> {
public:
    // Sets the group id and its cost in stars.
    void Setup(const std::string& id, int starCost);

    // Kept: operations callers may use, though nothing calls them yet.
    const std::string& GetGroupID() const { return groupId; }
    // Kept: an operation callers may use, though nothing calls it yet.
    int GetCost() const { return cost; }

    // The fart group's id (also the text key of its name).
    std::string groupId;
    // Stars one airstrike with this group costs; 0 is free.
    int cost = 0;
};
