#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class ToolkitSprite;
}
class TextBoxLocalizer;

// Dresses the rescue offer for the equipped rescue creature (the saved `rescue_animal`): its title
// and the picture of the creature hanging over the offer. On the "RescueScreen" template; it dresses
// the popup once, before its first frame is drawn.
class RescueScreen : public engine::Component {
public:
    void Start() override;

    // The title's text key for a creature ("shark" gives "rescue_shark_title").
    static std::string TitleKey(const std::string& creature);
    // The hanging picture's sprite for a creature ("fly" gives "Rescue Fly Hang").
    static std::string HangSprite(const std::string& creature);

    // The title and the hanging picture.
    engine::Handle<TextBoxLocalizer> rescueText;
    engine::Handle<engine::ToolkitSprite> rescueHanger;
};
