// The rescue offer's template: a dimmer, the creature hanging on its rope, the panel with the title
// and the countdown, and the buy, give-up and video buttons.

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "presentation/TextBoxLocalizer.h"
#include "run_ui/HudBuilder.h"
#include "run_ui/RescueScreen.h"
#include "run_ui/RunHudScene.h"
#include "run_ui/RunOfferTemplates.h"

namespace {

const char* const HudArt = RunHudScene::ArtCollection;
// Everything shares the star counter's order in layer and stacks by depth, so the counter (brought
// forward to z -15) stays in front of the offer.
constexpr int Order = 600;
// The dark sheets cover the tallest HUD view (4:3) and views up to 2.6 times as wide as tall.
constexpr float DimStretch = 64.0f;
// The HUD's drawing and physics layer.
constexpr int HudLayer = 5;

const engine::Color Ink = engine::Color::FromBytes(59, 42, 32);
const engine::Color Night = engine::Color::FromBytes(36, 48, 94);
const engine::Color Snow = engine::Color::FromBytes(255, 255, 255);

// The hanging creature: the rope's top is the hinge, the picture hangs this far below it; a little
// more gravity than the world's makes it swing at a lively pace.
constexpr float HangLength = 430.0f;
constexpr float HangRadius = 140.0f;
constexpr float HangMass = 0.4f;
constexpr float HangGravityScale = 12.0f;
constexpr float HangAngularDrag = 0.02f;
constexpr float RopeSpriteLength = 600.0f;

void SetDepth(engine::GameObject* object, float z)
{
    const engine::Vec3 p = object->transform()->localPosition();
    object->transform()->SetLocalPosition({p.x, p.y, z});
}

} // namespace

void RunOfferTemplates::BuildRescueScreen(engine::GameObject& root)
{
    engine::Engine& eng = engine::Engine::Current();
    HudBuilder b{eng, eng.Service<engine::SpriteLibrary>().Collection(HudArt)};
    // The HUD's bodies (the hanging creature) stand where the run's world is too: they meet only
    // each other.
    engine::PhysicsLayers& layers = engine::PhysicsWorld::Get().layers();
    for (int layer = 0; layer < engine::PhysicsLayers::Count; ++layer) {
        if (layer != HudLayer) {
            layers.IgnoreLayerCollision(HudLayer, layer);
        }
    }
    root.AddComponent<RescueScreen>();
    auto* dress = root.GetComponent<RescueScreen>();

    engine::GameObject* fade = b.SpriteObject("Fade", &root, {0.0f, 0.0f}, "overlay", Order);
    fade->transform()->SetLocalScale({DimStretch, DimStretch, 1.0f});

    // The creature: "Shark" carries the rope's top (a body the slide moves), "Graphic" hangs on it.
    engine::GameObject* shark = b.Object("Shark", &root, {0.0f, 0.0f});
    SetDepth(shark, -1.0f);
    auto* top = shark->AddComponent<engine::Rigidbody2D>();
    top->SetBodyType(engine::RigidbodyType2D::Kinematic);
    engine::GameObject* graphic = b.Object("Graphic", shark, {0.0f, -HangLength});
    auto* body = graphic->AddComponent<engine::Rigidbody2D>();
    body->SetMass(HangMass);
    body->SetGravityScale(HangGravityScale);
    body->SetAngularDrag(HangAngularDrag);
    // The picture's shape gives the body its turning weight; it touches nothing.
    auto* shape = graphic->AddComponent<engine::CircleCollider2D>();
    shape->SetRadius(HangRadius);
    shape->SetTrigger(true);
    auto* hinge = graphic->AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(top);
    hinge->SetAnchor({0.0f, HangLength});
    // The rope runs from the picture's top up to the hinge.
    engine::GameObject* rope =
        b.SpriteObject("Rope", graphic, {0.0f, (HangRadius + HangLength) * 0.5f}, "rescue-rope", Order);
    rope->transform()->SetLocalScale({1.0f, (HangLength - HangRadius) / RopeSpriteLength, 1.0f});
    engine::GameObject* picture =
        b.SpriteObject("Picture", graphic, {0.0f, 0.0f}, "Rescue Shark Hang", Order);
    SetDepth(picture, -0.5f);
    dress->rescueHanger = picture->GetComponent<engine::ToolkitSprite>();

    engine::GameObject* screen = b.Object("Screen", &root, {0.0f, 0.0f});
    SetDepth(screen, -2.0f);
    b.SpriteObject("Panel", screen, {0.0f, 0.0f}, "rescue-panel", Order);
    engine::TextMesh* title =
        b.Text("Title", screen, {0.0f, 120.0f}, 1.8f, engine::TextAnchor::MiddleCenter, Ink, Order, "");
    SetDepth(title->gameObject(), -0.5f);
    auto* localizer = title->gameObject()->AddComponent<TextBoxLocalizer>();
    localizer->automaticallyLocalize = false;
    dress->rescueText = localizer;
    engine::TextMesh* seconds =
        b.Text("Text", screen, {0.0f, -50.0f}, 4.0f, engine::TextAnchor::MiddleCenter, Night, Order, "10");
    SetDepth(seconds->gameObject(), -0.5f);

    auto button = [&](const char* name, const char* sprite) {
        engine::TappableItem* item = b.Button(name, &root, {0.0f, 0.0f}, sprite, Order);
        SetDepth(item->gameObject(), -3.0f);
        return item->gameObject();
    };
    engine::GameObject* buy = button("BuyButton", "rescue-buy");
    engine::TextMesh* label =
        b.Text("Label", buy, {0.0f, 40.0f}, 1.3f, engine::TextAnchor::MiddleCenter, Ink, Order, "RESCUE");
    SetDepth(label->gameObject(), -0.5f);
    engine::GameObject* priceBox = b.SpriteObject("PriceBox", buy, {0.0f, -35.0f}, "price-box", Order);
    SetDepth(priceBox, -0.5f);
    engine::GameObject* star = b.SpriteObject("Star", priceBox, {-80.0f, 0.0f}, "hud-star", Order);
    star->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    SetDepth(star, -0.5f);
    engine::TextMesh* price =
        b.Text("Text", priceBox, {25.0f, 0.0f}, 1.4f, engine::TextAnchor::MiddleCenter, Ink, Order, "0");
    SetDepth(price->gameObject(), -0.5f);
    engine::GameObject* die = button("DieButton", "rescue-die");
    engine::TextMesh* giveUp =
        b.Text("Label", die, {0.0f, 0.0f}, 1.5f, engine::TextAnchor::MiddleCenter, Snow, Order, "GIVE UP");
    SetDepth(giveUp->gameObject(), -0.5f);
    engine::GameObject* ad = button("RescueAdButton", "rescue-ad");
    engine::TextMesh* watch =
        b.Text("Label", ad, {0.0f, 25.0f}, 1.5f, engine::TextAnchor::MiddleCenter, Ink, Order, "WATCH");
    SetDepth(watch->gameObject(), -0.5f);
    engine::TextMesh* free =
        b.Text("Free", ad, {0.0f, -40.0f}, 1.1f, engine::TextAnchor::MiddleCenter, Snow, Order, "FREE VIDEO");
    SetDepth(free->gameObject(), -0.5f);
}
