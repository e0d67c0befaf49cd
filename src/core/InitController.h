#pragma once

#include "engine/scene/Component.h"

// A placeholder behaviour kept on start-up objects; it does nothing on this platform.
class InitController : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
