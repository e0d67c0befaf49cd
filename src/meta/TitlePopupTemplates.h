#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The templates of the title's popups: the rating prompt "RatePopup" and the sticker popup
// "StickerPopup", each a darkening "Fade" behind a panel "Parallax/Container" with texts and buttons.
class TitlePopupTemplates {
public:
    TitlePopupTemplates() = delete;

    // Registers both templates.
    static void Register(engine::Engine& eng);
    static void BuildRatePopup(engine::GameObject& root);
    static void BuildStickerPopup(engine::GameObject& root);
};
