// The death wheel's template, in HUD units (its space scales it to a hundredth, so the physics sees
// a rim of 3.6 units): a disc of eight prize segments on a hinge, pegs on its rim, a ticker on a
// limited hinge above it, the spin hint, the respin banner and the countdown.

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "run_ui/DeathWheel.h"
#include "run_ui/HudBuilder.h"
#include "run_ui/RunHudScene.h"
#include "run_ui/RunOfferTemplates.h"

namespace {

const char* const HudArt = RunHudScene::ArtCollection;

// The prize segments, clockwise from the top.
const char* const Segments[] = {"Money", "Bomb", "Bike", "Skull", "Stars", "Poop", "Bean", "Asteroid"};
constexpr int SegmentCount = 8;
constexpr float SegmentDegrees = 360.0f / SegmentCount;
// Sizes (HUD units): the segments' reach, the icons' ring, the pegs' ring and size.
constexpr float SegmentReach = 380.0f;
constexpr float IconRing = 245.0f;
constexpr float PegRing = 340.0f;
constexpr float PegRadius = 12.0f;
// The ticker: its hinge above the rim, its length and width, its tip (inside the pegs' ring, so the
// tip always lies on a segment) and how far it may swing (enough to clear a peg).
constexpr float TickerPivot = 420.0f;
constexpr float TickerLength = 100.0f;
constexpr float TickerWidth = 24.0f;
constexpr float TickerTip = 96.0f;
constexpr float TickerSwing = 70.0f;
constexpr float TickerMass = 0.05f;
// The wheel's own drag: a hard flick settles in about five seconds.
constexpr float WheelAngularDrag = 1.6f;
// Where the hint, the banner and the countdown stand.
constexpr float HintY = 560.0f;
constexpr float ArrowX = 480.0f;
constexpr float BannerY = -470.0f;

const engine::Color Snow = engine::Color::FromBytes(255, 255, 255);
// Our dark text ink (the HUD's), for outlines of white texts over the sky.
const engine::Color HintInk = engine::Color::FromBytes(59, 42, 32);

engine::Vec2 OnRing(float degrees, float radius)
{
    const float r = degrees * engine::Deg2Rad;
    return {std::cos(r) * radius, std::sin(r) * radius};
}

void Turn(engine::GameObject* object, float degrees)
{
    object->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

engine::Rigidbody2D* FreeBody(engine::GameObject* object, engine::RigidbodyType2D type)
{
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(type);
    body->SetGravityScale(0.0f);
    return body;
}

} // namespace

void RunOfferTemplates::BuildDeathWheel(engine::GameObject& root)
{
    engine::Engine& eng = engine::Engine::Current();
    HudBuilder b{eng, eng.Service<engine::SpriteLibrary>().Collection(HudArt)};
    auto* wheel = root.AddComponent<DeathWheel>();
    wheel->allowRespin = true;

    b.SpriteObject("Stand", &root, {0.0f, -260.0f}, "wheel-stand", 0);

    // The disc: kinematic and unhinged until the wheel turns on.
    engine::GameObject* disc = b.Object("Wheel", &root, {0.0f, 0.0f});
    engine::Rigidbody2D* discBody = FreeBody(disc, engine::RigidbodyType2D::Kinematic);
    discBody->SetAngularDrag(WheelAngularDrag);
    auto* discHinge = disc->AddComponent<engine::HingeJoint2D>();
    discHinge->SetEnabled(false);
    wheel->Wheel = disc->transform();
    b.SpriteObject("Rim", disc, {0.0f, 0.0f}, "wheel-rim", 1);
    b.SpriteObject("Disc", disc, {0.0f, 0.0f}, "wheel-disc", 2);
    engine::GameObject* icons = b.Object("Icons", disc, {0.0f, 0.0f});
    for (int i = 0; i < SegmentCount; ++i) {
        // Segment i is centred i * 45 degrees clockwise from the top, so every start angle the wheel
        // is given (a whole number of segments) shows a segment's middle under the ticker.
        const float high = 90.0f + SegmentDegrees * 0.5f - static_cast<float>(i) * SegmentDegrees;
        const float low = high - SegmentDegrees;
        const float middle = (high + low) * 0.5f;
        engine::GameObject* segment = b.Object(std::string(Segments[i]) + "-Icon", icons, {0.0f, 0.0f});
        auto* wedge = segment->AddComponent<engine::PolygonCollider2D>();
        std::vector<engine::Vec2> points{{0.0f, 0.0f}};
        constexpr int ArcPoints = 5;
        for (int k = 0; k < ArcPoints; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(ArcPoints - 1);
            points.push_back(OnRing(low + t * SegmentDegrees, SegmentReach));
        }
        wedge->SetPoints(points);
        wedge->SetTrigger(true);
        engine::GameObject* icon = b.SpriteObject("Icon", segment, OnRing(middle, IconRing),
                                                  (std::string("SpinIcon_") + Segments[i]).c_str(), 4);
        Turn(icon, middle - 90.0f);
        wheel->segments.push_back(segment);
        wheel->segmentIcons.push_back(icon->transform());
        if (std::string(Segments[i]) == "Asteroid") {
            // The second hill shows this icon as a trash can.
            wheel->asteroidIcon = icon->GetComponent<engine::ToolkitSprite>();
        }
        engine::GameObject* spoke = b.SpriteObject("Spoke", disc, OnRing(high, 180.0f), "wheel-spoke", 3);
        Turn(spoke, high - 90.0f);
        engine::GameObject* peg = b.SpriteObject("Peg", disc, OnRing(high, PegRing), "wheel-peg", 5);
        FreeBody(peg, engine::RigidbodyType2D::Kinematic);
        peg->AddComponent<engine::CircleCollider2D>()->SetRadius(PegRadius);
        wheel->pegs.push_back(peg->GetComponent<engine::Rigidbody2D>());
    }
    b.SpriteObject("Hub", disc, {0.0f, 0.0f}, "wheel-hub", 6);

    engine::GameObject* ticker = b.Object("Ticker", &root, {0.0f, TickerPivot});
    engine::Rigidbody2D* tickerBody = FreeBody(ticker, engine::RigidbodyType2D::Kinematic);
    tickerBody->SetMass(TickerMass);
    auto* pin = ticker->AddComponent<engine::HingeJoint2D>();
    pin->SetLimits({-TickerSwing, TickerSwing});
    pin->SetUseLimits(true);
    pin->SetEnabled(false);
    auto* blade = ticker->AddComponent<engine::BoxCollider2D>();
    blade->SetSize({TickerWidth, TickerLength});
    blade->SetOffset({0.0f, -TickerLength * 0.5f});
    engine::GameObject* art = b.SpriteObject("Art", ticker, {0.0f, -TickerLength * 0.5f}, "wheel-ticker", 7);
    Turn(art, 180.0f);
    wheel->tickerTip = b.Object("Tip", ticker, {0.0f, -TickerTip})->transform();
    wheel->Ticker = ticker->transform();
    wheel->wheelHome = disc->transform()->localPosition();
    wheel->tickerHome = ticker->transform()->localPosition();

    // The hint: a text over the wheel and arrows up its left and down its right (a clockwise drag).
    // It lies over the sky, so it is ringed in ink to read on the light greys.
    wheel->SpinText.push_back(
        HudBuilder::Outlined(b.Text("SpinText", &root, {0.0f, HintY}, 2.4f, engine::TextAnchor::MiddleCenter,
                                    Snow, 8, "DRAG TO SPIN!"),
                             HintInk));
    engine::GameObject* spin = b.SpriteObject("SpinSprite", &root, {0.0f, HintY + 110.0f}, "spin-sprite", 8);
    wheel->SpinSprite = spin->GetComponent<engine::ToolkitSprite>();
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -ArrowX : ArrowX;
        for (int k = 0; k < 3; ++k) {
            // The ripple runs up the left side and down the right.
            const float y = side == 0 ? -150.0f + 150.0f * static_cast<float>(k)
                                      : 150.0f - 150.0f * static_cast<float>(k);
            engine::GameObject* arrow =
                b.SpriteObject(side == 0 ? "LeftArrow" : "RightArrow", &root, {x, y}, "spin-arrow", 8);
            Turn(arrow, side == 0 ? 0.0f : 180.0f);
            (side == 0 ? wheel->LeftArrows : wheel->RightArrows)
                .push_back(arrow->GetComponent<engine::ToolkitSprite>());
        }
    }

    // The respin offer and its countdown.
    engine::GameObject* banner = b.SpriteObject("RespinBanner", &root, {0.0f, BannerY}, "respin-banner", 9);
    b.Text("Title", banner, {0.0f, 60.0f}, 1.5f, engine::TextAnchor::MiddleCenter, Snow, 10,
           "ONE MORE SPIN?");
    wheel->respinAdButton = b.Button("RespinAdButton", banner, {0.0f, -35.0f}, "respin-button", 10);
    b.Text("Label", wheel->respinAdButton->gameObject(), {0.0f, 0.0f}, 1.2f, engine::TextAnchor::MiddleCenter,
           Snow, 11, "WATCH & RESPIN");
    wheel->respinFreeButton = b.Button("RespinFreeButton", banner, {0.0f, -35.0f}, "respin-button", 10);
    b.Text("Label", wheel->respinFreeButton->gameObject(), {0.0f, 0.0f}, 1.2f,
           engine::TextAnchor::MiddleCenter, Snow, 11, "FREE RESPIN");
    wheel->respinBanner = banner;
    engine::GameObject* overlay =
        b.SpriteObject("CountdownOverlay", &root, {0.0f, 0.0f}, "countdown-overlay", 11);
    wheel->countdownOverlay = overlay->GetComponent<engine::ToolkitSprite>();
    wheel->countdownText =
        b.Text("CountdownText", &root, {0.0f, 0.0f}, 2.0f, engine::TextAnchor::MiddleCenter, Snow, 12, "3");
}

void RunOfferTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("DeathWheel", [](engine::GameObject& root) { BuildDeathWheel(root); });
    eng.RegisterTemplate("RescueScreen", [](engine::GameObject& root) { BuildRescueScreen(root); });
}
