#pragma once

#include "engine/scene/Component.h"

// Hides objects that only exist for the other platform's game centre: the object deactivates
// itself as soon as it is created.
class DeactivateIfNotGamecenter : public engine::Component {
public:
    void Awake() override;
};
