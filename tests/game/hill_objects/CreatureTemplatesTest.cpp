/*
 * Instantiates the creature and cart templates by name and checks that each copy has the bodies,
 * colliders, children and references its ride code needs. The copies are switched off as soon as
 * they are made and the test steps no frames, so it reads how they are built, not how they behave.
 * Templates that a creature spawns later are checked by name alone, without making one.
 */
#include <string>

#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/ObjectStats.h"
#include "hill_objects/creatures/BirdCannon.h"
#include "hill_objects/creatures/BirdCannonLeg.h"
#include "hill_objects/creatures/CreatureTemplates.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/creatures/Jellyfish.h"
#include "hill_objects/creatures/WhaleBird.h"
#include "hill_objects/rides/ShoppingCart.h"
#include "hill_objects/rides/ShoppingCart_Trigger.h"

namespace tz {
namespace {

class CreatureTemplatesTest : public CreatureFixture {
protected:
    // Gtest's ASSERT macros return without a value, so a helper that returns a pointer has to use
    // EXPECT and guard the null case itself.
    engine::GameObject* Copy(const std::string& name)
    {
        engine::GameObject* copy = eng().Instantiate(name);
        EXPECT_NE(copy, nullptr) << name;
        if (copy != nullptr) {
            copy->SetActive(false);
            // The copy must carry the template's bare name, with no suffix added, since other
            // tests look up and count objects by exact name.
            EXPECT_EQ(copy->name(), name);
        }
        return copy;
    }
};

TEST_F(CreatureTemplatesTest, EachCreatureIsBuiltAsItsRideNeedsIt)
{
    engine::GameObject* cannon = Copy("BirdCannon");
    auto* bird = cannon->GetComponent<BirdCannon>();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(cannon->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_NE(cannon->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_NE(cannon->transform()->Find("Seat"), nullptr);
    EXPECT_NE(bird->mouthSprite.Get(), nullptr);
    EXPECT_NE(bird->cloudPos.Get(), nullptr);
    EXPECT_EQ(bird->legs.size(), 2u);
    EXPECT_FALSE(bird->animations.empty());
    // If copying left references as they were, this leg would still hang under the template's
    // cannon instead of the new one.
    EXPECT_EQ(bird->legs[0]->transform()->parent(), cannon->transform()) << "references point into the copy";

    engine::GameObject* flatchy = Copy("Flatchy");
    EXPECT_NE(flatchy->GetComponent<Flatchy>(), nullptr);
    // A living bird must stay upright; its death later releases this lock so that it can tumble.
    EXPECT_TRUE(flatchy->GetComponent<engine::Rigidbody2D>()->freezeRotation());
    EXPECT_NE(flatchy->transform()->Find("Seat"), nullptr);
    EXPECT_TRUE(eng().HasTemplate(flatchy->GetComponent<Flatchy>()->FeatherTemplate));

    engine::GameObject* cart = Copy("ShoppingCart");
    EXPECT_NE(cart->GetComponent<ShoppingCart>(), nullptr);
    engine::Transform* inside = cart->transform()->Find("Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_NE(inside->gameObject()->GetComponent<ShoppingCart_Trigger>(), nullptr);
    EXPECT_TRUE(inside->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());

    engine::GameObject* whale = Copy("WhaleBird");
    auto* whaleBird = whale->GetComponent<WhaleBird>();
    ASSERT_NE(whaleBird, nullptr);
    EXPECT_NE(whale->GetComponent<engine::Rigidbody2D>(), nullptr);
    ASSERT_NE(whaleBird->mouthTrigger.Get(), nullptr);
    EXPECT_EQ(whaleBird->mouthTrigger->transform()->parent(), whale->transform());
    EXPECT_EQ(whaleBird->lastObjectBonusChance, 2);
    // Two of the three junk names must contain TrashItem, which leaves one piece of another kind.
    int trash = 0;
    for (const std::string& piece : whaleBird->junk) {
        EXPECT_TRUE(eng().HasTemplate(piece)) << piece;
        trash += piece.find("TrashItem") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(whaleBird->junk.size(), 3u);
    EXPECT_EQ(trash, 2);

    engine::GameObject* jelly = Copy("Jellyfish");
    EXPECT_NE(jelly->GetComponent<Jellyfish>(), nullptr);
    EXPECT_EQ(jelly->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(jelly->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_NE(jelly->transform()->Find("FartSpawn"), nullptr);
    const auto* animator = jelly->GetComponent<engine::SpriteAnimator>();
    ASSERT_NE(animator, nullptr);
    // The lookup with at() throws when the id is past the end, and a negative id turns into a huge
    // index that throws too, so a bad default clip fails the test instead of reading outside the
    // list.
    const engine::SpriteAnimationClip& clip =
        animator->clips.at(static_cast<std::size_t>(animator->defaultClipId));
    EXPECT_EQ(clip.name, "Jellyfish_Move");
    EXPECT_EQ(clip.wrap, engine::ClipWrap::Loop);
    EXPECT_GE(clip.frames.size(), 12u);
    for (const auto& frame : clip.frames) {
        EXPECT_GE(frame.spriteId, 0);
    }
    EXPECT_TRUE(eng().HasTemplate(jelly->GetComponent<Jellyfish>()->FartTemplate));

    // The ground rides keep the hill's spacing; the things of the air keep none.
    for (const char* name : {"Flatchy", "ShoppingCart", "WhaleBird"}) {
        // These are further copies, separate from those checked above.
        const auto* stats = Copy(name)->GetComponent<ObjectStats>();
        ASSERT_NE(stats, nullptr) << name;
        EXPECT_GT(stats->Width, 0.0f) << name;
    }
}

} // namespace
} // namespace tz
