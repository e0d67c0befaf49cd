/*
 * Checks the geometry that images and grid layouts compute, by reading numbers instead of drawing.
 * A test builds its own UiFixture, adds a rectangle with the component, sets properties and then
 * asks for the result: the mesh of an image, the size of its rectangle or the place of a grid
 * cell. Meshes are built when mesh() is called after a change, while grid positions are read after
 * ForceRebuildLayout. Fill and grid cases come from tables, one row per test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../CaseNames.h"
#include "UiTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

std::shared_ptr<Sprite> PlainSprite(int w, int h, float ppu = 100)
{
    // Four bytes per pixel, each 255, which makes an opaque white texture of the given size.
    auto texture = Texture::FromPixels("plain", w, h,
                                       std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255));
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                          ppu);
}

// Area covered by a mesh's triangles.
float MeshArea(const UiMesh& mesh)
{
    float area = 0;
    // Writing the bound as i + 2 < size avoids subtracting from an unsigned size, so an empty mesh
    // gives 0 and an incomplete last triple is left out. The absolute value makes winding
    // irrelevant, but overlapping triangles would be counted twice.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
        const Vec2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
        const Vec2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

// An image that draws a triangle of its own instead of its rectangle.
class TriangleImage : public Image {
public:
    int builds = 0;

protected:
    void OnPopulateMesh(UiMesh& out) override
    {
        // Counts the real rebuilds, so a test can tell a fresh mesh from a kept one. The base
        // version is not called, which leaves just these three vertices.
        ++builds;
        const int a = out.AddVertex({0, 0}, Color(1, 0, 0), {0, 0});
        const int b = out.AddVertex({10, 0}, Color(0, 1, 0), {1, 0});
        const int c = out.AddVertex({0, 10}, Color(0, 0, 1), {0, 1});
        out.AddTriangle(a, b, c);
    }
};

TEST(ImageTest, NativeSizeFollowsTheSpritePixelsAndPixelsPerUnit)
{
    uitest::UiFixture f;
    auto* image = f.AddRect("Icon", nullptr, {0, 0}, {10, 10})->AddComponent<Image>();
    image->SetSprite(PlainSprite(64, 32));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), Vec2(64, 32));

    // The size is pixels times 100 divided by pixels per unit: 64 * 100 / 200 = 32.
    image->SetSprite(PlainSprite(64, 32, 200));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), Vec2(32, 16)) << "twice the pixels per unit: half the size";
}

struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    float amount;
    float expectedArea; // of a 100x50 rectangle
};

// Straight fills cover amount times 5000. Radial fills share out the angle, not the area: a
// quarter turn covers one 50x25 quadrant, 1250, but an eighth is the 45 degree triangle with both
// legs 25 long, 25 * 25 / 2 = 312.5, and not 5000 / 8 = 625.
const FillCase FillCases[] = {
    {"horizontal, full", Image::FillMethod::Horizontal, 0, 1.0f, 5000},
    {"horizontal, quarter", Image::FillMethod::Horizontal, 0, 0.25f, 1250},
    {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.5f, 2500},
    {"vertical, 0.3", Image::FillMethod::Vertical, 0, 0.3f, 1500},
    {"radial, half", Image::FillMethod::Radial360, 0, 0.5f, 2500},
    {"radial, quarter", Image::FillMethod::Radial360, 0, 0.25f, 1250},
    {"radial, an eighth", Image::FillMethod::Radial360, 0, 0.125f, 312.5f},
    {"empty", Image::FillMethod::Horizontal, 0, 0.0f, 0},
};

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillAmountCoversItsShareOfTheRectangle)
{
    const FillCase& c = GetParam();
    uitest::UiFixture f;
    auto* image = f.AddRect("Bar", nullptr, {0, 0}, {100, 50})->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    EXPECT_NEAR(MeshArea(image->mesh()), c.expectedArea, 0.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FillTest, testing::ValuesIn(FillCases), engine_test::CaseNamed{});

TEST(ImageTest, HorizontalFillFromTheRightKeepsTheRightEdge)
{
    uitest::UiFixture f;
    auto* image = f.AddRect("Bar", nullptr, {0, 0}, {100, 50})->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.5f);
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const UiVertex& v : image->mesh().vertices) {
        minX = std::fmin(minX, v.position.x);
        maxX = std::fmax(maxX, v.position.x);
    }
    // Vertices are relative to the centre pivot, so the full bar runs from -50 to 50 and its right
    // half from 0 to 50.
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, 50.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // Amounts above 1 are clamped when set, so the getter returns 1 and not 3.
    image->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST(ImageTest, ADerivedImageBuildsItsOwnMeshWhenMarkedDirty)
{
    uitest::UiFixture f;
    auto* image = f.AddRect("Shape", nullptr, {0, 0}, {10, 10})->AddComponent<TriangleImage>();
    const UiMesh& mesh = image->mesh();
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[1].color, Color(0, 1, 0));
    image->mesh();
    EXPECT_EQ(image->builds, 1) << "rebuilt only when something changed";
    // Only marks the mesh; the rebuild happens in the mesh() call that follows.
    image->SetVerticesDirty();
    image->mesh();
    EXPECT_EQ(image->builds, 2);
    image->rectTransform()->SetSizeDelta({20, 20});
    image->mesh();
    EXPECT_EQ(image->builds, 3) << "a new rectangle rebuilds";
}

TEST(ImageTest, MaterialIsAnOwnCopyWithNamedFloats)
{
    uitest::UiFixture f;
    auto* a = f.AddRect("A", nullptr, {0, 0}, {10, 10})->AddComponent<Image>();
    // No material exists until material() is first called. Reading through materialIfAny() does
    // not create one.
    EXPECT_EQ(a->materialIfAny(), nullptr);
    a->material().SetFloat("_EffectAmount", 0.5f);
    GameObject* copy = f.engine().Instantiate(*a->gameObject());
    auto* b = copy->GetComponent<Image>();
    ASSERT_NE(b, nullptr);
    // The copy was made from an image that already had a material. Writing 1.0 here must leave the
    // original at 0.5, so the two cannot share one.
    b->material().SetFloat("_EffectAmount", 1.0f);
    EXPECT_FLOAT_EQ(a->material().GetFloat("_EffectAmount"), 0.5f);
    EXPECT_FLOAT_EQ(b->material().GetFloat("_EffectAmount"), 1.0f);
}

TEST(ImageTest, PixelAdjustedRectSnapsToScreenPixels)
{
    uitest::UiFixture f;
    // Centre 0.3 and width 10.4 put the edges at -4.9 and 5.5 from the parent's centre. Snapped to
    // whole pixels the width becomes 10 or 11, hence the tolerance of 1 on the width below.
    auto* image = f.AddRect("Odd", nullptr, {0.3f, 0}, {10.4f, 10})->AddComponent<Image>();
    const Rect r = image->GetPixelAdjustedRect();
    const Vec2 worldMin = image->rectTransform()->LocalToWorldPoint({r.xMin(), r.yMin()});
    const Vec2 worldMax = image->rectTransform()->LocalToWorldPoint({r.xMax(), r.yMax()});
    EXPECT_NEAR(worldMin.x, std::round(worldMin.x), 1e-3f);
    EXPECT_NEAR(worldMax.x, std::round(worldMax.x), 1e-3f);
    EXPECT_NEAR(r.width, 10.0f, 1.0f);
}

struct GridCase {
    const char* what;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    int item;
    // A column is 50 wide and a row 25 high, spacing included. Flexible fits four columns, as 4 *
    // 40 + 3 * 10 = 190 is just what the padding leaves, so item 4 opens row 1 at y = -(5 + 25) =
    // -30. With two columns it opens row 2 at -55. Column by column with two rows, item 3 is
    // column 1, row 1, at (55, -30). From the upper right, item 0 takes the second column, 5 + 50
    // = 55, and not the far edge of the grid.
    Vec2 expectedTopLeft; // of that item, from the grid's top-left corner
};

// Five 40x20 cells with 10x5 spacing and 5 padding in a 200x200 grid.
const GridCase GridCases[] = {
    {"flexible fills rows of four",
     GridLayoutGroup::Constraint::Flexible,
     0,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::StartAxis::Horizontal,
     4,
     {5, -30}},
    {"two columns",
     GridLayoutGroup::Constraint::FixedColumnCount,
     2,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::StartAxis::Horizontal,
     4,
     {5, -55}},
    {"columns first",
     GridLayoutGroup::Constraint::FixedRowCount,
     2,
     GridLayoutGroup::Corner::UpperLeft,
     GridLayoutGroup::StartAxis::Vertical,
     3,
     {55, -30}},
    {"from the upper right",
     GridLayoutGroup::Constraint::FixedColumnCount,
     2,
     GridLayoutGroup::Corner::UpperRight,
     GridLayoutGroup::StartAxis::Horizontal,
     0,
     {55, -5}},
};

class GridTest : public testing::TestWithParam<GridCase> {};

TEST_P(GridTest, PlacesChildrenInCells)
{
    const GridCase& c = GetParam();
    uitest::UiFixture f;
    GameObject* gridObject = f.AddRect("Grid", nullptr, {0, 0}, {200, 200});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {40, 20};
    grid->spacing = {10, 5};
    grid->padding = {5, 5, 5, 5};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) {
        // Made 1x1 so that the 40x20 checked below can only come from the grid.
        items.push_back(
            f.AddRect("Cell" + std::to_string(i), gridObject, {0, 0}, {1, 1})->GetComponent<RectTransform>());
    }
    f.AddRect("Hidden", gridObject, {0, 0}, {1, 1})->SetActive(false);

    gridObject->GetComponent<RectTransform>()->ForceRebuildLayout();

    RectTransform* item = items[static_cast<std::size_t>(c.item)];
    EXPECT_EQ(item->size(), Vec2(40, 20)) << c.what;
    const Rect r = item->rect();
    // Pivot position plus the corner's offset from the pivot, minus the grid's own top-left corner
    // at (-100, 100). A first cell centred at (-75, 85) has its corner at (-95, 95), which gives
    // (5, -5), the padding.
    const Vec2 topLeftInGrid =
        item->transform()->localPosition().xy() + Vec2(r.xMin(), r.yMax()) - Vec2(-100, 100);
    EXPECT_NEAR(topLeftInGrid.x, c.expectedTopLeft.x, 1e-3f) << c.what;
    EXPECT_NEAR(topLeftInGrid.y, c.expectedTopLeft.y, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, GridTest, testing::ValuesIn(GridCases), engine_test::CaseNamed{});

TEST(GridLayoutGroupTest, PreferredHeightCountsTheRows)
{
    uitest::UiFixture f;
    GameObject* gridObject = f.AddRect("Grid", nullptr, {0, 0}, {200, 200});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {40, 20};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    for (int i = 0; i < 5; ++i) {
        f.AddRect("Cell", gridObject, {0, 0}, {1, 1});
    }
    // Five cells in two columns need three rows, the last one half empty, with two gaps between
    // them: 70 high and 90 wide.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 3 * 20 + 2 * 5);
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 2 * 40 + 10);
}

} // namespace
