#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class TextMesh;
class ToolkitSprite;
} // namespace engine

// The templates of the title's popups: the rating prompt "RatePopup", the sticker popup "StickerPopup",
// the daily gift "GiftPopup", the push-message gift "NotificationPopup" and the settings "SettingsPopup",
// each a darkening "Fade" behind a panel "Parallax/Container" with texts and buttons.
class TitlePopup;

class TitlePopupTemplates {
public:
    TitlePopupTemplates() = delete;

    // Registers every template.
    static void Register(engine::Engine& eng);
    static void BuildRatePopup(engine::GameObject& root);
    static void BuildStickerPopup(engine::GameObject& root);
    static void BuildGiftPopup(engine::GameObject& root);
    static void BuildNotificationPopup(engine::GameObject& root);
    static void BuildSettingsPopup(engine::GameObject& root);

    // The frame's children: the blocking "Fade" and "Parallax/Container" showing the panel sprite.
    struct Frame {
        engine::ToolkitSprite* fade = nullptr;
        engine::GameObject* container = nullptr;
        // Hands the fade and the container to the popup built on the frame.
        void HandTo(TitlePopup& popup) const;
    };
    static Frame BuildFrame(engine::GameObject& root, const std::string& panelSprite = "popup-panel");
    // A plain text (no string-table key) for the popup to fill, wrapped at `wrapWidth` when above 0.
    static engine::TextMesh* PopupText(const std::string& name, engine::GameObject* parent, float y,
                                       float size, float wrapWidth = 0.0f);

    // Depths inside a popup: the panel before the fade, texts and buttons before the panel.
    static constexpr float PanelZ = -2.0f;
    static constexpr float ContentZ = -4.0f;
    static constexpr float TitleSize = 64.0f;
    static constexpr float BodySize = 38.0f;
    static constexpr float BodyWrapWidth = 820.0f;
};
