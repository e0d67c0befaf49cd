#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The parts of a more-apps card that the panel colours and fills, handed over by the card template's
// builder and held on the card. Every card is a copy of that template; each copy's parts are its own (the
// engine points them into the copy). Any part may be none: what uses it then does nothing.
class QuarvelMoreAppsCard : public engine::Cloneable<QuarvelMoreAppsCard> {
public:
    // The tint over the card that darkens it the farther it is from the middle.
    engine::Handle<engine::Image> overlay;
    // The caption above the card.
    engine::Handle<engine::Text> caption;
};
