/*
 * Exercises the 2D sprite layer, from collections and their texture pages up to animation, camera
 * anchoring and collection loading. Many tests place sprites from a shared collection of plain
 * squares, draw through ScreenPixel and compare the colour at a pixel. Pages follow shared
 * ownership: a page lives while a sprite, a holder or its collection keeps it, and it is painted
 * when its pixels are first needed or ahead of time by a TexturePainter. The page tests therefore
 * watch weak pointers, reload counts and paint counts, and the order of unload, destroy, step and
 * draw matters in them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolkitTestScene.h"
#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/Resources.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/PagesAhead.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"

using namespace engine;

namespace {

// Packed with red in the top byte, then green, blue and alpha, so 0xff0000ff is opaque red. Blue
// is also what shows where no sprite covers the view.
constexpr std::uint32_t Red = 0xff0000ff;
constexpr std::uint32_t Green = 0x00ff00ff;
constexpr std::uint32_t Blue = 0x0000ffff;
constexpr std::uint32_t Magenta = 0xff00ffff;

class SpriteToolkitTest : public testing::Test, public ToolkitTestScene {
protected:
    // Creates an object at the given position and shows a sprite of the shared collection on it. T
    // lets a test use a derived sprite; the picture is set through the finished component, so T's
    // own overrides take part in placing it.
    template <class T = ToolkitSprite>
    T* AddSprite(const std::string& name, const std::string& sprite, Vec3 position = {})
    {
        GameObject* object = driver.engine().CreateObject(name);
        object->transform()->SetPosition(position);
        auto* s = object->AddComponent<T>();
        s->SetSprite(collection, sprite);
        return s;
    }
};

// Moves every vertex one unit right and counts collider updates.
class NudgedSprite : public ToolkitSprite {
protected:
    void PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& positions) const override
    {
        // The base call fills the positions first and the shift works on its result. The bounds
        // are expected to follow these placed vertices, which is how their centre moves to x 1.
        ToolkitSprite::PlaceVertices(definition, positions);
        for (Vec3& p : positions) {
            p.x += 1.0f;
        }
    }
    void UpdateCollider() override { ++colliderUpdates; }

public:
    int colliderUpdates = 0;
};

} // namespace

TEST_F(SpriteToolkitTest, SpritesByNameAndMissingOnesShowMagentaWithOneWarning)
{
    const int green = collection->GetSpriteIdByName("green");
    ASSERT_GE(green, 0);
    EXPECT_EQ(collection->Definition(green)->name, "green");
    EXPECT_EQ(collection->GetSpriteIdByName("Green"), -1); // exact, case-sensitive
    EXPECT_EQ(collection->GetSpriteIdByName(""), -1);
    const SpriteDefinition* red = collection->Definition(collection->GetSpriteIdByName("red"));
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->bounds.extents.x, 0.5f); // 50 px at 50 px per unit
    EXPECT_EQ(red->indices.size(), 6u);
    ASSERT_EQ(red->colliderPaths.size(), 1u);
    EXPECT_EQ(red->colliderPaths[0].size(), 4u);

    LogCapture capture(LogLevel::Warning);
    ToolkitSprite* sprite = AddSprite("S", "red");
    EXPECT_EQ(ScreenPixel(100, 50), Red);
    // An unknown name returns false yet still changes the sprite: it now shows the collection's
    // missing picture. The second failure with the same name logs nothing more.
    EXPECT_FALSE(sprite->SetSprite("nope"));
    EXPECT_FALSE(sprite->SetSprite("nope"));
    EXPECT_EQ(sprite->spriteId(), collection->MissingSpriteId());
    EXPECT_EQ(capture.Count("nope"), 1);
    EXPECT_EQ(ScreenPixel(105, 45), Magenta);
}

TEST_F(SpriteToolkitTest, UnloadingKeepsTexturesThatLiveSpritesUseAndReloadsOnDemand)
{
    ToolkitSprite* sprite = AddSprite("S", "red");
    // Held weakly, so the test can see when the last real owner lets go instead of keeping the
    // page alive itself.
    std::weak_ptr<Texture> page = sprite->texture();
    collection->UnloadTextures();
    // The collection has dropped its own hold, but the sprite still owns the page, so it counts as
    // loaded.
    EXPECT_TRUE(collection->IsTextureLoaded(0));
    ASSERT_FALSE(page.expired());
    EXPECT_EQ(ScreenPixel(100, 50), Red);

    driver.engine().Destroy(sprite->gameObject());
    // The destruction has taken effect once this step is done; with the sprite gone, nobody owns
    // the page.
    driver.Step(1);
    EXPECT_TRUE(page.expired());
    EXPECT_FALSE(collection->IsTextureLoaded(0));
    EXPECT_EQ(collection->reloadCount, 0);

    ToolkitSprite* again = AddSprite("T", "green");
    EXPECT_EQ(collection->reloadCount, 0) << "a page is drawn once a sprite on it is shown";
    EXPECT_EQ(ScreenPixel(100, 50), Green);
    EXPECT_EQ(collection->reloadCount, 1);
    EXPECT_TRUE(collection->IsTextureLoaded(0));
    (void)again;
}

// A sprite that changes picture (an animation frame, a counter's digit) after the collection let go of its
// pages keeps the page it holds when the new picture lies on it, instead of building and painting it anew;
// another collection's page of the same number is not taken for it.
TEST_F(SpriteToolkitTest, ASpriteChangingToAPictureOnItsPageKeepsThatPage)
{
    ToolkitSprite* sprite = AddSprite("S", "red");
    std::weak_ptr<Texture> page = sprite->texture();
    collection->UnloadTextures();

    ASSERT_TRUE(sprite->SetSprite("green"));
    EXPECT_FALSE(page.expired()) << "the page stays held through the change";
    EXPECT_EQ(ScreenPixel(100, 50), Green);
    EXPECT_EQ(sprite->texture(), page.lock());
    EXPECT_EQ(collection->reloadCount, 0);
    EXPECT_EQ(page.lock()->paintCount(), 1);

    // Built from the same document, so its green lies on page 0 as well. The page number alone
    // would match; the collection has to match too.
    auto other = SpriteLibrary::Build("Other", SquaresDocument(), nullptr);
    ASSERT_TRUE(sprite->SetSprite(other, "green"));
    EXPECT_TRUE(page.expired()) << "a picture of another collection lets the old page go";
    EXPECT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(other->reloadCount, 0);
    EXPECT_EQ(ScreenPixel(100, 50), Green);
}

// Behind a covered screen the scene's holder takes the pages of its hidden sprites and of the collections
// it names, so the painter's threads paint them before anything shows them, and keeps them through an
// unload of the collections until it goes; without a painter, or uncovered, it is not even added.
TEST_F(SpriteToolkitTest, PagesAheadHoldsHiddenSpritesPagesAndNamedCollectionsBehindTheCover)
{
    ToolkitSprite* hidden = AddSprite("Hidden", "green");
    hidden->gameObject()->SetActive(false);
    GameObject* holder = driver.engine().CreateObject("Holder");
    const std::string named = "Smoke";
    std::shared_ptr<SpriteCollection> smoke = driver.engine().Service<SpriteLibrary>().Collection(named);
    ASSERT_GE(smoke->PageCount(), 1);

    // Prepare is not given the painter but finds the live one by itself. It gives back null until
    // a painter exists and has been told that the screen is covered.
    EXPECT_EQ(PagesAhead::Prepare(*holder, {named}), nullptr) << "no painter";
    TexturePainter painter(2);
    EXPECT_EQ(PagesAhead::Prepare(*holder, {named}), nullptr) << "nothing covers the screen";
    painter.SetCovered(true);
    PagesAhead* pages = PagesAhead::Prepare(*holder, {named});
    ASSERT_NE(pages, nullptr);
    driver.Step(1); // the first drawn frame
    // The 1 is the page under the hidden green sprite; the rest are all the pages of Smoke.
    EXPECT_EQ(pages->HeldCount(), 1u + static_cast<std::size_t>(smoke->PageCount()));
    // The painter works on its own threads, so the paint counts checked below are settled only
    // after this wait.
    painter.WaitIdle();

    collection->UnloadTextures();
    smoke->UnloadTextures();
    EXPECT_TRUE(collection->IsTextureLoaded(0));
    for (int page = 0; page < smoke->PageCount(); ++page) {
        EXPECT_TRUE(smoke->IsTextureLoaded(page)) << page;
    }
    painter.SetCovered(false);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->texture()->paintCount(), 1) << "painted ahead, before it was ever drawn";
    EXPECT_EQ(ScreenPixel(100, 50), Green);
    EXPECT_EQ(hidden->texture()->paintCount(), 1);
    EXPECT_EQ(collection->reloadCount, 0);
    // The held pages are marked, so the screen keeps its copies of them when it lets go of long-undrawn
    // pictures; the marks go with the holder.
    EXPECT_TRUE(hidden->texture()->HeldAhead());

    driver.engine().Destroy(holder);
    driver.Step(1);
    EXPECT_FALSE(smoke->IsTextureLoaded(0)) << "the pages go with the holder";
    EXPECT_FALSE(hidden->texture()->HeldAhead());
}

TEST_F(SpriteToolkitTest, DrawOrderOfToolkitSpritesFollowsLayerOrderAndZ)
{
    service().sortingLayers().SetOrder({"Default", "HUD"});
    // Red covers x -0.7 to 0.3 and green -0.3 to 0.7, so both lie under pixel 100, the view's
    // centre. On the same layer the lower z is in front; a later layer then beats z.
    ToolkitSprite* red = AddSprite("Red", "red", Vec3(-0.2f, 0, -5));
    ToolkitSprite* green = AddSprite("Green", "green", Vec3(0.2f, 0, 5));
    EXPECT_EQ(ScreenPixel(100, 50), Red);
    green->SetSortingLayerName("HUD");
    EXPECT_EQ(ScreenPixel(100, 50), Green);
    red->SetSortingLayerName("HUD");
    red->SetSortingOrder(1);
    EXPECT_EQ(ScreenPixel(100, 50), Red);
}

TEST_F(SpriteToolkitTest, DerivedSpriteReplacesPlacementBoundsAndColliderUpdate)
{
    auto* sprite = AddSprite<NudgedSprite>("N", "white");
    EXPECT_GE(sprite->colliderUpdates, 1);
    EXPECT_FLOAT_EQ(sprite->GetBounds().center.x, 1.0f);
    EXPECT_EQ(ScreenPixel(150, 50), 0xffffffffu);
    EXPECT_EQ(ScreenPixel(100, 50), Blue);
    const int before = sprite->colliderUpdates;
    sprite->SetScale(Vec3(2, 1, 1));
    EXPECT_EQ(sprite->colliderUpdates, before + 1);
    // The nudge does not reach the collider path: it would put this corner at 2.
    EXPECT_FLOAT_EQ(sprite->ColliderPaths()[0][1].x, 1.0f); // 0.5 scaled by 2
}

TEST_F(SpriteToolkitTest, SlicedAndClippedSpritesCoverTheRightArea)
{
    auto* sliced = AddSprite<SlicedSprite>("Panel", "white");
    sliced->SetDimensions(Vec2(150, 25)); // 3 x 0.5 units at 50 px per unit
    sliced->SetBorders(5, 5, 5, 5);
    EXPECT_FLOAT_EQ(sliced->GetBounds().extents.x, 1.5f);
    EXPECT_FLOAT_EQ(sliced->GetBounds().extents.y, 0.25f);
    // Pixel 30 is x -1.4, just inside the left edge at -1.5. Row 70 in the next check is 0.4 units
    // from the centre line, beyond the half height of 0.25.
    EXPECT_EQ(ScreenPixel(30, 50), 0xffffffffu);
    EXPECT_EQ(ScreenPixel(100, 70), Blue);
    // Switched off so that its white does not cover the pixels read for the clipped sprite.
    sliced->SetEnabled(false);

    auto* clipped = AddSprite<ClippedSprite>("Bar", "red");
    // The clip rectangle is in fractions of the sprite: a quarter of a 1 unit square keeps x -0.5
    // to -0.25. Edges out of range are cut to 0 and 1, so the span -1 to 4 set below becomes the
    // full sprite.
    clipped->SetClipRect(Rect{0, 0, 0.25f, 1});
    EXPECT_EQ(ScreenPixel(80, 50), Red);   // x -0.4: inside the first quarter
    EXPECT_EQ(ScreenPixel(110, 50), Blue); // x 0.2: clipped away
    clipped->SetClipRect(Rect{-1, 0, 5, 1});
    EXPECT_EQ(clipped->clipRect(), (Rect{0, 0, 1, 1}));
}

TEST_F(SpriteToolkitTest, AnimatorCompletionFiresOncePerFinishedClip)
{
    ToolkitSprite* sprite = AddSprite("A", "red");
    auto* animator = sprite->gameObject()->AddComponent<SpriteAnimator>();
    const int red = collection->GetSpriteIdByName("red");
    const int green = collection->GetSpriteIdByName("green");
    const int white = collection->GetSpriteIdByName("white");
    // At 60 fps a clip frame lasts one engine frame: Play shows frame 0 at once, the first step
    // shows 1 and the second shows 2.
    SpriteAnimationClip once{
        "once", 60, ClipWrap::Once, {{collection, red}, {collection, green}, {collection, white}}};
    SpriteAnimationClip loop{"loop", 60, ClipWrap::Loop, {{collection, red}, {collection, green}}};
    animator->clips = {once, loop};
    std::vector<std::string> completed;
    animator->animationCompleted.Add([&](SpriteAnimator& a, const SpriteAnimationClip& clip) {
        completed.push_back(clip.name + ":" + std::to_string(a.CurrentFrame()));
    });
    animator->animationCompleted.Add(
        [&](SpriteAnimator&, const SpriteAnimationClip&) { completed.push_back("second"); });

    ASSERT_TRUE(animator->Play("once"));
    EXPECT_EQ(sprite->spriteName(), "red");
    driver.Step(1);
    EXPECT_EQ(sprite->spriteName(), "green");
    driver.Step(10);
    // Handlers run in the order they were added, and the first reads frame 2, so completion is
    // raised with the last frame still current. Ten steps are far more than the clip needs, yet
    // there is one pair of entries.
    EXPECT_EQ(completed, (std::vector<std::string>{"once:2", "second"}));
    EXPECT_FALSE(animator->Playing());
    EXPECT_EQ(sprite->spriteName(), "white");

    // Play does not restart a clip that is playing, but replays a finished one.
    ASSERT_TRUE(animator->Play("once"));
    driver.Step(1);
    ASSERT_TRUE(animator->Play("once"));
    // A restart would have put this back to 0.
    EXPECT_EQ(animator->CurrentFrame(), 1);
    driver.Step(10);
    EXPECT_EQ(completed.size(), 4u);

    // Looping clips never complete; stop keeps the frame; pause holds the position.
    completed.clear();
    animator->Play("loop");
    driver.Step(7);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(animator->IsPlaying("loop"));
    animator->Pause();
    // Seven steps over two frames land on 7 % 2 = 1. Stopping right after the resume, with no step
    // between, leaves that same frame up.
    const int paused = animator->CurrentFrame();
    driver.Step(3);
    EXPECT_EQ(animator->CurrentFrame(), paused);
    animator->Resume();
    animator->Stop();
    driver.Step(3);
    EXPECT_EQ(animator->CurrentFrame(), paused);
    EXPECT_FALSE(animator->Play("absent"));
    // A start frame past the end is pulled back to the last one, here from 99 to 2.
    EXPECT_TRUE(animator->PlayFromFrame("once", 99));
    EXPECT_EQ(animator->CurrentFrame(), 2);
}

TEST_F(SpriteToolkitTest, CameraAnchorsSitAtTheNineViewPointsPlusPixelOffset)
{
    struct Case {
        ViewAnchor anchor;
        float x;
        float y;
    };
    // The view is 4x2 units around the origin, so its edges lie 2 units to the left and right and
    // 1 unit above and below.
    const Case cases[] = {
        {ViewAnchor::UpperLeft, -2, 1},  {ViewAnchor::UpperCenter, 0, 1},  {ViewAnchor::UpperRight, 2, 1},
        {ViewAnchor::MiddleLeft, -2, 0}, {ViewAnchor::MiddleCenter, 0, 0}, {ViewAnchor::MiddleRight, 2, 0},
        {ViewAnchor::LowerLeft, -2, -1}, {ViewAnchor::LowerCenter, 0, -1}, {ViewAnchor::LowerRight, 2, -1}};
    GameObject* object = driver.engine().CreateObject("Anchored");
    object->transform()->SetPosition(Vec3(0, 0, 3));
    auto* anchor = object->AddComponent<CameraAnchor>();
    anchor->camera = camera;
    for (const Case& c : cases) {
        anchor->anchor = c.anchor;
        anchor->offset = Vec2(10, -5); // pixels: +0.2, -0.1 units
        // Places the object right away, without waiting for the late update that would do it on a
        // step.
        anchor->UpdateNow();
        const Vec3 p = object->transform()->position();
        EXPECT_NEAR(p.x, c.x + 0.2f, 1e-4f);
        EXPECT_NEAR(p.y, c.y - 0.1f, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 3);
    }
    // Zooming refits at the next late update.
    camera->SetZoomFactor(2);
    driver.Step(1);
    // The last case left the anchor at the lower right. At zoom 2 that edge comes in from 2 to 1,
    // and ten pixels are worth 0.1 units instead of 0.2.
    EXPECT_NEAR(object->transform()->position().x, 1 + 0.1f, 1e-4f);
}

TEST_F(SpriteToolkitTest, LibraryLoadsDescribedCollectionsAndRefusesPathNames)
{
    SpriteLibrary& library = driver.engine().Service<SpriteLibrary>();
    LogCapture capture(LogLevel::Warning);
    auto demo = library.Collection("Demo");
    EXPECT_GE(demo->GetSpriteIdByName("ball"), 0);
    EXPECT_EQ(library.Collection("Demo"), demo);
    for (const char* bad : {"../Sprites/Demo", "Sprites/Demo", "/etc/passwd", "NoSuchCollection"}) {
        auto empty = library.Collection(bad);
        EXPECT_EQ(empty->Count(), 1) << bad; // only the placeholder
    }
    // One warning for each of the four bad names; asking for Demo twice adds none.
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 4);
}

namespace {

// White pixels on the one page of a collection with one white-on-black labelled sprite (the page's magenta
// placeholder has no green).
int BrightPixels(const nlohmann::json& sprite, const std::shared_ptr<const FontFace>& face)
{
    auto collection = SpriteLibrary::Build("Label", {{"ppu", 100}, {"sprites", {{"sign", sprite}}}}, face);
    const std::shared_ptr<Texture> page = collection->AcquireTexture(0);
    int bright = 0;
    for (std::size_t i = 0; i + 3 < page->pixels().size(); i += 4) {
        const std::uint8_t* p = &page->pixels()[i];
        // The threshold of 200 counts nearly white pixels and leaves out the darker blends at the
        // edges of the letters.
        bright += p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200 ? 1 : 0;
    }
    return bright;
}

} // namespace

TEST(SpriteLibraryLabelTest, ALabelOfItsOwnSizeIsDrawnAtThatSizeAndPartWarningsNameTheSprite)
{
    std::shared_ptr<const FontFace> face(FontFace::Open(FontFace::DefaultPath, 18));
    ASSERT_NE(face, nullptr);
    nlohmann::json sign{{"shape", "rect"},   {"size", {200, 80}}, {"fill", "#000000"},
                        {"outlineWidth", 0}, {"label", "WW"},     {"labelColor", "#ffffff"}};
    const int plain = BrightPixels(sign, face);
    sign["labelSize"] = 36;
    const int large = BrightPixels(sign, face);
    // Guards the ratio below: with no label drawn, plain would be 0 and a single bright pixel
    // would pass.
    ASSERT_GT(plain, 20);
    // Twice the size covers about four times the pixels.
    EXPECT_GT(large, plain * 3);

    LogCapture capture(LogLevel::Warning);
    SpriteLibrary::Build("Odd", {{"sprites", {{"blob", {{"parts", {{{"kind", "spiral"}}}}}}}}}, nullptr);
    ASSERT_EQ(capture.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("sprite 'blob' of 'Odd': part 0: unknown part kind 'spiral', left out"));
}

TEST_F(SpriteToolkitTest, APageIsPaintedWhenFirstDrawnAndItsPixelsLetGoOnceTheRendererHasThem)
{
    ToolkitSprite* sprite = AddSprite("S", "red");
    std::shared_ptr<Texture> page = sprite->texture();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->paintCount(), 0) << "a page is painted when a renderer first needs it";

    EXPECT_EQ(ScreenPixel(100, 50), Red);
    EXPECT_EQ(page->paintCount(), 1);
    EXPECT_FALSE(page->HoldsPixels());

    // Later frames and other sprites of the page draw from the renderer's copy.
    AddSprite("T", "green", {1.5f, 0, 0});
    EXPECT_EQ(ScreenPixel(100, 50), Red);
    EXPECT_EQ(ScreenPixel(175, 50), Green);
    EXPECT_EQ(page->paintCount(), 1);

    // Whoever asks for the pixels afterwards gets the same page, painted again.
    const SpriteDefinition* red = collection->Definition(collection->GetSpriteIdByName("red"));
    const int x = static_cast<int>(red->uvRect.center().x * static_cast<float>(page->width()));
    // Texture v grows upwards while PixelAt counts rows from the top, hence 1 - v: on a page 100
    // high, v 0.75 is row 25.
    const int y = static_cast<int>((1.0f - red->uvRect.center().y) * static_cast<float>(page->height()));
    EXPECT_EQ(page->PixelAt(x, y), Red);
    EXPECT_EQ(page->paintCount(), 2);
}

TEST_F(SpriteToolkitTest, PicturesThatLookAlikeArePaintedAlikeAndSharedPicturesAreOneTexture)
{
    auto look = nlohmann::json{{"shape", "star"}, {"size", {40, 30}}, {"fill", "#3366cc"}};
    auto twins = SpriteLibrary::Build(
        "Twins", nlohmann::json{{"ppu", 50}, {"sprites", {{"a", look}, {"b", look}, {"c", look}}}}, nullptr);
    std::shared_ptr<Texture> page = twins->AcquireTexture(0);
    std::string error;
    const std::optional<SpriteDescription> description = PlaceholderArt::Parse("a", look, error);
    ASSERT_TRUE(description.has_value()) << error;
    // Drawn on its own from the same description, as the reference that each of the three places
    // on the page must match byte for byte.
    const ArtImage expected = PlaceholderArt::Draw(*description, nullptr);
    for (const char* name : {"a", "b", "c"}) {
        SCOPED_TRACE(name);
        const SpriteDefinition* d = twins->Definition(twins->GetSpriteIdByName(name));
        // The product can land just under a whole pixel in float, so it is rounded; a plain cast
        // would turn 41.9999 into 41 and shift the comparison by a pixel.
        const int left = static_cast<int>(std::lround(d->uvRect.xMin() * static_cast<float>(page->width())));
        const int top =
            static_cast<int>(std::lround((1.0f - d->uvRect.yMax()) * static_cast<float>(page->height())));
        int differing = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                // Rows run from the top at four bytes a pixel: in a picture 40 wide, x 3 and y 2
                // start at (2 * 40 + 3) * 4 = 332.
                const std::size_t i = (static_cast<std::size_t>(y) * expected.width + x) * 4;
                const std::uint32_t want = (std::uint32_t{expected.rgba[i]} << 24) |
                                           (std::uint32_t{expected.rgba[i + 1]} << 16) |
                                           (std::uint32_t{expected.rgba[i + 2]} << 8) | expected.rgba[i + 3];
                differing += page->PixelAt(left + x, top + y) != want;
            }
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_EQ(page->paintCount(), 1);

    SpriteLibrary& library = driver.engine().Service<SpriteLibrary>();
    SpriteDescription panel;
    panel.name = "Panel";
    panel.width = 30;
    panel.height = 20;
    std::shared_ptr<Texture> first = library.SharedPicture(panel);
    EXPECT_EQ(library.SharedPicture(panel), first);
    EXPECT_EQ(first->paintCount(), 0);
    SpriteDescription other = panel;
    other.fill = 0x112233ff;
    // The fill is part of what makes two pictures the same, and so is the name, as the next case
    // shows with everything else equal.
    EXPECT_NE(library.SharedPicture(other), first);
    other = panel;
    other.name = "Other panel";
    EXPECT_NE(library.SharedPicture(other), first);
    // The id is kept, not the pointer, because a new texture could be allocated at the old
    // address. Resetting first has to release the last owner, so the library must not keep a share
    // of its own.
    const std::uint64_t firstId = first->id();
    first.reset();
    EXPECT_NE(library.SharedPicture(panel)->id(), firstId) << "a released picture is made anew";
}

TEST(SpriteLibraryLabelTest, PagesPaintedAheadOnPainterThreadsMatchPagesPaintedWhenDrawn)
{
    std::shared_ptr<const FontFace> face(FontFace::Open(FontFace::DefaultPath, 18));
    ASSERT_NE(face, nullptr);
    // Labels at the library face's size and at sizes of their own, over two pages, so both painter
    // threads draw labels while the main thread may draw its own.
    nlohmann::json sprites = nlohmann::json::object();
    for (int i = 0; i < 12; ++i) {
        nlohmann::json sign{{"shape", "rounded"},
                            {"size", {300, 300}},
                            {"fill", "#203040"},
                            {"label", "Sign " + std::to_string(i)},
                            {"labelColor", "#ffffff"}};
        if (i % 3 != 0) {
            // Signs 1, 4, 7 and 10 ask for 18 and signs 2, 5, 8 and 11 for 24; the others leave
            // the size to the library's face.
            sign["labelSize"] = 12 + 6 * (i % 3);
        }
        sprites["sign" + std::to_string(i)] = sign;
    }
    const nlohmann::json document{{"ppu", 100}, {"sprites", sprites}};
    auto drawn = SpriteLibrary::Build("Signs", document, face);
    ASSERT_GE(drawn->PageCount(), 2);
    std::vector<std::vector<std::uint8_t>> expected;
    for (int page = 0; page < drawn->PageCount(); ++page) {
        // No painter exists yet, so reading the pixels paints the page here on the main thread;
        // the copy is the reference.
        expected.push_back(drawn->AcquireTexture(page)->pixels());
    }

    auto ahead = SpriteLibrary::Build("Signs", document, face);
    // Declared outside the painter's block, so the pages outlive it and are compared after the
    // painter is gone.
    std::vector<std::shared_ptr<Texture>> pages;
    {
        TexturePainter painter(2);
        // Uncovered, building a page queues nothing.
        pages.push_back(ahead->AcquireTexture(0));
        EXPECT_FALSE(painter.Busy());
        EXPECT_EQ(pages[0]->paintCount(), 0);
        // Page 0 was built uncovered and never queued. Both holds on it must go, or the loop below
        // would get that same page back, still unpainted.
        pages.clear();
        ahead->UnloadTextures();
        painter.SetCovered(true);
        for (int page = 0; page < ahead->PageCount(); ++page) {
            pages.push_back(ahead->AcquireTexture(page));
        }
        painter.WaitIdle();
        for (const auto& page : pages) {
            EXPECT_EQ(page->paintCount(), 1) << page->name();
        }
    }
    for (std::size_t page = 0; page < pages.size(); ++page) {
        EXPECT_EQ(pages[page]->pixels(), expected[page]) << pages[page]->name();
        // Still one painting after the pixels were read, so they came from the painter and not
        // from a repaint on demand.
        EXPECT_EQ(pages[page]->paintCount(), 1);
    }
}

namespace {

// A resource folder of its own with a good collection, one with a bad part and a bad entry, and one that
// is not JSON; the usual folders come back when it goes.
class AheadFolder {
public:
    AheadFolder() : saved(Resources::Roots())
    {
        root = std::filesystem::path(::testing::TempDir()) / "sprites_read_ahead";
        std::filesystem::create_directories(root / "Sprites");
        Write("Good",
              R"({"ppu": 50, "sprites": {"ball": {"shape": "circle", "size": [40, 40], "fill": "#ff0000"},
                        "box": {"shape": "rect", "size": [30, 20], "fill": "#00ff00", "label": "B"}}})");
        Write("Odd", R"({"sprites": {"blob": {"parts": [{"kind": "spiral"}]}, "nothing": 7,
                       "fine": {"shape": "rect", "size": [10, 10]}}})");
        Write("Broken", "{ this is not json");
        // From here on only this folder is searched, so the files are written first. The old roots
        // were copied in the initialiser list, before this call replaces them.
        Resources::SetRoots({root.string()});
    }
    ~AheadFolder() { Resources::SetRoots(saved); }

private:
    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before anything reads it.
        std::ofstream(root / "Sprites" / (name + ".json")) << text;
    }

    std::vector<std::string> saved;
    std::filesystem::path root;
};

std::vector<std::string> Lines(const LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const LogRecord& record : capture.Records()) {
        lines.push_back(record.text);
    }
    return lines;
}

} // namespace

// A collection laid out ahead is the one a plain load gives (sprites, places, page pixels), and what is
// wrong with it is logged when it is first used, as a plain load logs it; names without a file, path
// names and collections already loaded are left to the plain load.
TEST(SpriteLibraryAheadTest, ACollectionReadAheadIsTheOneLoadingGivesWithItsLinesWhenFirstUsed)
{
    // Declared before the libraries, so it is destroyed last and the roots stay replaced for their
    // whole lives.
    AheadFolder folder;
    SpriteLibrary plain;
    SpriteLibrary ahead;
    // Loaded before the read ahead, which makes Good the already loaded case in the list below.
    ahead.Collection("Good");
    LogCapture aheadLog(LogLevel::Warning);
    // Odd appears twice, Broken cannot be parsed and the last two give no file to read; none of
    // this logs anything until first use.
    ahead.ReadAhead({"Odd", "Broken", "Good", "Odd", "NoSuchCollection", "../Sprites/Odd"});
    EXPECT_TRUE(aheadLog.Records().empty());
    for (const char* name : {"Odd", "Broken", "NoSuchCollection", "Good"}) {
        SCOPED_TRACE(name);
        aheadLog.Clear();
        auto expected = plain.Collection(name);
        // The capture sees both libraries, so it is cleared before each load, and the lines of the
        // plain one are copied before the other runs.
        const std::vector<std::string> expectedLines = Lines(aheadLog);
        EXPECT_EQ(expectedLines.empty(), std::string(name) == "Good");
        aheadLog.Clear();
        auto got = ahead.Collection(name);
        EXPECT_EQ(Lines(aheadLog), expectedLines);
        EXPECT_EQ(ahead.Collection(name), got);
        ASSERT_EQ(got->Count(), expected->Count());
        for (int id = 0; id < got->Count(); ++id) {
            const SpriteDefinition* a = got->Definition(id);
            const SpriteDefinition* b = expected->Definition(id);
            EXPECT_EQ(a->name, b->name);
            EXPECT_EQ(a->page, b->page);
            EXPECT_EQ(a->pixelsPerUnit, b->pixelsPerUnit);
            EXPECT_EQ(a->uvRect.x, b->uvRect.x);
            EXPECT_EQ(a->uvRect.y, b->uvRect.y);
            EXPECT_EQ(a->uvRect.width, b->uvRect.width);
        }
        ASSERT_EQ(got->PageCount(), expected->PageCount());
        for (int page = 0; page < got->PageCount(); ++page) {
            EXPECT_EQ(got->AcquireTexture(page)->pixels(), expected->AcquireTexture(page)->pixels());
        }
    }
}
