#pragma once

#include "engine/audio/AudioService.h"
#include "game/hill_objects/HillObjectsFixture.h"

namespace tz {

// A run test with the sound service (Played("") counts every one-shot), for the effect components.
class EffectFixture : public HillObjectsFixture {
protected:
    void ClearSounds() { driver->engine().Service<engine::AudioService>().recorder().Clear(); }
};

} // namespace tz
