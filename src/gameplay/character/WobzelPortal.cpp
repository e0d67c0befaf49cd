/*
 * Carries the character, or the ride it is on, through a portal in tween stages: a short hold, the
 * travel to the exit, and a wait there if one is set. DoPortalTrick hides the moved object and
 * switches gravity off, each stage's completion starts the next, and FinishPortalTrick brings
 * everything back and launches the character. The tweens of these stages run on the transform of
 * portalMovedObject, so PortalUpdate can pause whichever one is running. Callbacks hold handles
 * because the character or ride may be gone when a tween ends.
 */
#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "presentation/SoundManager.h"

namespace {

// The exit lies half the travel on and half of (the ground there + this) up.
constexpr float ExitRise = 70.0f;
// The exit portal is made when the travel is this far done (and there is no wait at the exit).
constexpr float ExitPortalShare = 0.975f;
// Added to the exit's z, which puts the portal one unit behind the object that comes out of it.
constexpr float ExitPortalDepth = 1.0f;
constexpr float ExitPortalGrowTime = 0.5f;
constexpr float ExitPortalLifetime = 10.0f;
constexpr float ExitPortalStartScale = 0.01f;
// Spins on the way out, degrees per second.
constexpr float ExitSpin = 2160.0f;
// Half the character's spin: three turns a second against six.
constexpr float RideExitSpin = 1080.0f;

} // namespace

// Stores the moved object once for the later stages, so they keep moving the same object even if
// the attachment changes in between.
void Wobzel::DoPortalTrick()
{
    isPortaling = true;
    portalExitSpawned = false;
    portalTraveling = false;
    engine::GameObject* ride = isAttached ? AttachedObject.Get() : nullptr;
    engine::GameObject* moved = ride != nullptr ? ride : gameObject();
    portalMovedObject = moved;
    engine::Handle<Wobzel> self = this;
    // The relative move by zero is a timer: it shifts nothing and calls PortalTravel once
    // PortalStretchTime is over.
    portalTweener =
        engine::Tweens::Move(moved->transform(), {}, PortalStretchTime).SetRelative().OnComplete([self] {
            if (Wobzel* wobzel = self.Get()) {
                wobzel->PortalTravel();
            }
        });
    engine::Rigidbody2D* movedBody = moved->GetComponent<engine::Rigidbody2D>();
    if (ride != nullptr) {
        if (BikeControl* bike = ride->GetComponent<BikeControl>(); bike != nullptr && bike->IsStarterBike()) {
            bike->StopRocket();
        }
    }
    if (movedBody != nullptr) {
        // Read before the velocity is overwritten; the other way round, the exit speed and travel
        // distance would come from portalEnterSpeed.
        portalExitSpeed = movedBody->velocity().x;
        movedBody->SetVelocity(portalEnterSpeed);
        movedBody->SetGravityScale(0.0f);
    }
    hiddenPortalSprites.clear();
    for (engine::Renderer* renderer : moved->GetComponentsInChildren<engine::Renderer>()) {
        // Renderers that are already off or inactive are not recorded, so FinishPortalTrick does
        // not switch on something that was hidden before the trick.
        if (renderer->gameObject()->activeInHierarchy() && renderer->enabled()) {
            hiddenPortalSprites.emplace_back(renderer);
            renderer->SetEnabled(false);
        }
    }
    EnforcePortalHiding();
    // On a ride, the block above changed the ride's body, so the character's own body needs the
    // same treatment.
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetVelocity(portalEnterSpeed);
        rb->SetGravityScale(0.0f);
    }
    SoundManager::PlaySound("teleporter-1");
}

void Wobzel::PortalTravel()
{
    engine::GameObject* moved = portalMovedObject.Get();
    if (!isPortaling || moved == nullptr) {
        return;
    }
    // A faster entry carries further: a distance of 200, a speed of 30 and a factor of 2 give a
    // travel of 260.
    const float travel = portalTravelDistance + portalExitSpeed * portalEntrySpeedToDistance;
    ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    // The ground is read at scene x = travel itself, not at the entrance + travel.
    const float h = (hill != nullptr ? hill->GetGroundHeightAbsolute(travel) : 0.0f) + ExitRise;
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(false);
    }
    // With a travel of 260 and ground at 10, h is 80, and the exit lies 130 to the right of the
    // moved object and 40 above it.
    exitPortalPos = moved->transform()->position() + engine::Vec3{travel * 0.5f, h * 0.5f, 0.0f};
    engine::Handle<engine::Collider2D> rideCollider;
    if (moved != gameObject()) {
        auto* collider = moved->GetComponent<engine::Collider2D>();
        // A ride collider that is already off stays out of the handle, so the completion leaves it
        // off.
        if (collider != nullptr && collider->enabled()) {
            collider->SetEnabled(false);
            rideCollider = collider;
        }
    }
    portalTraveling = true;
    engine::Handle<Wobzel> self = this;
    portalTweener = engine::Tweens::Move(moved->transform(), exitPortalPos, portalTravelTime)
                        .SetEase(engine::Ease::OutExpo)
                        .OnComplete([self, rideCollider] {
                            // Done before the character is looked up, so the ride gets its
                            // collider back even when the character is gone.
                            if (engine::Collider2D* collider = rideCollider.Get()) {
                                collider->SetEnabled(true);
                            }
                            if (Wobzel* wobzel = self.Get()) {
                                wobzel->portalTraveling = false;
                                wobzel->DelayPortalTrickEnd(wobzel->portalExitDelay);
                            }
                        });
}

// With a wait, the exit portal is made here at its start. Without one, the trick ends at once and
// PortalUpdate handles the portal during the travel.
void Wobzel::DelayPortalTrickEnd(float delay)
{
    if (delay <= 0.0f) {
        FinishPortalTrick();
        return;
    }
    MakePortalExit();
    engine::GameObject* moved = portalMovedObject.Get();
    if (moved == nullptr) {
        FinishPortalTrick();
        return;
    }
    engine::Handle<Wobzel> self = this;
    // A move to its own position, again used as a timer; unlike a plain delay, it stops with the
    // game through PortalUpdate.
    portalTweener =
        engine::Tweens::Move(moved->transform(), moved->transform()->position(), delay).OnComplete([self] {
            if (Wobzel* wobzel = self.Get()) {
                wobzel->FinishPortalTrick();
            }
        });
}

void Wobzel::MakePortalExit()
{
    engine::Engine& eng = engine::Engine::Current();
    if (!exitPortalObject.empty() && eng.HasTemplate(exitPortalObject)) {
        if (engine::GameObject* portal = eng.Instantiate(exitPortalObject)) {
            portal->transform()->SetPosition(exitPortalPos + engine::Vec3{0.0f, 0.0f, ExitPortalDepth});
            portal->transform()->SetLocalScale(
                {ExitPortalStartScale, ExitPortalStartScale, ExitPortalStartScale});
            engine::Tweens::Scale(portal->transform(), 1.0f, ExitPortalGrowTime)
                .SetEase(engine::Ease::OutElastic);
            eng.Destroy(portal, ExitPortalLifetime);
        }
    } else {
        engine::Log::Info("portal would exit here " + std::to_string(exitPortalPos.x) + ", " +
                          std::to_string(exitPortalPos.y) + ", " + std::to_string(exitPortalPos.z));
    }
    // Set even when there was no template to build, otherwise PortalUpdate would log and play the
    // sound again on its next calls.
    portalExitSpawned = true;
    SoundManager::PlaySound("teleporter-2");
}

void Wobzel::FinishPortalTrick()
{
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(true);
    }
    if (engine::Rigidbody2D* rb = body.Get()) {
        // The entry speed returns unless it is below the minimum: with a minimum of 20, a saved 12
        // leaves at 20 and a saved 35 at 35.
        rb->SetVelocity({std::max(portalExitSpeed, portalExitMinSpeed), 0.0f});
        rb->SetAngularVelocity(ExitSpin);
        rb->SetGravityScale(1.0f);
    }
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::GameObject* ride = isAttached ? AttachedObject.Get() : nullptr;
    if (ride != nullptr) {
        ride->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rideBody = ride->GetComponent<engine::Rigidbody2D>()) {
            // The ride uses half its present speed instead of the saved one: with a minimum of 20,
            // 50 becomes 25, while 30 would give 15 and is raised to 20.
            rideBody->SetVelocity({std::max(rideBody->velocity().x * 0.5f, portalExitMinSpeed), 0.0f});
            rideBody->SetAngularVelocity(RideExitSpin);
            rideBody->SetGravityScale(1.0f);
        }
    }
    for (const auto& handle : hiddenPortalSprites) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetEnabled(true);
        }
    }
    hiddenPortalSprites.clear();
    if (engine::ToolkitSprite* sprite = selfSprite.Get()) {
        sprite->SetEnabled(true);
        // EnforcePortalHiding set the alpha to zero, so enabling the sprite alone would leave it
        // transparent.
        sprite->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->SetEnabled(true);
    }
    if (engine::SpriteRenderer* hat = HatSprite.Get()) {
        hat->gameObject()->SetActive(true);
    }
    SoundManager::PlaySound("teleporter-3");
    isPortaling = false;
    portalTraveling = false;
    // The run now counts as launched, so a later DetachWobzel skips its first-launch branch.
    isLaunched = true;
    isRampLaunched = true;
    portalTweener = engine::Tween();
}

void Wobzel::PortalUpdate()
{
    if (!isPortaling) {
        return;
    }
    if (engine::GameObject* moved = portalMovedObject.Get()) {
        if (GameManager::IsPaused()) {
            engine::Tweens::Pause(moved->transform());
        } else {
            engine::Tweens::Play(moved->transform());
        }
    }
    if (!portalExitSpawned && portalTraveling && portalExitDelay <= 0.0f &&
        portalTweener.ElapsedPercentage() > ExitPortalShare) {
        MakePortalExit();
    }
}

// Applies while portaling or while attached to an object with "WhaleBird" anywhere in its name. It
// only hides; the early return shows nothing again.
void Wobzel::EnforcePortalHiding()
{
    engine::GameObject* ride = isAttached ? AttachedObject.Get() : nullptr;
    const bool inWhale = ride != nullptr && ride->name().find("WhaleBird") != std::string::npos;
    if (!isPortaling && !inWhale) {
        return;
    }
    if (engine::ToolkitSprite* sprite = selfSprite.Get()) {
        sprite->SetEnabled(false);
        engine::Color color = sprite->color();
        color.a = 0.0f;
        sprite->SetColor(color);
    }
    if (engine::SpriteAnimator* animator = anim.Get()) {
        // Inside the whale the animator keeps running unseen; in a portal it stands still until
        // FinishPortalTrick.
        animator->SetEnabled(!isPortaling);
    }
    if (engine::SpriteRenderer* hat = HatSprite.Get()) {
        hat->gameObject()->SetActive(false);
    }
    if (engine::SpriteAnimator* upright = uprightAnim.Get()) {
        upright->gameObject()->SetActive(false);
    }
}
