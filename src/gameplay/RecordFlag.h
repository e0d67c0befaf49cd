#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
}

// The flag that stands on the hill where the run distance equals the player's best distance on the
// current hill. It shows only while the run distance is within `renderDistance` feet of the record and
// stands at the character's height when it appears. The hill moves it after each re-centring.
class RecordFlag : public engine::Cloneable<RecordFlag> {
public:
    // Becomes the instance.
    void Awake() override;
    // Reads the record, places the flag and hides it.
    void Start() override;
    // Shows the flag near the record.
    void Update() override;

    // The flag of the run scene, or none.
    static engine::Handle<RecordFlag> instance;
    // Distance from the record, feet, within which the flag shows.
    static constexpr int renderDistance = 50;

    // Best distance of the current hill, feet.
    int recordDistance = 0;
    // The record's distance past the last re-centring, feet.
    int wrappedDistance = 0;
    // Every renderer of the flag.
    std::vector<engine::Handle<engine::Renderer>> selfRends;

    // Places the flag where the character will stand at the record, and at the character's height.
    void UpdateX();
    // Puts the flag at the character's height.
    void UpdateY();
    // Shows or hides the flag (nothing when it already is so); shown, it takes the character's height.
    void ShowRends(bool state);
};
