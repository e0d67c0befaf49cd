/*
 * Tests the small view components one by one: shakes, followers, spinners, camera fitting, tilt
 * parallax, text followers, tweens, press feedback, sprite scaling and texture unloading. Most
 * tests build a few objects, attach the component, run a known number of frames and compare
 * transforms with values worked out by hand. Frame counts stand for time at 60 frames per second,
 * so 30 frames are half a second. Components do their work during frames, which is why a step
 * usually comes between the setup and the first check.
 */
#include "ViewsFixture.h"

#include <cmath>

#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/AutoScaleTexture.h"
#include "presentation/ConstantRotation.h"
#include "presentation/PositionMatch.h"
#include "presentation/RemoveAdsAnimate.h"
#include "presentation/RotateUp.h"
#include "presentation/RotateUpConstant.h"
#include "presentation/Rotator.h"
#include "presentation/ScaleButtonItem.h"
#include "presentation/ShakeControl.h"
#include "presentation/ShakeSync.h"
#include "presentation/StarEndPosition.h"
#include "presentation/StarPosition.h"
#include "presentation/StarWobble.h"
#include "presentation/TextLink.h"
#include "presentation/TextPosition.h"
#include "presentation/TextureScroll.h"
#include "presentation/TiltParallax.h"
#include "presentation/UnloadCollectionOnDestroy.h"
#include "presentation/ViewWidthFit.h"

namespace tz {
namespace {

using engine::Vec3;

// Compares axis by axis, so the tolerance applies to each coordinate and not to the distance. The
// text in what tells apart checks made in a loop.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Moves its object by a fixed step every frame, like a figure the camera follows.
class Mover : public engine::Component {
public:
    // Moves during Update, so a follower that reads the position too early in the frame ends up
    // one step behind.
    void Update() override { transform()->Translate(step); }
    Vec3 step;
};

using ViewComponentsTest = ViewsFixture;

TEST_F(ViewComponentsTest, ShakeDrawsOffsetsWithinTheIntensityAndEnds)
{
    ShakeControl* control = Make("Shaker")->AddComponent<ShakeControl>();
    engine::GameObject* view = Make("View");
    view->transform()->SetLocalPosition({3, 4, 1});
    ShakeSync* sync = view->AddComponent<ShakeSync>();
    sync->offsetScale = 0.5f;
    driver->Step(1);
    // Nothing assigned this control; the sync found it by itself during the first frame.
    ASSERT_EQ(sync->curControl.Get(), control);

    control->DoShake(0.5f, 2.0f);
    // Offsets of zero would satisfy all the limits below, so the flag proves that something
    // actually shook.
    bool moved = false;
    // The shake lasts 0.5 s, or 30 frames, so all 25 frames fall inside it.
    for (int i = 0; i < 25; ++i) {
        driver->Step(1);
        const Vec3 offset = control->GetCurOffset();
        EXPECT_LE(std::fabs(offset.x), 2.0f);
        EXPECT_LE(std::fabs(offset.y), 2.0f);
        EXPECT_EQ(offset.z, 0.0f);
        moved = moved || offset.x != 0.0f || offset.y != 0.0f;
        // The object's position is its rest position plus the scaled offset: with intensity 2 and
        // scale 0.5 it strays at most 1 unit on each axis.
        ExpectNear(view->transform()->localPosition(), Vec3(3, 4, 1) + offset * 0.5f,
                   "frame " + std::to_string(i));
    }
    EXPECT_TRUE(moved);
    // Frame 31 is past the end, where the offset must be exactly zero and the object back at rest.
    driver->Step(6);
    EXPECT_EQ(control->GetCurOffset(), Vec3());
    ExpectNear(view->transform()->localPosition(), Vec3(3, 4, 1), "after the shake");
}

TEST_F(ViewComponentsTest, ShakeSyncOnAnotherTransformInWorldSpace)
{
    ShakeControl* control = Make("Shaker")->AddComponent<ShakeControl>();
    engine::GameObject* holder = Make("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    engine::GameObject* target = Make("Target", holder);
    target->transform()->SetLocalPosition({1, 1, 0});
    ShakeSync* sync = Make("Sync")->AddComponent<ShakeSync>();
    // With the automatic search off, the control has to be handed over through SetShakeControl.
    sync->autoSetControl = false;
    sync->useLocalSpace = false;
    sync->affected = target->transform();
    sync->SetShakeControl(control);
    driver->Step(1);
    // The rest position is taken in world space: holder at 10 plus local 1 gives x = 11.
    ExpectNear(sync->initPos, {11, 1, 0}, "rest position");

    // Replaces the recorded rest position, so the shake must now swing around (5, 0, 0) instead of
    // (11, 1, 0).
    sync->SetInitPos({5, 0, 0});
    control->DoShake(1.0f, 0.2f);
    driver->Step(2);
    ExpectNear(target->transform()->position(), Vec3(5, 0, 0) + control->GetCurOffset(), "shaken");
    control->StopShake();
    driver->Step(1);
    ExpectNear(target->transform()->position(), {5, 0, 0}, "stopped");
}

TEST_F(ViewComponentsTest, FollowerMatchesItsTargetAfterTheFramesMoves)
{
    engine::GameObject* figure = Make("Figure");
    figure->transform()->SetPosition({0, 0, 2});
    figure->AddComponent<Mover>()->step = {1.0f, 0.5f, 0.25f};
    // The figure keeps moving between the two passes, so each new follower starts far from it and
    // must catch up within one frame.
    for (const bool matchZ : {false, true}) {
        engine::GameObject* follower = Make("Follower");
        follower->transform()->SetPosition({-5, -5, -3});
        PositionMatch* match = follower->AddComponent<PositionMatch>();
        match->objectToMatch = figure->transform();
        match->matchZ = matchZ;
        for (int i = 0; i < 4; ++i) {
            driver->Step(1);
            // Read after the step, so the follower is compared with where the figure went in this
            // same frame. Without matchZ its own depth of -3 must survive.
            const Vec3 to = figure->transform()->position();
            ExpectNear(follower->transform()->position(), {to.x, to.y, matchZ ? to.z : -3.0f},
                       "frame " + std::to_string(i));
        }
        // Removes this pass's follower before the next one is made.
        Eng().Destroy(follower);
    }
}

TEST_F(ViewComponentsTest, SpinnersTurnAtTheirRate)
{
    engine::GameObject* rotator = Make("Rotator");
    rotator->AddComponent<Rotator>();
    engine::GameObject* spinning = Make("Spinning");
    spinning->AddComponent<ConstantRotation>()->speed = 60.0f;
    engine::GameObject* off = Make("Off");
    ConstantRotation* offRotation = off->AddComponent<ConstantRotation>();
    offRotation->speed = 60.0f;
    // This is the component's own flag, not its enabled state; the speed is set but must have no
    // effect.
    offRotation->isEnabled = false;
    driver->Step(30);
    // Half a second at the rotator's default rate gives 90 degrees, so that rate is 180 degrees
    // per second.
    EXPECT_NEAR(rotator->transform()->localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_NEAR(spinning->transform()->localEulerAngles().z, 30.0f, 1e-2f);
    EXPECT_NEAR(off->transform()->localEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(ViewComponentsTest, UprightObjectsIgnoreTheirParentsTurn)
{
    engine::GameObject* parent = Make("Parent");
    parent->transform()->SetPosition({1, 2, 0});
    // With the parent on its side, an offset along the parent's own up axis would move the
    // children sideways, which the position checks below would catch.
    parent->transform()->SetEulerAngles({0, 0, 90});
    engine::GameObject* upright = Make("Upright", parent);
    upright->AddComponent<RotateUp>();
    engine::GameObject* above = Make("Above", parent);
    above->transform()->SetPosition({0, 0, 5});
    above->AddComponent<RotateUpConstant>();
    engine::GameObject* near = Make("Near", parent);
    near->AddComponent<RotateUpConstant>()->heightAboveParent = 1.1f;
    driver->Step(1);
    // DeltaAngle handles the wrap at 360, so an angle just below a full turn still counts as close
    // to 0.
    EXPECT_NEAR(std::fabs(engine::DeltaAngle(upright->transform()->eulerAngles().z, 0.0f)), 0.0f, 1e-3f);
    // The default height is 4 along the world's up axis: the parent's y of 2 gives 6. x comes from
    // the parent, while the object keeps its own z of 5.
    ExpectNear(above->transform()->position(), {1, 6, 5}, "above the parent");
    ExpectNear(near->transform()->position(), {1, 3.1f, 0}, "its own height above the parent");
    EXPECT_NEAR(std::fabs(engine::DeltaAngle(near->transform()->eulerAngles().z, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(engine::DeltaAngle(above->transform()->eulerAngles().z, 0.0f)), 0.0f, 1e-3f);
}

TEST_F(ViewComponentsTest, StayAboveWithoutAParentWarnsOnce)
{
    engine::LogCapture log(engine::LogLevel::Warning);
    engine::GameObject* orphan = Make("Orphan");
    orphan->transform()->SetPosition({3, 3, 0});
    orphan->AddComponent<RotateUpConstant>();
    // Several frames run so that a warning repeated on each of them would show up in the count.
    driver->Step(5);
    EXPECT_EQ(log.Count("has no parent"), 1);
    ExpectNear(orphan->transform()->position(), {3, 3, 0}, "left alone");
}

// A view laid out for 16:9 keeps that width on narrower screens and its own height on wider ones.
TEST_F(ViewComponentsTest, AViewKeepsItsLaidOutWidthOnNarrowScreens)
{
    struct Case {
        int width;
        int height;
        float halfHeight;
    };
    engine::Camera* camera = Make("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(540.0f);
    auto& render = driver->engine().Service<engine::RenderService>();
    render.AttachWindow(engine::Window::OpenNull(1280, 720));
    ViewWidthFit* fit = camera->gameObject()->AddComponent<ViewWidthFit>();
    // The laid-out width is 2 * 540 * 16 / 9 = 1920. At 1024 x 768 the half height must grow to
    // 960 / (4 / 3) = 720, and at 1080 x 1920 to 960 / 0.5625 = 1706.67. The closing 16:9 case
    // shows that the size shrinks back to 540 after a narrow screen.
    for (const Case& c : {Case{1024, 768, 720.0f}, Case{1280, 720, 540.0f}, Case{2340, 1080, 540.0f},
                          Case{1080, 1920, 1706.67f}, Case{1920, 1080, 540.0f}}) {
        render.AttachWindow(engine::Window::OpenNull(c.width, c.height));
        // The next frame's update refits, before the anchors' late update reads the view.
        driver->Step(1);
        EXPECT_NEAR(camera->orthographicSize(), c.halfHeight, 0.01f) << c.width << "x" << c.height;
        EXPECT_GE(camera->ViewRect().width, 1919.9f) << c.width << "x" << c.height;
    }
    // The base must stay the laid-out size; taking it from an already fitted camera would let the
    // view grow with each change of screen.
    EXPECT_FLOAT_EQ(fit->baseHalfHeight, 540.0f);
    // A zero third argument gives back the base half height instead of an endless one from a
    // division by zero.
    EXPECT_FLOAT_EQ(ViewWidthFit::HalfHeightFor(540.0f, 16.0f / 9.0f, 0.0f), 540.0f) << "no screen height";
}

class TiltParallaxTest : public ViewsFixture {
protected:
    // Queues a reading as the device's sensor would deliver it. The tests run a frame afterwards
    // so that the input system can take it in.
    void Tilt(float x, float y)
    {
        engine::InputEvent event;
        event.type = engine::InputEventType::Tilt;
        event.acceleration = {x, y, -0.87f};
        engine::InputSystem::Current().Queue(event);
    }
};

TEST_F(TiltParallaxTest, HeldAtTheStoredLevelItStaysAtRest)
{
    // Stored before the component is added, so that it finds this level when it starts. The tilt
    // then equals the level, and the difference that would push the object is zero.
    platform::Preferences::Get().SetFloat(StringConst::Prefs::AnchorX, 0.2f);
    platform::Preferences::Get().SetFloat(StringConst::Prefs::AnchorY, -0.1f);
    Tilt(0.2f, -0.1f);
    engine::GameObject* object = Make("Backdrop");
    object->transform()->SetLocalPosition({1, 2, 3});
    object->AddComponent<TiltParallax>();
    driver->Step(30);
    ExpectNear(object->transform()->localPosition(), {1, 2, 3}, "at rest");
}

TEST_F(TiltParallaxTest, TiltPushesTheObjectAndStillnessRecentresIt)
{
    engine::GameObject* object = Make("Backdrop");
    TiltParallax* parallax = object->AddComponent<TiltParallax>();
    // Lets the component start while the device is level, so the tilt that follows counts as a
    // change.
    driver->Step(1);
    Tilt(0.5f, 0.0f);
    driver->Step(1);
    const float first = object->transform()->localPosition().x;
    // After one frame the object is on its way but not there: it eases toward 20 and does not
    // jump.
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 20.0f);
    // Heading for x = 20, it takes the reading as level once it has been within 0.5 for 0.1 s...
    ASSERT_TRUE(driver->RunUntil([&] { return parallax->AnchorX == 0.5f; }, 5.0, "recalibration"));
    // The object must have come within 0.5 of its goal before the level changed, hence 20 - 0.5,
    // less a little for rounding.
    EXPECT_GE(object->transform()->localPosition().x, 19.5f - 1e-3f);
    // ...and then drifts back to where it rests.
    driver->RunFor(3.0);
    // The device is still tilted by 0.5, but that reading is now the level, so the object's goal
    // is its rest position again.
    EXPECT_LT(object->transform()->localPosition().x, 1.0f);

    // Once the object is inactive the new level must be in the preferences, where the next
    // parallax object will look for it.
    object->SetActive(false);
    EXPECT_FLOAT_EQ(platform::Preferences::Get().GetFloat(StringConst::Prefs::AnchorX), 0.5f);
    EXPECT_FLOAT_EQ(platform::Preferences::Get().GetFloat(StringConst::Prefs::AnchorY), 0.0f);
}

TEST_F(ViewComponentsTest, TextFollowersSitBesideTheText)
{
    engine::TextMesh* text = Make("Label")->AddComponent<engine::TextMesh>();
    text->SetText("12,345");
    const float width = text->EstimatedBounds().size().x;
    // A width of zero would hide a follower that ignores the text's width.
    ASSERT_GT(width, 0.0f);

    engine::GameObject* star = Make("Star");
    star->AddComponent<StarPosition>()->Target = text;
    engine::GameObject* end = Make("End");
    StarEndPosition* endPosition = end->AddComponent<StarEndPosition>();
    endPosition->Target = text;
    endPosition->Offset = 3.0f;
    engine::GameObject* after = Make("After");
    after->transform()->SetLocalPosition({0, 7, 1});
    TextPosition* textPosition = after->AddComponent<TextPosition>();
    textPosition->Target = text;
    textPosition->Offset = 2.0f;
    driver->Step(1);
    // The three followers use the width differently: the star sits a full width plus 50 to the
    // left, the end marker half a width to the left plus its offset, and the last one half a width
    // to the right plus its offset, keeping its own y and z.
    EXPECT_NEAR(star->transform()->localPosition().x, -(width + 50.0f), 1e-3f);
    EXPECT_NEAR(end->transform()->localPosition().x, 3.0f - width / 2.0f, 1e-3f);
    ExpectNear(after->transform()->localPosition(), {width / 2.0f + 2.0f, 7, 1}, "right of the text", 1e-3f);

    // A shorter text must pull the star closer, which shows that the place is worked out again
    // after the start.
    text->SetText("1");
    driver->Step(1);
    EXPECT_NEAR(star->transform()->localPosition().x, -(text->EstimatedBounds().size().x + 50.0f), 1e-3f);
}

TEST_F(ViewComponentsTest, TextLinkCopiesTheHostText)
{
    engine::TextMesh* host = Make("Host")->AddComponent<engine::TextMesh>();
    engine::TextMesh* guestA = Make("GuestA")->AddComponent<engine::TextMesh>();
    engine::TextMesh* guestB = Make("GuestB")->AddComponent<engine::TextMesh>();
    TextLink* link = Make("Link")->AddComponent<TextLink>();
    link->host = host;
    link->guests = {guestA, guestB};
    host->SetText("9,999");
    // The link was filled before this frame, and one frame is enough to carry the host's text to
    // both guests.
    driver->Step(1);
    EXPECT_EQ(guestA->text(), "9,999");
    EXPECT_EQ(guestB->text(), "9,999");
}

TEST_F(ViewComponentsTest, TextureScrollsWithGameTime)
{
    engine::GameObject* object = Make("Clouds");
    engine::MeshRenderer* mesh = object->AddComponent<engine::MeshRenderer>();
    object->AddComponent<TextureScroll>()->Speed = {0.5f, -0.25f};
    // Sixty frames are one second, so the offset equals the speed on both axes.
    driver->Step(60);
    EXPECT_NEAR(mesh->material.mainTextureOffset().x, 0.5f, 1e-4f);
    EXPECT_NEAR(mesh->material.mainTextureOffset().y, -0.25f, 1e-4f);
}

TEST_F(ViewComponentsTest, SlideInRestartsFromTheStartWhenAskedAgain)
{
    engine::GameObject* panel = Make("Panel");
    RemoveAdsAnimate* slide = panel->AddComponent<RemoveAdsAnimate>();
    slide->MoveOut();
    // No frame has run yet: MoveOut itself puts the panel at the start.
    ExpectNear(panel->transform()->localPosition(), {-200, 200, 0}, "start");
    driver->Step(15);
    const Vec3 halfway = panel->transform()->localPosition();
    EXPECT_GT(halfway.x, -200.0f);
    EXPECT_LT(halfway.x, 0.0f);
    // Called while the first slide is still running; the panel must jump back at once and not go
    // on from halfway.
    slide->MoveOut();
    ExpectNear(panel->transform()->localPosition(), {-200, 200, 0}, "restarted");
    driver->RunFor(0.6);
    ExpectNear(panel->transform()->localPosition(), {0, 0, 0}, "end");
}

TEST_F(ViewComponentsTest, WobbleSwingsBothAxesWithTheirOwnPeriods)
{
    engine::GameObject* star = Make("Star");
    star->AddComponent<StarWobble>()->animTime = 0.4f;
    // Lets the component start its swings, so the frames counted below measure the swings alone.
    driver->Step(1);
    driver->Step(18); // x has swung to 0.9, y is three quarters of the way
    // 18 frames are 0.3 s, in which x finishes its swing to 0.9. y needs the full animTime of 0.4
    // s, so it is still above 0.9.
    EXPECT_NEAR(star->transform()->localScale().x, 0.9f, 2e-3f);
    EXPECT_GT(star->transform()->localScale().y, 0.9f + 2e-3f);
    driver->Step(18); // x is back at 1, y on its way back
    EXPECT_NEAR(star->transform()->localScale().x, 1.0f, 2e-3f);
    // After 0.6 s y has turned at 0.4 s and is halfway back, so it must be clearly below 1 while x
    // has arrived.
    EXPECT_LT(star->transform()->localScale().y, 1.0f - 2e-3f);
}

TEST_F(ViewComponentsTest, PressFeedbackScalesTheOtherObject)
{
    engine::GameObject* button = Make("Button");
    engine::TappableItem* item = button->AddComponent<engine::TappableItem>();
    engine::GameObject* look = Make("Look");
    ScaleButtonItem* feedback = button->AddComponent<ScaleButtonItem>();
    // The button receives the press while another object shows it, so the button's own scale must
    // stay at 1.
    feedback->ScalingItem = look->transform();
    item->pressed.Raise(*item);
    driver->RunFor(0.3);
    ExpectNear(look->transform()->localScale(), {0.9f, 0.9f, 0.9f}, "pressed");
    ExpectNear(button->transform()->localScale(), {1, 1, 1}, "button itself");
    item->released.Raise(*item);
    driver->RunFor(0.3);
    ExpectNear(look->transform()->localScale(), {1, 1, 1}, "released");
    // Disabling must remove both handlers, or the feedback would go on answering presses.
    feedback->SetEnabled(false);
    EXPECT_EQ(item->pressed.Count(), 0u);
    EXPECT_EQ(item->released.Count(), 0u);
}

// A collection of one 2 x 1 unit sprite and one without any size, on a page rebuilt on demand.
std::shared_ptr<engine::SpriteCollection> TestCollection(int* builds)
{
    // The first sprite is a quad of two triangles that share the edge between corners 1 and 2. Its
    // bounds hold half sizes, so (1, 0.5) stands for 2 x 1 units. The second sprite gets a name
    // and nothing else, which leaves it without a size.
    std::vector<engine::SpriteDefinition> sprites(2);
    sprites[0].name = "wide";
    sprites[0].positions = {{-1, -0.5f, 0}, {1, -0.5f, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}};
    sprites[0].uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    sprites[0].indices = {0, 1, 2, 2, 1, 3};
    sprites[0].bounds = engine::Bounds{Vec3(), Vec3(1, 0.5f, 0)};
    sprites[1].name = "flat";
    // The builder runs when a page is needed and counts each build through the pointer, so the
    // caller's counter has to live as long as pages can be built.
    return std::make_shared<engine::SpriteCollection>("Test", std::move(sprites), 1, [builds](int) {
        ++*builds;
        return engine::Texture::FromPixels("page", 1, 1, {255, 255, 255, 255});
    });
}

TEST_F(ViewComponentsTest, AutoScaleCoversTheRequestedSize)
{
    int builds = 0;
    auto collection = TestCollection(&builds);
    engine::GameObject* object = Make("Picture");
    engine::ToolkitSprite* sprite = object->AddComponent<engine::ToolkitSprite>();
    sprite->SetSprite(collection, "wide");
    AutoScaleTexture* scaler = object->AddComponent<AutoScaleTexture>();
    scaler->originalWidth = 4.0f;
    scaler->originalHeight = 3.0f;
    driver->Step(1);
    // The scale is the requested size over the sprite's size: 4 / 2 = 2 across and 3 / 1 = 3 up.
    ExpectNear(sprite->scale(), {2, 3, 1}, "scaled");
    scaler->RevertTexture();
    ExpectNear(sprite->scale(), {1, 1, 1}, "reverted");

    sprite->SetSprite(collection, "flat");
    engine::LogCapture log(engine::LogLevel::Warning);
    // There is no size to divide by here, so the scaler must warn and leave the scale as it was.
    scaler->ScaleTexture(4.0f, 3.0f);
    EXPECT_TRUE(log.Contains("no size"));
    ExpectNear(sprite->scale(), {1, 1, 1}, "sizeless sprite");
}

TEST_F(ViewComponentsTest, UnloadOnDestroyKeepsPagesOtherSpritesStillShow)
{
    int builds = 0;
    auto collection = TestCollection(&builds);
    engine::GameObject* going = Make("Going");
    engine::ToolkitSprite* goingSprite = going->AddComponent<engine::ToolkitSprite>();
    goingSprite->SetSprite(collection, "wide");
    going->AddComponent<UnloadCollectionOnDestroy>();
    engine::GameObject* staying = Make("Staying");
    engine::ToolkitSprite* stayingSprite = staying->AddComponent<engine::ToolkitSprite>();
    stayingSprite->SetSprite(collection, "wide");
    // Both are shown: each takes the page.
    ASSERT_NE(goingSprite->texture(), nullptr);
    // Asking for the texture is what makes a sprite hold the page, so both calls are part of the
    // setup.
    ASSERT_NE(stayingSprite->texture(), nullptr);
    driver->Step(1);

    Eng().Destroy(going);
    // The frame lets the destruction finish before the page is checked.
    driver->Step(1);
    EXPECT_TRUE(collection->IsTextureLoaded(0));
    EXPECT_NE(stayingSprite->texture(), nullptr);
    // A page dropped and built again would also look loaded; a reload count of 0 rules that out.
    EXPECT_EQ(collection->reloadCount, 0);

    // This object has no unload component, yet the page goes with it: the collection gave up its
    // own reference when the first object was destroyed, so this sprite held the last one.
    Eng().Destroy(staying);
    driver->Step(1);
    EXPECT_FALSE(collection->IsTextureLoaded(0));
}

TEST_F(ViewComponentsTest, UnloadOnDestroyWaitsForItsScene)
{
    int builds = 0;
    auto collection = TestCollection(&builds);
    engine::GameObject* going = Make("Going");
    engine::ToolkitSprite* goingSprite = going->AddComponent<engine::ToolkitSprite>();
    goingSprite->SetSprite(collection, "wide");
    ASSERT_NE(goingSprite->texture(), nullptr) << "shown, it takes the page";
    // Naming a scene ties the unloading to that scene's load, so destroying the object alone must
    // not release the page.
    going->AddComponent<UnloadCollectionOnDestroy>()->activateWhenLoadingThisScene = "Store";
    driver->Step(1);
    Eng().Destroy(going);
    driver->Step(1);
    // No load of "Store" runs, so the collection keeps its own reference to the page.
    EXPECT_TRUE(collection->IsTextureLoaded(0));
}

TEST_F(ViewComponentsTest, UnloadOnDestroyWithoutASpriteSaysSo)
{
    engine::GameObject* bare = Make("Bare");
    bare->AddComponent<UnloadCollectionOnDestroy>();
    // The capture must exist before the object is destroyed, and it listens from Info up, because
    // the message comes during destruction.
    engine::LogCapture log(engine::LogLevel::Info);
    Eng().Destroy(bare);
    driver->Step(1);
    EXPECT_TRUE(log.Contains("without a toolkit sprite"));
}

} // namespace
} // namespace tz
