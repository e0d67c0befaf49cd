/*
 * Runs two timers for a loose prop: one spaces its hit sounds, the other measures how long no
 * camera has seen it. Start finds the renderer that both depend on. Update moves the timers while
 * the game is not paused and destroys the prop when its time off screen runs out. A collision
 * reads the sound timer, picks a sound by the prop's name and sets the timer again.
 */
#include "gameplay/PhysicsCleanup.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/SoundManager.h"

namespace {

struct NamedHit {
    std::string_view object;
    std::string_view sound;
    float volume;
};

// Props with a sound of their own, by exact name.
constexpr std::array<NamedHit, 14> NamedHits = {{
    {"Boulder1", "boulder", 1.0f},
    {"Boulder2", "boulder", 1.0f},
    {"Boulder3", "boulder", 1.0f},
    {"Grub", "grub-hit", 0.2f},
    {"Bone", "bone-hit", 0.5f},
    {"Car", "car", 1.0f},
    {"ManBear", "manbear", 1.0f},
    {"LunchboxTreasure", "lunchbox-hit-", 0.5f},
    {"ShoppingCart", "shopping-cart", 1.0f},
    {"Mailbox", "mailbox", 1.0f},
    {"Board", "wooden-planks", 1.0f},
    {"Tire", "tire", 1.0f},
    {"Poop", "poop", 1.0f},
    {"BowlingBall", "bowling-ball", 1.0f},
}};

// Sounds that come in three takes, drawn at random.
constexpr int Takes = 3;

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::string RandomTake(std::string_view prefix)
{
    return std::string(prefix) + std::to_string(engine::Random::RangeIntInclusive(1, Takes));
}

} // namespace

void PhysicsCleanup::Start()
{
    // Starts at 1 to 4, so props that land together do not all begin with the same general sound.
    hitSFX = engine::Random::RangeIntInclusive(1, MiscHitSounds - 1);
    look = gameObject()->GetComponentInChildren<engine::Renderer>(true);
}

// A prop whose renderer is missing or gone counts as off screen: it stays silent and its removal
// timer runs.
bool PhysicsCleanup::Visible() const
{
    const engine::Renderer* renderer = look.Get();
    return renderer != nullptr && renderer->IsVisibleToAnyCamera();
}

void PhysicsCleanup::Update()
{
    if (GameManager::IsPaused()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    hitSFXDelay -= dt;
    if (!deleteOffScreen) {
        return;
    }
    if (Visible()) {
        lifeTimer = 0.0f;
        return;
    }
    lifeTimer += dt;
    if (lifeTimer < lifetime) {
        return;
    }
    // Searched only once the time is up, not each frame. A ridden prop gets a full new 7 s, since
    // destroying it would take the character among its children along.
    if (gameObject()->GetComponentInChildren<Wobzel>(true) != nullptr) {
        lifeTimer = 0.0f;
        return;
    }
    engine::Engine::Current().Destroy(gameObject());
}

PhysicsCleanup::HitSound PhysicsCleanup::PickHitSound(const std::string& objectName)
{
    // Exact names win over the partial matches below. The lunchbox entry holds only a prefix, so
    // it needs a take number from 1 to 3 added.
    for (const NamedHit& hit : NamedHits) {
        if (objectName == hit.object) {
            if (hit.object == "LunchboxTreasure") {
                return {RandomTake(hit.sound), hit.volume};
            }
            return {std::string(hit.sound), hit.volume};
        }
    }
    // Tested before the links, so a name holding both "PipeChain" and "Link1" sounds as a chain
    // instead of staying silent.
    if (Contains(objectName, "PipeChain")) {
        return {RandomTake("chain-hit-"), 1.0f, ChainHitSpacing};
    }
    if (Contains(objectName, "Toaster") && !Contains(objectName, "_Toast")) {
        return {RandomTake("toaster-hit-"), 1.0f};
    }
    if (Contains(objectName, "Link1") || Contains(objectName, "Link2")) {
        return {};
    }
    HitSound general{"misc-hit-" + std::to_string(hitSFX), 1.0f};
    // Steps through 1 to 5 and wraps: 4 gives 5, and 5 gives 5 % 5 + 1 = 1.
    hitSFX = hitSFX % MiscHitSounds + 1;
    return general;
}

void PhysicsCleanup::OnCollisionEnter2D(const engine::Collision2D& /*collision*/)
{
    if (!Visible() || hitSFXDelay > 0.0f) {
        return;
    }
    // Set before the name is looked up, so a silent prop also waits half a second before its next
    // lookup. A prop with a sound then takes that sound's own spacing.
    hitSFXDelay = HitSpacing;
    const HitSound hit = PickHitSound(gameObject()->name());
    if (!hit.name.empty()) {
        hitSFXDelay = hit.spacing;
        SoundManager::PlaySound(hit.name, true, true, 0.0f, hit.volume);
    }
}
