#pragma once

#include <string>

#include "engine/scene/Component.h"

// A lightning bolt of a punching cloud: it plays its clip once and then removes itself, as the cloud
// that made it never does. Its object carries a sprite animator whose default clip is the bolt.
class Lightning : public engine::Cloneable<Lightning> {
public:
    // Removes the bolt when its clip has played.
    void Start() override;
};
