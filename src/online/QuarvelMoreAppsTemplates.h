#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

// The looks of the more-apps panel: the templates "QuarvelMoreApps_Landscape" and
// "QuarvelMoreApps_Portrait" (a screen canvas with the panel on it) and "QuarvelMoreApps_Card". A panel
// holds
//   "BG", "FG"                     the background and the foreground band, coloured by the current card;
//   "Content"                      the card strip (cards only);
//   "Loader"                       the spinning loader;
//   "SafeArea"                     the buttons, fitted to the safe area: "CloseButton", "FacebookButton",
//                                  "TwitterButton", "InstagramButton", "WebsiteButton", "AllAppsButton" and
//                                  "SubscribeButton", the last three with a "Text" label;
//   "NormalLayout", "SlimLayout"   portrait only: the header of ordinary and of slim screens.
// A card is the picture with a press feedback, its "Overlay" tint and its "Text" caption below. The
// material effect "_EffectAmount" darkens a card as it leaves the centre. Placeholder art throughout.
class QuarvelMoreAppsTemplates {
public:
    QuarvelMoreAppsTemplates() = delete;

    // Design resolution of the landscape panel (the portrait one is its transpose).
    static constexpr float DesignLong = 2732.0f;
    static constexpr float DesignShort = 1536.0f;
    // Card size in canvas units.
    static constexpr float CardWidth = 1024.0f;
    static constexpr float CardHeight = 576.0f;
    // How much "_EffectAmount" 1 darkens a card.
    static constexpr float EffectDarkening = 0.4f;

    // Registers the three templates and the card effect.
    static void Register(engine::Engine& eng);
    static void BuildLandscape(engine::GameObject& root);
    static void BuildPortrait(engine::GameObject& root);
    static void BuildCard(engine::GameObject& root);
};
