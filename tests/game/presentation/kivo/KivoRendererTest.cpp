/*
 * Builds small animation documents and sprite collections in memory and checks what the world and
 * canvas renderers make of them. A document goes in as JSON text, Rebuild creates the layer
 * objects, and choosing a sequence or drawing hands each layer its image, offset, matrix and
 * colour. The tests then read back vertices, colliders, bounds and sprite names. Counters of
 * geometry builds show whether a draw did work or found nothing changed. The first fixture serves
 * the world sprites and the second the images under a canvas.
 */
#include <memory>
#include <vector>

#include "KivoFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/ui/Canvas.h"
#include "presentation/kivo/KivoAnimator.h"
#include "presentation/kivo/KivoCanvasAnimator.h"
#include "presentation/kivo/KivoCanvasSprite.h"
#include "presentation/kivo/KivoImage.h"
#include "presentation/kivo/KivoSprite.h"

using namespace kivotest;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// A world sprite whose placed vertices can be read.
class OpenKivoSprite : public KivoSprite {
public:
    // Needs a sprite to have been set, since the current one is dereferenced.
    std::vector<Vec3> Placed() const
    {
        std::vector<Vec3> out;
        PlaceVertices(*CurrentSprite(), out);
        return out;
    }
};

// The single triangle uses indices 0 to 2, so at least three positions are needed.
engine::SpriteDefinition Definition(const std::string& name, std::vector<Vec3> positions,
                                    std::vector<std::vector<Vec2>> colliders = {})
{
    engine::SpriteDefinition d;
    d.name = name;
    d.positions = std::move(positions);
    // One UV for each position keeps the two arrays the same length.
    d.uvs.assign(d.positions.size(), Vec2());
    d.indices = {0, 1, 2};
    d.colliderPaths = std::move(colliders);
    return d;
}

// Frame images "a-0001" ... "a-0005", "special", a probe sprite and the placeholder.
std::shared_ptr<engine::SpriteCollection> TestCollection()
{
    std::vector<engine::SpriteDefinition> sprites;
    for (int i = 1; i <= 5; ++i) {
        // The name has a fixed "000" before the number, so this pattern of four digits holds only
        // up to 9.
        sprites.push_back(Definition("a-000" + std::to_string(i), {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}));
    }
    sprites.push_back(Definition("special", {{0, 0, 0}, {2, 0, 0}, {0, -2, 0}}));
    sprites.push_back(Definition("probe", {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}},
                                 {{{1, 2}, {0, 1}, {1, 0}}, {{0, 0}, {1, 1}, {0, 1}}}));
    sprites.push_back(Definition("", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    // One opaque white pixel, four bytes of 255, serves as the texture for whichever page is asked
    // for.
    auto page = [](int) {
        return engine::Texture::FromPixels("page", 1, 1, std::vector<std::uint8_t>(4, 255));
    };
    return std::make_shared<engine::SpriteCollection>("kivo-test", std::move(sprites), 1, page);
}

// Failures are reported at these lines and not at the caller, which is why the table tests add a
// trace with the case name.
void ExpectNear(Vec3 got, Vec3 expected)
{
    EXPECT_NEAR(got.x, expected.x, 1e-6f);
    EXPECT_NEAR(got.y, expected.y, 1e-6f);
    EXPECT_NEAR(got.z, expected.z, 1e-6f);
}

void ExpectColor(Color got, Color expected)
{
    EXPECT_NEAR(got.r, expected.r, 1e-6f);
    EXPECT_NEAR(got.g, expected.g, 1e-6f);
    EXPECT_NEAR(got.b, expected.b, 1e-6f);
    EXPECT_NEAR(got.a, expected.a, 1e-6f);
}

class KivoRendererTest : public KivoTest {
protected:
    // The JSON text and the collection must both be in place before Rebuild, which creates the
    // layers from them.
    KivoAnimator* World(Json document)
    {
        engine::GameObject* object = eng().CreateObject("World animator");
        auto* animator = object->AddComponent<KivoAnimator>();
        animator->jsonText = document.dump();
        animator->spriteCollectionData = TestCollection();
        animator->Rebuild();
        return animator;
    }
    // Sequence "s" has 20 frames at 10 fps, so it lasts 2 s and a new frame begins every 0.1 s.
    static Json OneLayer(Json keys, const std::string& name = "arm")
    {
        return Animation(Json::array({Item(1, "a", 5)}),
                         Json::array({Sequence("s", 10, 20, Json::array({Layer(name, std::move(keys))}))}));
    }
    // Looks in the current sequence and not in the animator's whole layer list; an index out of
    // range throws.
    static KivoSprite* SpriteOf(KivoBaseAnimator* animator, std::size_t layer = 0)
    {
        return animator->currentSequence.layers.at(layer).layerObject->GetComponent<KivoSprite>();
    }
};

struct VertexCase {
    const char* what;
    Vec2 offset;
    KivoLayerMatrix m;
    Vec3 expected[3];
};

// The offset is taken off x and added to y, because y points up here but down in the document: (1,
// 2) with offset (0.5, 0.5) becomes (0.5, 2.5). For the same reason the two mixed terms change
// sign: x' = A*x - C*y and y' = D*y - B*x. With (0, 1, -1, 0) the point (1, 2) lands on (2, -1).
// The z value passes through unchanged.
TEST_F(KivoRendererTest, VerticesArePlacedThroughTheMatrixAroundTheOffset)
{
    // The probe's vertices are (1, 2, 3), (1, 0, 0) and (0, 1, 0).
    const VertexCase cases[] = {
        {"identity with an offset",
         {0.5f, 0.5f},
         {1, 0, 0, 1},
         {{0.5f, 2.5f, 3}, {0.5f, 0.5f, 0}, {-0.5f, 1.5f, 0}}},
        {"quarter turn", {0, 0}, {0, 1, -1, 0}, {{2, -1, 3}, {0, -1, 0}, {1, 0, 0}}},
        {"scale", {0, 0}, {2, 0, 0, 3}, {{2, 6, 3}, {2, 0, 0}, {0, 3, 0}}},
    };
    for (const VertexCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* sprite = eng().CreateObject("Layer")->AddComponent<OpenKivoSprite>();
        sprite->SetSprite(TestCollection(), "probe");
        sprite->SetOffset(c.offset);
        sprite->SetTransform(c.m.mA, c.m.mB, c.m.mC, c.m.mD, 0, 0, false);
        const std::vector<Vec3> placed = sprite->Placed();
        ASSERT_EQ(placed.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            ExpectNear(placed[static_cast<std::size_t>(i)], c.expected[i]);
        }
        // Local bounds start at the object's origin and take in every placed vertex.
        const engine::Bounds b = sprite->GetBounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(b.min().x, c.expected[i].x + 1e-6f);
            EXPECT_GE(b.max().y, c.expected[i].y - 1e-6f);
        }
        EXPECT_LE(b.min().x, 0.0f);
    }
}

TEST_F(KivoRendererTest, LayerObjectMovesToThePositionWithYUpAndItsDepthKept)
{
    Json key = Key(0);
    key["x"] = 300;
    key["y"] = 200;
    auto* animator = World(OneLayer(Json::array({key})));
    engine::GameObject* layer = animator->layers.at(0).Get();
    // Read before the draw, because drawing sets x and y from the key but must leave the depth
    // alone.
    const float depth = layer->transform()->localPosition().z;
    animator->pixelsPerMeter = 100;
    animator->Draw(false);
    // 300 and 200 pixels at 100 pixels per metre give 3 and 2, with y negated.
    ExpectNear(layer->transform()->localPosition(), Vec3(3, -2, depth));
}

TEST_F(KivoRendererTest, IdenticalDrawsRebuildGeometryOnceAndForcedDrawsAgain)
{
    auto* animator = World(OneLayer(Json::array({Key(0)})));
    animator->SetSequence("s");
    KivoSprite* sprite = SpriteOf(animator);
    animator->Draw(false);
    // Rebuild and SetSequence may already have built geometry, so the checks compare against this
    // count and not against zero.
    const int builds = sprite->geometryBuildCount();
    animator->Draw(false);
    animator->Draw(false);
    EXPECT_EQ(sprite->geometryBuildCount(), builds);
    animator->Draw(true);
    EXPECT_EQ(sprite->geometryBuildCount(), builds + 1);
    // File frames count from 1, so frame 0 of the animation shows "a-0001".
    EXPECT_EQ(sprite->spriteName(), "a-0001");

    // A new registration offset alone is taken up by the next draw, once.
    sprite->SetOffset({0.25f, 0.25f});
    sprite->SetTransform(1, 0, 0, 1, 0, 0, false);
    sprite->SetTransform(1, 0, 0, 1, 0, 0, false);
    EXPECT_EQ(sprite->geometryBuildCount(), builds + 2);
}

struct SetColorCase {
    float percent;
    Color expected;
};

// The percent blends from white to the tint and is held within 0 and 1: half way to red gives (1,
// 0.5, 0.5), 2.0 gives full red and -1.0 plain white. Alpha comes from the first argument alone,
// so the tint's own alpha of 1 leaves no trace. World and canvas sprites must agree.
TEST_F(KivoRendererTest, SetColorTintsFromWhiteByTheClampedPercent)
{
    const SetColorCase cases[] = {
        {0.5f, Color(1, 0.5f, 0.5f, 0.5f)},
        {2.0f, Color(1, 0, 0, 0.5f)},
        {-1.0f, Color(1, 1, 1, 0.5f)},
        {0.0f, Color(1, 1, 1, 0.5f)},
    };
    for (const SetColorCase& c : cases) {
        SCOPED_TRACE(c.percent);
        auto* world = eng().CreateObject("World")->AddComponent<KivoSprite>();
        world->SetColor(0.5f, Color(1, 0, 0, 1), c.percent);
        ExpectColor(world->GetColor(), c.expected);

        engine::GameObject* canvasObject = eng().CreateObject("Canvas layer");
        auto* canvas = canvasObject->AddComponent<KivoCanvasSprite>();
        // A canvas sprite is set up before it is coloured. One without this step, as at the end of
        // the test, still answers with white.
        canvas->Setup();
        canvas->SetColor(0.5f, Color(1, 0, 0, 1), c.percent);
        ExpectColor(canvas->GetColor(), c.expected);
    }
    auto* bare = eng().CreateObject("Bare")->AddComponent<KivoCanvasSprite>();
    EXPECT_EQ(bare->GetColor(), Color::White());
}

TEST_F(KivoRendererTest, OverrideNameShowsFromTheNextFrameChange)
{
    Json key = Key(0);
    // Lets the layer run through the item's frames, so that its image changes as the time moves.
    key["loop"] = "loop";
    auto* animator = World(OneLayer(Json::array({key})));
    animator->SetSequence("s", 0.0f);
    KivoSprite* sprite = SpriteOf(animator);
    ASSERT_EQ(sprite->spriteName(), "a-0001");
    sprite->SetOverrideSpriteName("special");
    // Neither this draw nor the move to 0.05 s, still within frame 0, changes the frame, so the
    // old image stays. At 0.1 s frame 1 begins and the override appears in place of "a-0002".
    animator->Draw(false);
    animator->SetSequence("s", 0.05f);
    EXPECT_EQ(sprite->spriteName(), "a-0001");
    animator->SetSequence("s", 0.1f);
    EXPECT_EQ(sprite->spriteName(), "special");
    // Every later frame change shows the override while the computed frame image exists.
    animator->SetSequence("s", 0.2f);
    EXPECT_EQ(sprite->spriteName(), "special");
    animator->ResetSpriteOverrideNames();
    // Clearing the name is likewise seen at a frame change: 0.3 s is frame 3, whose image is
    // "a-0004".
    animator->SetSequence("s", 0.3f);
    EXPECT_EQ(sprite->spriteName(), "a-0004");
}

TEST_F(KivoRendererTest, LayerSpriteQueriesMatchNamesOfTheCurrentSequence)
{
    const Json doc = Animation(
        Json::array({Item(1, "a", 5)}),
        Json::array({Sequence(
            "s", 10, 20,
            Json::array({Layer("arm_left", Json::array({Key(0)})), Layer("Arm", Json::array({Key(0)})),
                         Layer("empty arm", Json::array()), Layer("left arm", Json::array({Key(0)})),
                         Layer("arm_left", Json::array({Key(0)}))}))}));
    auto* animator = World(doc);
    // The match respects letter case, so "Arm" is left out, and the layer without keys has no
    // sprite to offer. The rest keep their layer order.
    const std::vector<IKivoSprite*> containing = animator->GetLayerSpritesContaining("arm");
    ASSERT_EQ(containing.size(), 3u);
    EXPECT_EQ(containing[0], SpriteOf(animator, 0));
    EXPECT_EQ(containing[1], SpriteOf(animator, 3));
    EXPECT_EQ(containing[2], SpriteOf(animator, 4));
    const std::vector<IKivoSprite*> exact = animator->GetLayerSprites("arm_left");
    ASSERT_EQ(exact.size(), 2u);
    // Of two layers with the same name, the first one answers.
    EXPECT_EQ(animator->GetLayerSprite("arm_left"), SpriteOf(animator, 0));
    EXPECT_EQ(animator->GetLayerSprite("Arm"), SpriteOf(animator, 1));
    EXPECT_EQ(animator->GetLayerSprite("nope"), nullptr);
    EXPECT_EQ(animator->GetLayerSprite("empty arm"), nullptr);
}

TEST_F(KivoRendererTest, CollidersFollowTheFrameImagesPathsAndSparesAreDisabled)
{
    auto* sprite = eng().CreateObject("Layer")->AddComponent<KivoSprite>();
    engine::GameObject* object = sprite->gameObject();
    std::vector<engine::PolygonCollider2D*> colliders;
    for (int i = 0; i < 3; ++i) {
        // One collider more than the two paths of "probe", so that a spare is left over.
        colliders.push_back(object->AddComponent<engine::PolygonCollider2D>());
    }
    // Switched off on purpose, to show that a collider is enabled again when a path needs it.
    colliders[0]->SetEnabled(false);
    sprite->SetSprite(TestCollection(), "probe");
    sprite->SetOffset({0.5f, 0.5f});
    sprite->SetTransform(1, 0, 0, 1, 0, 0, false);
    EXPECT_TRUE(colliders[0]->enabled());
    EXPECT_TRUE(colliders[1]->enabled());
    EXPECT_FALSE(colliders[2]->enabled());
    // Path points follow the same offset rule as vertices: (1, 2) becomes (1 - 0.5, 2 + 0.5).
    const std::vector<Vec2> expected{{0.5f, 2.5f}, {-0.5f, 1.5f}, {0.5f, 0.5f}};
    ASSERT_EQ(colliders[0]->points().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(colliders[0]->points()[i].x, expected[i].x, 1e-6f);
        EXPECT_NEAR(colliders[0]->points()[i].y, expected[i].y, 1e-6f);
    }
    EXPECT_EQ(colliders[1]->points().size(), 3u);
}

TEST_F(KivoRendererTest, AnimatorVisibilityDecidesOverTheKeyFramesFlag)
{
    Json key = Key(0);
    key["visible"] = false;
    auto* animator = World(OneLayer(Json::array({key})));
    animator->SetSequence("s");
    // The hidden key does not win, because the animator itself is visible.
    EXPECT_TRUE(SpriteOf(animator)->enabled());
    animator->visible = false;
    // A change of the animator's flag reaches the sprites with the next draw.
    animator->Draw(false);
    EXPECT_FALSE(SpriteOf(animator)->enabled());
}

TEST_F(KivoRendererTest, WorldBoundsEncloseTheActiveLayers)
{
    Json near = Key(0);
    near["x"] = 200;
    Json far = Key(0);
    far["y"] = 300;
    auto* animator = World(Animation(
        Json::array({Item(1, "a", 5)}),
        Json::array({Sequence(
            "s", 10, 20, Json::array({Layer("n", Json::array({near})), Layer("f", Json::array({far}))}))})));
    // Set before the sequence is chosen, so that the layers are placed at this scale.
    animator->pixelsPerMeter = 100;
    animator->SetSequence("s");
    // The layer at x = 200 reaches from 2 to 3 across, and the one at y = 300 hangs from -3 down
    // to -4. The top edge is 0, from the first layer.
    const engine::Bounds b = animator->GetCurrentBounds();
    // Frame "a-0001" spans one unit right and one unit down from its layer's position.
    EXPECT_NEAR(b.max().x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.min().y, -4.0f, 1e-5f);
    EXPECT_NEAR(b.max().y, 0.0f, 1e-5f);
}

class KivoCanvasTest : public KivoTest {
protected:
    // With sprites, both frames of the item get an image. Without them the list is not empty but
    // holds just one other name with no sprite, so that looking up "a-0001" fails.
    KivoCanvasAnimator* Make(Json keys, bool withSprites = true)
    {
        engine::GameObject* canvasObject = eng().CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // The animator is created as a child of the object that carries the Canvas.
        engine::GameObject* object = eng().CreateObject("Canvas animator", canvasObject);
        auto* animator = object->AddComponent<KivoCanvasAnimator>();
        animator->jsonText =
            Animation(Json::array({Item(1, "a", 2, 10, 20)}),
                      Json::array({Sequence("s", 10, 20, Json::array({Layer("arm", std::move(keys))}))}))
                .dump();
        auto sprites = std::make_shared<KivoLibrarySprites>();
        if (withSprites) {
            // 64 x 32 pixels of four bytes each, all opaque white.
            auto texture =
                engine::Texture::FromPixels("frames", 64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
            // Frame 1 is a 40 x 20 cut-out of the texture, while frame 2 covers all of it. The
            // mesh test depends on the smaller size.
            sprites->push_back(
                {"a-0001", engine::Sprite::Create(texture, {0, 0, 40, 20}, {0.5f, 0.5f}, 100)});
            sprites->push_back(
                {"a-0002", engine::Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100)});
        } else {
            sprites->push_back({"other", nullptr});
        }
        // As with the world animator, the sprites have to be assigned before Rebuild.
        animator->librarySprites = sprites;
        animator->Rebuild();
        return animator;
    }
    // Expects at least one layer with its canvas sprite in place, so call it after Rebuild.
    static KivoImage* ImageOf(KivoCanvasAnimator* animator)
    {
        return animator->layers.at(0)->GetComponent<KivoCanvasSprite>()->spriteImage.Get();
    }
};

TEST_F(KivoCanvasTest, FirstBoundsQueryForcesOneDraw)
{
    auto* animator = Make(Json::array({Key(0)}));
    animator->SetSequence("s");
    KivoImage* image = ImageOf(animator);
    // The baseline for what follows, as building the animator and choosing the sequence may
    // already have updated the mesh.
    const int updates = image->geometryUpdateCount();
    animator->GetCurrentBounds();
    EXPECT_EQ(image->geometryUpdateCount(), updates + 1);
    EXPECT_TRUE(animator->boundsHaveBeenFound);
    // The bounds are known by now, so neither this query nor the unforced draw after it touches
    // the mesh.
    animator->GetCurrentBounds();
    animator->Draw(false);
    EXPECT_EQ(image->geometryUpdateCount(), updates + 1);

    // A new registration offset alone is taken up by the next draw, once.
    auto* canvasSprite = animator->layers.at(0)->GetComponent<KivoCanvasSprite>();
    canvasSprite->SetOffset({3, 4});
    canvasSprite->SetTransform(1, 0, 0, 1, 0, 0, false);
    canvasSprite->SetTransform(1, 0, 0, 1, 0, 0, false);
    EXPECT_EQ(image->geometryUpdateCount(), updates + 2);
}

TEST_F(KivoCanvasTest, ImageMeshHangsFromTheRegistrationPointThroughTheMatrix)
{
    Json key = Key(0);
    // Scaling x alone shows that the offset is applied before the matrix: the left edge moves from
    // -10 to -20 along with the width.
    key["scaleX"] = 2;
    auto* animator = Make(Json::array({key}));
    animator->SetSequence("s");
    KivoImage* image = ImageOf(animator);
    ASSERT_NE(image->sprite(), nullptr);
    const engine::UiMesh& mesh = image->mesh();
    // One quad: four corners, and two triangles of three indices each.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    // A 40 x 20 frame whose top-left corner sits at minus the offset (10, 20), x doubled.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Collects the extremes, so the checks do not depend on the order of the corners.
    for (const engine::UiVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Across, the frame runs from -10 to 30 and doubles to -20 and 60. Upwards, its top is at 20
    // and its bottom at 20 - 20 = 0.
    EXPECT_NEAR(minX, -20, 1e-3f);
    EXPECT_NEAR(maxX, 60, 1e-3f);
    EXPECT_NEAR(maxY, 20, 1e-3f);
    EXPECT_NEAR(minY, 0, 1e-3f);
}

TEST_F(KivoCanvasTest, FrameMissingFromTheSpriteListDrawsNothing)
{
    auto* animator = Make(Json::array({Key(0)}), false);
    animator->SetSequence("s");
    KivoImage* image = ImageOf(animator);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_TRUE(image->mesh().vertices.empty());
    // Without a sprite the bounds shrink to zero size, so the layer adds no extent of its own.
    const engine::Bounds b = image->GetBounds();
    EXPECT_EQ(b.size(), Vec3());
}

} // namespace
