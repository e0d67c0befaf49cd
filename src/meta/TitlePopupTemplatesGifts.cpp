#include "meta/TitlePopupTemplates.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/GiftCollectBox.h"
#include "meta/GiftPopupManager.h"
#include "meta/NotificationGiftPopupManager.h"
#include "meta/TitleArt.h"
#include "presentation/ButtonPressFeedback.h"

// The two gift popups: a heading and a body, the gift in its collect box and the collect button; the
// daily gift adds the bonus box that slides out under the panel and the figure peeking up beside it.

namespace {

using Templates = TitlePopupTemplates;

constexpr float TextY = 230.0f;
constexpr float SubTextY = 125.0f;
constexpr float SubTextSize = 34.0f;
constexpr float CollectBoxY = -45.0f;
constexpr float CollectButtonY = -235.0f;
// The hat icons are 96 pixels; the box shows them larger.
constexpr float IconScale = 1.6f;
const engine::Color Snow{1.0f, 1.0f, 1.0f, 1.0f};

// The gift display: box art, the star icon with its count, the hat icon with its placeholder.
engine::GameObject* BuildCollectBox(engine::GameObject* container)
{
    engine::GameObject* box =
        TitleArt::Object("CollectBox", container, {0.0f, CollectBoxY, Templates::ContentZ});
    auto* parts = box->AddComponent<GiftCollectBox>();
    TitleArt::Sprite("Box", box, "gift-box", {0.0f, 0.0f, 0.0f});
    engine::GameObject* star =
        TitleArt::Sprite("StarIcon", box, "gift-star", {0.0f, 25.0f, -1.0f})->gameObject();
    parts->starIcon = star;
    parts->starText = TitleArt::Text("Text", star, "", {0.0f, -100.0f, -1.0f}, 52.0f, TitleArt::Ink);
    parts->starText->SetText("0");
    engine::GameObject* icon = TitleArt::Object("Icon", box, {0.0f, 0.0f, -1.0f});
    parts->hatIcon = icon->AddComponent<engine::SpriteRenderer>();
    icon->transform()->SetLocalScale({IconScale, IconScale, 1.0f});
    engine::GameObject* placeholder =
        TitleArt::Sprite("Placeholder", icon, "hat-placeholder", {0.0f, 0.0f, -0.5f})->gameObject();
    placeholder->SetActive(false);
    parts->placeholder = placeholder;
    icon->SetActive(false);
    return box;
}

// The collect button in the shared released tint of the colour feedback.
engine::TappableItem* BuildCollectButton(engine::GameObject* container)
{
    engine::TappableItem* button =
        TitleArt::Button("CollectButton", container, "button-collect",
                         {0.0f, CollectButtonY, Templates::ContentZ}, "gift_collect");
    button->gameObject()->GetComponent<engine::ToolkitSprite>()->SetColor(ButtonPressFeedback::buttonUpColor);
    button->transform()->Find("Label")->gameObject()->GetComponent<engine::TextMesh>()->SetColor(
        TitleArt::Ink);
    return button;
}

// The heading "Text" and the line under it "SubText".
struct Texts {
    engine::TextMesh* title = nullptr;
    engine::TextMesh* sub = nullptr;
};

Texts BuildTexts(engine::GameObject* container)
{
    Texts texts;
    texts.title = Templates::PopupText("Text", container, TextY, Templates::TitleSize);
    texts.sub = Templates::PopupText("SubText", container, SubTextY, SubTextSize, Templates::BodyWrapWidth);
    return texts;
}

// A burst of stars out of the collect box.
engine::ParticleSystem* BuildStarBurst(engine::GameObject* box)
{
    auto* burst =
        TitleArt::Object("StarBurst", box, {0.0f, 0.0f, -3.0f})->AddComponent<engine::ParticleSystem>();
    burst->main.playOnAwake = false;
    burst->main.startLifetimeMin = 0.6f;
    burst->main.startLifetimeMax = 1.1f;
    burst->main.startSpeedMin = 300.0f;
    burst->main.startSpeedMax = 650.0f;
    burst->main.startSize = 22.0f;
    burst->main.startColor = {1.0f, 0.85f, 0.2f, 1.0f};
    burst->main.gravityModifier = 90.0f;
    burst->main.simulationSpace = engine::SimulationSpace::World;
    burst->main.maxParticles = 60;
    burst->emission.rateOverTime = 0.0f;
    burst->shape.radius = 60.0f;
    burst->sizeOverLifetime.enabled = true;
    return burst;
}

// The bonus box: the gift days on the left, the rewarded video's stars on the right; both counts are
// handed to the popup.
engine::GameObject* BuildAdBox(engine::GameObject* container, GiftPopupManager& popup)
{
    engine::GameObject* box =
        TitleArt::Sprite("AdBox", container, "bonus-box", {-150.0f, 0.0f, 2.0f})->gameObject();
    TitleArt::Text("DayLabel", box, "gift_day", {-200.0f, 35.0f, -1.0f}, 32.0f, Snow);
    popup.dayText = TitleArt::Text("DayText", box, "", {-200.0f, -25.0f, -1.0f}, 64.0f, Snow);
    popup.dayText->SetText("0");
    TitleArt::Text("BonusLabel", box, "gift_video_bonus", {90.0f, 35.0f, -1.0f}, 32.0f, Snow);
    TitleArt::Sprite("Star", box, "star-icon", {-10.0f, -25.0f, -1.0f})
        ->transform()
        ->SetLocalScale({0.6f, 0.6f, 1.0f});
    popup.starText = TitleArt::Text("StarText", box, "", {110.0f, -25.0f, -1.0f}, 64.0f, Snow);
    popup.starText->SetText("0");
    return box;
}

// The character beside the bonus box; it rises from below the screen, its body high above its origin.
engine::GameObject* BuildFigure(engine::GameObject* container)
{
    engine::GameObject* figure = TitleArt::Object("Wobzel", container, {330.0f, -1000.0f, 1.0f});
    engine::GameObject* body =
        TitleArt::Sprite("Body", figure, "wobzel-1", {0.0f, 200.0f, 0.0f})->gameObject();
    body->transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    for (float x : {18.0f, 52.0f}) {
        engine::GameObject* eye = TitleArt::Sprite("Eye", body, "eye", {x, 22.0f, -1.0f})->gameObject();
        TitleArt::Sprite("Pupil", eye, "pupil", {-6.0f, 4.0f, -1.0f});
    }
    return figure;
}

} // namespace

void TitlePopupTemplates::BuildGiftPopup(engine::GameObject& root)
{
    const Frame frame = BuildFrame(root);
    engine::GameObject* container = frame.container;
    const Texts texts = BuildTexts(container);
    engine::GameObject* box = BuildCollectBox(container);
    auto* popup = root.AddComponent<GiftPopupManager>();
    frame.HandTo(*popup);
    popup->titleText = texts.title;
    popup->subText = texts.sub;
    popup->container = container->transform();
    popup->fade = frame.fade;
    popup->collectBox = box->transform();
    popup->StarParticle = BuildStarBurst(box);
    popup->collectButton = BuildCollectButton(container);
    popup->items.emplace_back(popup->collectButton);
    popup->adBox = BuildAdBox(container, *popup)->transform();
    popup->wobzel = BuildFigure(container)->transform();
}

void TitlePopupTemplates::BuildNotificationPopup(engine::GameObject& root)
{
    const Frame frame = BuildFrame(root);
    engine::GameObject* container = frame.container;
    const Texts texts = BuildTexts(container);
    engine::GameObject* box = BuildCollectBox(container);
    auto* popup = root.AddComponent<NotificationGiftPopupManager>();
    frame.HandTo(*popup);
    popup->titleText = texts.title;
    popup->subText = texts.sub;
    popup->collectBox = box->transform();
    popup->collectButton = BuildCollectButton(container);
    popup->items.emplace_back(popup->collectButton);
}
