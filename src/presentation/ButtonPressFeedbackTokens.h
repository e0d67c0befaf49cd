#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

// The press-feedback subscriptions that ButtonPressFeedback made on a button's press and release
// events, kept on the button's object so that the matching remove can take them off again.
// Added on first assign; never copied with the object (a copy has none of the subscriptions).
class ButtonPressFeedbackTokens : public engine::Component {
public:
    // One subscription pair: the press token and the release token.
    struct Pair {
        engine::EventToken press = 0;
        engine::EventToken release = 0;
    };

    // Scale feedback pairs, oldest first (each assign adds one, each remove takes the newest).
    std::vector<Pair> scale;
    // Colour feedback pairs, the same way.
    std::vector<Pair> color;
};
