/*
 * Tests the store's small widgets: a cooldown dial, a star emitter, a button that shrinks under a
 * press, a text shadow and a bar handle. The pure functions are called directly with known
 * numbers, while the components are attached to objects in the engine behind a TestDriver. A
 * component first gets its fields and the driver steps, so that its start-up work is done. After
 * that the test calls its methods by hand or lets the driver run time, and reads the result from
 * the scene objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/StarCounterPlus.h"
#include "store/ButtonUpDown.h"
#include "store/CooldownTimer.h"
#include "store/StarParticles.h"
#include "store/StoreTextShadow.h"
#include "store/sweepstakes/SweepstakesBarHandle.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

// One row: t is the share of the cooldown still left, and the other floats are the angles expected
// for it, in degrees.
struct DialCase {
    std::string name;
    float t;
    float maskLeft;
    float maskRight;
    float needle;
};

TEST(CooldownTimerTest, TheDialFollowsTheShareLeft)
{
    // The needle is 360 times t. Up to the half the left mask stands at 360 plus the needle, so
    // 0.25 gives 360 + 90 = 450, and the right mask rests at 0. At three quarters the left mask is
    // fixed at 180 and the right one has taken over at 180 plus the needle, 180 + 270 = 450.
    const std::vector<DialCase> cases{
        {"Over", 0.0f, 360.0f, 0.0f, 0.0f},     {"Quarter", 0.25f, 450.0f, 0.0f, 90.0f},
        {"Half", 0.5f, 540.0f, 0.0f, 180.0f},   {"ThreeQuarters", 0.75f, 180.0f, 450.0f, 270.0f},
        {"Full", 1.0f, 180.0f, 540.0f, 360.0f},
    };
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.name);
        CooldownTimer::DialAngles a = CooldownTimer::Dial(c.t);
        EXPECT_FLOAT_EQ(a.maskLeft, c.maskLeft);
        EXPECT_FLOAT_EQ(a.maskRight, c.maskRight);
        EXPECT_FLOAT_EQ(a.needle, c.needle);
    }
    // The share is the first value over the second, 30 / 60 = 0.5.
    EXPECT_FLOAT_EQ(CooldownTimer::CooldownShare(30.0f, 60), 0.5f);
    // A cooldown of none has nothing left.
    EXPECT_EQ(CooldownTimer::CooldownShare(30.0f, 0), 0.0f);
    // A negative length counts as none; a plain division would give -6.
    EXPECT_EQ(CooldownTimer::CooldownShare(30.0f, -5), 0.0f);
}

// GoogleTest builds a new fixture object for each test, so each test starts with a driver of its
// own.
class StoreWidgetsTest : public ::testing::Test {
protected:
    engine::Engine& Eng() { return driver.engine(); }
    TestDriver driver;
};

TEST_F(StoreWidgetsTest, StarParticlesFillTheirSlotsOnceAndReuseTheStars)
{
    engine::GameObject* source = Eng().CreateObject("Star");
    auto* star = source->AddComponent<engine::SpriteRenderer>();
    source->SetActive(false);
    engine::GameObject* object = Eng().CreateObject("Stars");
    auto* stars = object->AddComponent<StarParticles>();
    stars->starSprite = star;
    stars->maxParticles = 2;
    // Equal minimum and maximum leave no room for chance, so the moment of each spawn and the end
    // of each flight can be foretold.
    stars->minParticleDelay = stars->maxParticleDelay = 0.1f;
    stars->minParticleSpeed = stars->maxParticleSpeed = 100.0f;
    stars->minParticleHeight = stars->maxParticleHeight = 100.0f;
    // The pool gets its slots during this frame, so it must run before the object is switched off.
    driver.Step(1);
    object->SetActive(false); // stepped by hand from here
    ASSERT_EQ(stars->particles.size(), 2u);

    // Each step is as long as the fixed delay of 0.1, so two of them fill both slots.
    stars->Step(0.1f);
    stars->Step(0.1f);
    EXPECT_TRUE(stars->particles[0].isActive && stars->particles[1].isActive);
    EXPECT_EQ(object->children().size(), 2u);
    // Full pool: no spawn, but a new delay.
    stars->timeToNext = 0.0f;
    stars->Step(0.01f);
    EXPECT_GT(stars->timeToNext, 0.0f);
    EXPECT_EQ(object->children().size(), 2u);
    // The first star reaches its height, goes clear and its slot takes the next star.
    engine::SpriteRenderer* first = stars->particles[0].sprite.Get();
    for (int i = 0; i < 20 && stars->particles[0].isActive; ++i) {
        // Keeps the next star from falling due, as 1.0 - 0.1 is still above zero. Otherwise the
        // freed slot could be filled again before the loop sees it inactive.
        stars->timeToNext = 1.0f;
        stars->Step(0.1f);
    }
    EXPECT_FALSE(stars->particles[0].isActive);
    EXPECT_EQ(first->color().a, 0.0f);
    stars->timeToNext = 0.0f;
    // A step of no length spawns the star that is due without moving it. The same sprite pointer
    // and the unchanged child count show that the slot's old star was used again.
    stars->Step(0.0f);
    EXPECT_TRUE(stars->particles[0].isActive);
    EXPECT_EQ(stars->particles[0].sprite.Get(), first);
    EXPECT_EQ(object->children().size(), 2u);

    // No slots: nothing ever spawns.
    engine::GameObject* emptyObject = Eng().CreateObject("None");
    auto* none = emptyObject->AddComponent<StarParticles>();
    none->starSprite = star;
    none->maxParticles = 0;
    driver.Step(1);
    for (int i = 0; i < 5; ++i) {
        none->timeToNext = 0.0f;
        none->Step(0.1f);
    }
    EXPECT_TRUE(emptyObject->children().empty());
}

TEST_F(StoreWidgetsTest, AButtonUnderALockedGroupNeitherShrinksNorSprings)
{
    engine::GameObject* canvas = Eng().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    engine::GameObject* object = Eng().CreateObject("Button", canvas);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Button>();
    auto* press = object->AddComponent<ButtonUpDown>();
    driver.Step(1);
    engine::PointerEventData data;

    group->interactable = false;
    press->OnPointerDown(data);
    // The group is read at the moment of the press: no frame runs between changing the lock and
    // calling the handler.
    EXPECT_EQ(object->transform()->localScale().x, 1.0f);

    group->interactable = true;
    press->OnPointerDown(data);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.95f);
    // Locked mid-press: the release does nothing and the button stays down.
    group->interactable = false;
    press->OnPointerUp(data);
    // Half a second would let a spring back show, so an unchanged scale means that none was
    // started.
    driver.RunFor(0.5);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.95f);
    group->interactable = true;
    press->OnPointerUp(data);
    driver.RunFor(0.5);
    EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-4);
    EXPECT_EQ(press->sfxName(), "click-1");
}

TEST_F(StoreWidgetsTest, TheTextShadowLowersItsTextByTheOffsetsXAndCopiesIt)
{
    engine::GameObject* canvas = Eng().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = Eng().CreateObject("Label", canvas);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({200, 50});
    rect->SetAnchoredPosition({10, 20});
    auto* text = object->AddComponent<engine::Text>();
    text->SetColor({1, 0, 0, 1});
    text->SetText("12");
    object->AddComponent<StoreTextShadow>();
    driver.Step(2);

    EXPECT_EQ(rect->anchoredPosition().x, 10.0f);
    // The copy's position below shows the offset, (2, 3). Its x is taken off the text's y, 20 - 2
    // = 18, while the text's own x stays 10.
    EXPECT_EQ(rect->anchoredPosition().y, 18.0f);
    EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));
    ASSERT_EQ(object->children().size(), 1u);
    engine::GameObject* copy = object->children().front().get();
    // A shadow on the copy would make a copy in its turn.
    EXPECT_EQ(copy->GetComponent<StoreTextShadow>(), nullptr);
    auto* copyText = copy->GetComponent<engine::Text>();
    EXPECT_EQ(copyText->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{2, 3}));
    text->SetText("345");
    driver.Step(1);
    EXPECT_EQ(copyText->text(), "345");
    // The star counter finds a shadow through the preset only.
    ASSERT_TRUE(StarCounterPlus::findTextShadow);
    EXPECT_EQ(StarCounterPlus::findTextShadow(*text), nullptr);
}

TEST(SweepstakesBarHandleTest, TheHandleRidesTheFillInsideThePadding)
{
    // With a width of 100 and a padding of 10 the handle stays between 10 and 90. A fill outside 0
    // to 1 stops at the nearer end: 2.0 gives 90 and -1.0 gives 10.
    EXPECT_FLOAT_EQ(SweepstakesBarHandle::HandleX(0.0f, 100.0f, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(SweepstakesBarHandle::HandleX(0.5f, 100.0f, 10.0f), 50.0f);
    EXPECT_FLOAT_EQ(SweepstakesBarHandle::HandleX(2.0f, 100.0f, 10.0f), 90.0f);
    EXPECT_FLOAT_EQ(SweepstakesBarHandle::HandleX(-1.0f, 100.0f, 10.0f), 10.0f);
}

} // namespace
} // namespace tz
