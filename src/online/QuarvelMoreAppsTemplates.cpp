/*
 * Builds the two more-apps panels and their card as engine templates, and registers the effect
 * that darkens a card. Register ties each template name to a builder that fills the root object it
 * is given. Both panel builders first turn the root into a canvas and then call BuildPanel, which
 * makes the shared parts and stores them on the QuarvelMoreApps component; the portrait builder
 * adds two headers afterwards. Child order matters, because later children draw over earlier ones.
 * Button actions receive the panel as an argument, so an action holds no pointer to the panel it
 * was built on.
 */
#include "online/QuarvelMoreAppsTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/QuarvelMoreApps.h"
#include "online/QuarvelMoreAppsCard.h"
#include "online/QuarvelMoreApps_Button.h"
#include "online/QuarvelMoreApps_Init.h"
#include "online/QuarvelMoreApps_Loader.h"
#include "online/QuarvelMoreApps_SafeAreaUtil.h"
#include "presentation/CanvasBuild.h"

namespace {

constexpr engine::Vec2 CloseSize{170, 170};
constexpr engine::Vec2 SocialSize{150, 150};
constexpr float SocialGap = 40;
constexpr float EdgeMargin = 60;
constexpr engine::Vec2 PageButtonSize{560, 150};
constexpr engine::Vec2 LoaderSize{220, 220};
constexpr int ButtonFontSize = 64;
constexpr int SymbolFontSize = 80;
constexpr int CaptionFontSize = 60;
const engine::Color Snow{1, 1, 1, 1};

std::shared_ptr<engine::Sprite> Art(const std::string& name, const char* shape, engine::Vec2 size,
                                    const char* fill, const char* shade)
{
    return CanvasBuild::Art(name, shape, size, fill, shade, 8, 36);
}

constexpr auto Child = &CanvasBuild::Child;
constexpr auto Stretch = &CanvasBuild::Stretch;

// The pivot is the centre, so `position` is where the object's middle lies relative to the anchor.
// An edge margin therefore needs half the size added: the close button's centre is at x = 60 + 170
// / 2 = 145.
engine::RectTransform* Place(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 position)
{
    return CanvasBuild::Place(object, anchor, {0.5f, 0.5f}, size, position);
}

// Fills the parent, so a label needs no size of its own; the card caption sets its rectangle by
// hand and calls CanvasBuild::Label directly.
engine::Text* Label(engine::GameObject* object, int fontSize)
{
    Stretch(object);
    return CanvasBuild::Label(object, fontSize, Snow);
}

// A button's action that opens the loader's address in `page`.
QuarvelMoreApps::ButtonAction OpensPage(std::string QuarvelMoreApps_Init::*page)
{
    // Captures which loader field to open, not its text, so building a template copies no address
    // that Setup or a link manifest could replace later.
    return [page](QuarvelMoreApps& shown) { shown.OpenLoaderPage(page); };
}

// A button with press feedback; `symbol` labels the social and close buttons, the page buttons get their
// label from the string table.
engine::Text* AddButton(QuarvelMoreApps& panel, const char* name, engine::GameObject* parent,
                        engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position, const char* shape,
                        const char* fill, const char* shade, const char* symbol,
                        QuarvelMoreApps::ButtonAction action)
{
    engine::GameObject* object = Child(name, parent);
    Place(object, anchor, size, position);
    object->AddComponent<engine::Image>()->SetSprite(
        Art(std::string("MoreApps ") + name, shape, size, fill, shade));
    panel.Buttons.emplace_back(object->AddComponent<engine::Button>());
    // The object's name is also what its action is filed under, so each button of a panel needs
    // its own name.
    panel.SetButtonAction(name, std::move(action));
    object->AddComponent<QuarvelMoreApps_Button>();
    engine::GameObject* label = Child("Text", object);
    engine::Text* text = Label(label, symbol ? SymbolFontSize : ButtonFontSize);
    if (symbol) {
        text->SetText(symbol);
    }
    return text;
}

engine::GameObject* Canvas(engine::GameObject& root, engine::Vec2 design, float match)
{
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = design;
    // Landscape passes 1 and portrait 0, so the side that is matched is the 1536 one in both: the
    // height of 2732 x 1536 and the width of 1536 x 2732.
    scaler->matchWidthOrHeight = match;
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<engine::CanvasGroup>();
    return &root;
}

// The parts both panels share; the page buttons sit where `pages` puts them.
QuarvelMoreApps& BuildPanel(engine::GameObject& root, bool landscape, engine::Vec2 contentAt,
                            const std::vector<engine::Vec2>& pages, engine::Vec2 pageAnchor)
{
    auto* panel = root.AddComponent<QuarvelMoreApps>();
    panel->isLandscape = landscape;

    engine::GameObject* bg = Child("BG", &root);
    Stretch(bg);
    auto* bgImage = bg->AddComponent<engine::Image>();
    panel->BG = bgImage;

    engine::GameObject* fg = Child("FG", &root);
    auto* fgRect = fg->AddComponent<engine::RectTransform>();
    // Anchored to the whole bottom edge with the pivot on it, the band takes the parent's width (a
    // width delta of 0) and grows upwards, 420 or 760 units.
    fgRect->SetAnchors({0, 0}, {1, 0});
    fgRect->SetPivot({0.5f, 0});
    fgRect->SetSizeDelta({0, landscape ? 420.0f : 760.0f});
    fgRect->SetAnchoredPosition({0, 0});
    auto* fgImage = fg->AddComponent<engine::Image>();
    fgImage->raycastTarget = false;
    panel->FG = fgImage;

    engine::GameObject* content = Child("Content", &root);
    panel->Content = Place(content, {0.5f, 0.5f}, {0, 0}, contentAt);

    engine::GameObject* loader = Child("Loader", &root);
    Place(loader, {0.5f, 0.5f}, LoaderSize, {0, 0});
    auto* loaderImage = loader->AddComponent<engine::Image>();
    loaderImage->SetSprite(Art("MoreApps Loader", "star", LoaderSize, "snow", "sky"));
    loaderImage->raycastTarget = false;
    loader->AddComponent<QuarvelMoreApps_Loader>();
    panel->Loader = loaderImage;

    engine::GameObject* safe = Child("SafeArea", &root);
    Stretch(safe);
    safe->AddComponent<QuarvelMoreApps_SafeAreaUtil>();

    AddButton(*panel, "CloseButton", safe, {0, 1}, CloseSize,
              {EdgeMargin + CloseSize.x / 2, -EdgeMargin - CloseSize.y / 2}, "circle", "berry", "cherry", "X",
              [](QuarvelMoreApps& shown) { shown.QuitMoreApps(); });
    struct Social {
        const char* name;
        const char* symbol;
        std::string QuarvelMoreApps_Init::*page;
    };
    const Social social[] = {{"FacebookButton", "f", &QuarvelMoreApps_Init::facebookURL},
                             {"TwitterButton", "t", &QuarvelMoreApps_Init::twitterURL},
                             {"InstagramButton", "ig", &QuarvelMoreApps_Init::instagramURL}};
    // Placement runs from the right edge inwards, so the list is walked backwards to keep Facebook
    // leftmost. The centres fall at -60 - 75 = -135, then 150 + 40 further left each time: -325
    // and -515.
    float x = -EdgeMargin - SocialSize.x / 2;
    for (int i = 2; i >= 0; --i) {
        AddButton(*panel, social[i].name, safe, {1, 1}, SocialSize, {x, -EdgeMargin - SocialSize.y / 2},
                  "circle", "ocean", "night", social[i].symbol, OpensPage(social[i].page));
        x -= SocialSize.x + SocialGap;
    }
    // These arrays and `pages` are matched by index, so a reordering must touch them all, and
    // `pages` must hold at least three positions.
    const char* pageNames[] = {"WebsiteButton", "AllAppsButton", "SubscribeButton"};
    std::string QuarvelMoreApps_Init::*pageAddresses[] = {&QuarvelMoreApps_Init::websiteURL,
                                                          &QuarvelMoreApps_Init::allappsURLandroid,
                                                          &QuarvelMoreApps_Init::subscribeURL};
    std::vector<engine::Handle<engine::Text>>* labels[] = {&panel->WebsiteText, &panel->AllAppsText,
                                                           &panel->SubscribeText};
    for (std::size_t i = 0; i < 3; ++i) {
        labels[i]->emplace_back(AddButton(*panel, pageNames[i], safe, pageAnchor, PageButtonSize, pages[i],
                                          "capsule", "sun", "orange", nullptr, OpensPage(pageAddresses[i])));
    }
    return *panel;
}

} // namespace

// Must run before QuarvelMoreApps_Init::Open, which returns null when the template it wants is not
// registered.
void QuarvelMoreAppsTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate(QuarvelMoreApps_Init::LandscapeTemplateName,
                         [](engine::GameObject& root) { BuildLandscape(root); });
    eng.RegisterTemplate(QuarvelMoreApps_Init::PortraitTemplateName,
                         [](engine::GameObject& root) { BuildPortrait(root); });
    eng.RegisterTemplate(QuarvelMoreApps::CardTemplateName,
                         [](engine::GameObject& root) { BuildCard(root); });
    eng.Service<engine::RenderService>().RegisterMaterialEffect(
        "_EffectAmount", [](engine::Color c, float amount) {
            // The amount is limited to 0..1 and the opacity is left alone. At 0.5 the colours keep
            // 1 - 0.4 * 0.5 = 0.8 of their value, at 1 or above 0.6.
            const float keep = 1.0f - EffectDarkening * std::clamp(amount, 0.0f, 1.0f);
            return engine::Color{c.r * keep, c.g * keep, c.b * keep, c.a};
        });
}

void QuarvelMoreAppsTemplates::BuildLandscape(engine::GameObject& root)
{
    Canvas(root, {DesignLong, DesignShort}, 1.0f);
    // Centres 640 apart with buttons 560 wide leave gaps of 80; with the anchor on the bottom
    // edge, y = 150 puts the lower edge of the buttons at 75.
    BuildPanel(root, true, {0, 0}, {{-640, 150}, {0, 150}, {640, 150}}, {0.5f, 0});
}

void QuarvelMoreAppsTemplates::BuildPortrait(engine::GameObject& root)
{
    Canvas(root, {DesignShort, DesignLong}, 0.0f);
    QuarvelMoreApps& panel = BuildPanel(root, false, {0, -825}, {{0, 400}, {0, 200}, {0, 0}}, {0.5f, 0.5f});
    // Headers: a tall one on ordinary screens, a shorter one on slim screens, where the cards sit lower.
    const char* names[] = {"NormalLayout", "SlimLayout"};
    const float heights[] = {520, 380};
    // Each header goes in at child index 2, after BG and FG and ahead of the content, so the slim
    // one ends up before the ordinary one.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* layout = Child(names[i], &root);
        engine::Vec2 size{DesignShort - 2 * EdgeMargin, heights[i]};
        // Half the height is taken off so that both headers start 300 below the top: their centres
        // are at -560 and -490.
        Place(layout, {0.5f, 1}, size, {0, -300 - heights[i] / 2});
        auto* image = layout->AddComponent<engine::Image>();
        image->SetSprite(Art(std::string("MoreApps ") + names[i], "rounded", size, "cream", "sun"));
        image->raycastTarget = false;
        // Drawn under the buttons.
        layout->transform()->SetSiblingIndex(2);
        // Order counts: the ordinary header is entry 0, the slim one entry 1.
        panel.HotSwap.emplace_back(layout);
    }
}

void QuarvelMoreAppsTemplates::BuildCard(engine::GameObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({CardWidth, CardHeight});
    rect->SetPivot({0.5f, 0.5f});
    root.AddComponent<engine::Image>()->SetSprite(
        Art("MoreApps Card", "rounded", {CardWidth, CardHeight}, "snow", "stone"));
    root.AddComponent<engine::Button>();
    root.AddComponent<QuarvelMoreApps_Button>();
    auto* parts = root.AddComponent<QuarvelMoreAppsCard>();

    engine::GameObject* overlay = Child("Overlay", &root);
    Stretch(overlay);
    auto* tint = overlay->AddComponent<engine::Image>();
    // Starts fully transparent, so a card shows undarkened until the tint is changed.
    tint->SetColor({1, 1, 1, 0});
    tint->raycastTarget = false;
    parts->overlay = tint;

    engine::GameObject* caption = Child("Text", &root);
    auto* captionRect = caption->AddComponent<engine::RectTransform>();
    // Above the card: on slim portrait screens the strip sits near the bottom edge.
    captionRect->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the lower edge, the caption covers 16 to 136 units above the card's top
    // and spans its width.
    captionRect->SetPivot({0.5f, 0});
    captionRect->SetSizeDelta({0, 120});
    captionRect->SetAnchoredPosition({0, 16});
    parts->caption = CanvasBuild::Label(caption, CaptionFontSize, Snow);
}
