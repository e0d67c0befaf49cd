#include <gtest/gtest.h>

#include <functional>

#include "../CaseNames.h"
#include "UiTestSupport.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectRect(Rect actual, Rect expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchored;
    Vec2 sizeDelta;
    Rect expectedRect;  // local, relative to the pivot
    Vec2 expectedLocal; // pivot in the parent's space (parent is 200x100 with a centred pivot)
};

const LayoutCase LayoutCases[] = {
    {"centre anchors",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {40, 30},
     {-20, -15, 40, 30},
     {10, 20}},
    {"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {0, 0}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}, {0, -20, 50, 20}, {-95, 45}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {30, 30}, {-30, 0, 30, 30}, {90, -40}},
    {"horizontal stretch, off-centre pivot",
     {0, 0.5f},
     {1, 0.5f},
     {0.25f, 0.5f},
     {0, 0},
     {-40, 20},
     {-40, -10, 160, 20},
     {-50, 0}},
    {"split anchors", {0.25f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-50, -25, 100, 50}, {0, -25}},
};

class RectLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleFromAnchorsPivotAndOffsets)
{
    const LayoutCase& c = GetParam();
    uitest::UiFixture f;
    GameObject* parent = f.AddRect("Parent", nullptr, {0, 0}, {200, 100});
    GameObject* child = f.AddRect("Child", parent, {0, 0}, {0, 0});
    auto* rt = child->GetComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    f.driver.Step();

    ExpectRect(rt->rect(), c.expectedRect, c.what);
    ExpectNear(child->transform()->localPosition().xy(), c.expectedLocal, c.what);
    // The canvas centre is the screen centre at scale 1.
    ExpectNear(child->transform()->position().xy(), Vec2(400, 300) + c.expectedLocal, c.what);
    ExpectNear(rt->anchoredPosition(), c.anchored, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest, testing::ValuesIn(LayoutCases), engine_test::CaseNamed{});

TEST(RectTransformTest, OffsetsInsetAStretchedRectangle)
{
    uitest::UiFixture f;
    GameObject* parent = f.AddRect("Parent", nullptr, {0, 0}, {200, 100});
    auto* rt = f.AddRect("Child", parent, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});

    ExpectNear(rt->size(), {160, 40}, "size");
    ExpectNear(rt->offsetMin(), {10, 20}, "offset min");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offset max");
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[0].xy(), {310, 270}, "bottom-left");
    ExpectNear(corners[2].xy(), {470, 310}, "top-right");
}

TEST(RectTransformTest, ChildrenFollowWhenTheParentResizes)
{
    uitest::UiFixture f;
    GameObject* parent = f.AddRect("Parent", nullptr, {0, 0}, {200, 100});
    auto* child = f.AddRect("Child", parent, {0, 0}, {20, 20})->GetComponent<RectTransform>();
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchoredPosition({-10, -10});

    parent->GetComponent<RectTransform>()->SetSizeDelta({400, 300});

    ExpectNear(child->transform()->localPosition().xy(), {190, 140}, "top-right anchored child");
    ExpectNear(child->anchoredPosition(), {-10, -10}, "anchored position kept");
}

TEST(RectTransformTest, MovesOfTheTransformByOtherCodeBecomeTheAnchoredPosition)
{
    uitest::UiFixture f;
    GameObject* parent = f.AddRect("Parent", nullptr, {0, 0}, {200, 100});
    auto* rt = f.AddRect("Child", parent, {0, 0}, {20, 20})->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({30, 30});

    // A tween or a script moves the object through its Transform.
    rt->transform()->SetLocalPosition({-50, -10, 0});
    ExpectNear(rt->anchoredPosition(), {50, 40}, "absorbed");

    // The layout pass keeps the moved position instead of snapping back.
    f.driver.Step();
    ExpectNear(rt->transform()->localPosition().xy(), {-50, -10}, "after layout");
}

TEST(RectTransformTest, WorldAndLocalPointsFollowRotationAndScale)
{
    uitest::UiFixture f;
    GameObject* panel = f.AddRect("Panel", nullptr, {100, 0}, {100, 50});
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetLocalRotationZ(90);
    rt->SetLocalScale({2, 2, 1});

    const Vec2 world = rt->LocalToWorldPoint({10, 0});
    ExpectNear(world, {500, 320}, "local x maps to world up");
    ExpectNear(rt->WorldToLocalPoint(world), {10, 0}, "round trip");
    // The rectangle is 200 tall on screen after the turn, 100 wide.
    EXPECT_TRUE(rt->ContainsWorldPoint({500, 390}));
    EXPECT_FALSE(rt->ContainsWorldPoint({560, 300}));
    ExpectRect(rt->WorldRect(), {450, 200, 100, 200}, "bounds");
}

TEST(RectTransformTest, ReparentingKeepsTheWorldPose)
{
    uitest::UiFixture f;
    GameObject* a = f.AddRect("A", nullptr, {-100, 0}, {100, 100});
    GameObject* b = f.AddRect("B", nullptr, {100, 0}, {100, 100});
    GameObject* item = f.AddRect("Item", a, {10, 10}, {20, 20});
    const Vec2 before = item->transform()->position().xy();

    item->transform()->SetParent(b->transform());
    f.driver.Step();

    ExpectNear(item->transform()->position().xy(), before, "world position kept");
    ExpectNear(item->GetComponent<RectTransform>()->anchoredPosition(), {-190, 10},
               "anchored under the new parent");
}

// A leaf stretched 10 inside a middle object stretched over A (200x100); B (400x300) and a plain object
// without a rectangle stand beside them. The leaf's size has been read once before each change.
struct ParentTree {
    explicit ParentTree(uitest::UiFixture& f)
        : engine(f.engine()), a(f.AddRect("A", nullptr, {-150, 0}, {200, 100})),
          b(f.AddRect("B", nullptr, {150, 0}, {400, 300})),
          plain(f.engine().CreateObject("Plain", f.canvasObject)),
          middle(f.AddRect("Middle", a, {0, 0}, {0, 0})), leaf(f.AddRect("Leaf", middle, {0, 0}, {-20, -20}))
    {
        middle->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        leaf->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    }
    RectTransform* leafRect() const { return leaf->GetComponent<RectTransform>(); }

    Engine& engine;
    GameObject* a;
    GameObject* b;
    GameObject* plain;
    GameObject* middle;
    GameObject* leaf;
};

struct ParentChangeCase {
    const char* what;
    std::function<void(ParentTree&)> change;
    Vec2 leafSize;
};

const ParentChangeCase ParentChangeCases[] = {
    {"the leaf moved under B",
     [](ParentTree& t) { t.leaf->transform()->SetParent(t.b->transform()); },
     {380, 280}},
    {"its parent moved under B",
     [](ParentTree& t) { t.middle->transform()->SetParent(t.b->transform()); },
     {380, 280}},
    {"the leaf moved under an object without a rectangle",
     [](ParentTree& t) { t.leaf->transform()->SetParent(t.plain->transform()); },
     {-20, -20}},
    {"that object then gains a rectangle",
     [](ParentTree& t) {
         t.leaf->transform()->SetParent(t.plain->transform());
         (void)t.leafRect()->size();
         t.plain->AddComponent<RectTransform>()->SetSizeDelta({60, 40});
     },
     {40, 20}},
    {"its parent's rectangle destroyed at once",
     [](ParentTree& t) { t.engine.DestroyImmediate(t.middle->GetComponent<RectTransform>()); },
     {-20, -20}},
};

class ParentChangeTest : public testing::TestWithParam<ParentChangeCase> {};

// Sizes come from the rectangle above as it is now, whatever changed the hierarchy: read straight after
// the change, after a layout pass and after a frame.
TEST_P(ParentChangeTest, SizesFollowTheRectangleAboveAsItIsNow)
{
    uitest::UiFixture f;
    ParentTree tree(f);
    ExpectNear(tree.leafRect()->size(), {180, 80}, "before");

    GetParam().change(tree);

    ExpectNear(tree.leafRect()->size(), GetParam().leafSize, "straight after");
    f.ui().UpdateLayout();
    ExpectNear(tree.leafRect()->size(), GetParam().leafSize, "after a layout pass");
    f.driver.Step();
    ExpectNear(tree.leafRect()->size(), GetParam().leafSize, "after a frame");
    const Vec2 s = GetParam().leafSize;
    ExpectRect(tree.leafRect()->rect(), {-0.5f * s.x, -0.5f * s.y, s.x, s.y}, "rect");
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentChangeTest, testing::ValuesIn(ParentChangeCases),
                         engine_test::CaseNamed{});

// A canvas drawn outside a frame lays out what changed since the last frame, even changes no rectangle
// setter saw (a layout group's settings, a reparenting); drawn in a frame it shows that frame's layout.
TEST(CanvasDrawTest, DrawingLaysOutChangesMadeSinceTheLastFrame)
{
    uitest::UiFixture f;
    GameObject* panel = f.AddRect("Panel", nullptr, {0, 0}, {300, 300});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 50};
    GameObject* first = f.AddRect("First", panel, {0, 0}, {10, 10});
    GameObject* second = f.AddRect("Second", panel, {0, 0}, {10, 10});
    GameObject* other = f.AddRect("Other", nullptr, {200, 0}, {100, 100});
    f.driver.Step();
    auto* secondRect = second->GetComponent<RectTransform>();
    ExpectNear(secondRect->anchoredPosition(), {75, -25}, "second cell after a frame");
    const std::unique_ptr<RenderDevice> device = RenderDevice::CreateNull(800, 600);

    grid->cellSize = {80, 80};
    f.canvas->DrawCanvas(*device);
    ExpectNear(secondRect->anchoredPosition(), {120, -40}, "second cell after the cell size changed");
    ExpectNear(secondRect->size(), {80, 80}, "second cell size");

    first->transform()->SetParent(other->transform(), false);
    f.canvas->DrawCanvas(*device);
    ExpectNear(secondRect->anchoredPosition(), {40, -40}, "second cell takes the first place");

    grid->cellSize = {60, 60};
    f.driver.Step();
    ExpectNear(secondRect->anchoredPosition(), {30, -30}, "after a frame");
}

// Two canvases: a grid panel of three cells with a stretched child, and another canvas with one element.
struct TwoCanvases {
    explicit TwoCanvases(uitest::UiFixture& f) : f(f)
    {
        panel = f.AddRect("Panel", nullptr, {-100, 50}, {300, 200});
        grid = panel->AddComponent<GridLayoutGroup>();
        grid->cellSize = {50, 40};
        grid->spacing = {5, 5};
        for (const char* name : {"A", "B", "C"}) {
            cells.push_back(f.AddRect(name, panel, {0, 0}, {10, 10}));
        }
        GameObject* fill = f.AddRect("Fill", cells[1], {0, 0}, {-4, -4});
        fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        loose = f.AddRect("Loose", nullptr, {200, -100}, {80, 30});
        otherObject = f.engine().CreateObject("Other");
        other = otherObject->AddComponent<Canvas>();
        otherElement = f.AddRect("Element", otherObject, {10, 20}, {40, 40});
        otherElement->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0.5f});
    }

    // Where every element of both canvases stands and how big it is.
    std::vector<Vec3> Snapshot() const
    {
        std::vector<Vec3> out;
        for (GameObject* root : {f.canvasObject, otherObject}) {
            for (RectTransform* rt : root->GetComponentsInChildren<RectTransform>(true)) {
                out.push_back(rt->transform()->localPosition());
                out.push_back(Vec3(rt->size(), 0));
            }
        }
        return out;
    }

    uitest::UiFixture& f;
    GameObject* panel;
    GridLayoutGroup* grid;
    std::vector<GameObject*> cells;
    GameObject* loose;
    GameObject* otherObject;
    Canvas* other;
    GameObject* otherElement;
};

struct LayoutInputCase {
    const char* what;
    std::function<void(TwoCanvases&)> change;
    // The change is seen as it is made (rather than at the pass), and only by the first canvas.
    bool toldAtOnce;
    bool firstCanvasOnly;
    // False where the frame's layout undoes the change (a grid puts its cell back).
    bool movesSomething = true;
};

const LayoutInputCase LayoutInputCases[] = {
    {"anchors of a cell's child",
     [](TwoCanvases& t) {
         t.cells[1]->transform()->GetChild(0)->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
     },
     true, true},
    {"the panel resized",
     [](TwoCanvases& t) {
         t.panel->GetComponent<RectTransform>()->SetSizeDelta({110, 200});
     },
     true, true},
    {"a cell moved by code",
     [](TwoCanvases& t) {
         t.cells[2]->transform()->SetLocalPosition({33.3f, -7.1f, 0});
     },
     true, true, false},
    {"an element moved by code",
     [](TwoCanvases& t) {
         t.loose->transform()->SetLocalPosition({33.3f, -7.1f, 0});
     },
     true, true},
    {"an element moved into the grid",
     [](TwoCanvases& t) { t.loose->transform()->SetParent(t.panel->transform(), false); }, true, true},
    {"an element moved to the other canvas",
     [](TwoCanvases& t) { t.cells[0]->transform()->SetParent(t.otherObject->transform(), false); }, true,
     false},
    {"a cell deactivated", [](TwoCanvases& t) { t.cells[0]->SetActive(false); }, true, true},
    {"cells reordered", [](TwoCanvases& t) { t.cells[2]->transform()->SetSiblingIndex(0); }, true, true},
    {"the grid's cell size written",
     [](TwoCanvases& t) {
         t.grid->cellSize = {70, 30};
     },
     false, true},
    {"a cell made",
     [](TwoCanvases& t) {
         t.f.AddRect("D", t.panel, {0, 0}, {10, 10});
     },
     true, false},
    {"a cell destroyed", [](TwoCanvases& t) { t.f.engine().DestroyImmediate(t.cells[0]); }, true, false},
    {"the screen resized",
     [](TwoCanvases& t) {
         t.f.ui().SetScreenSize({1024, 500});
     },
     false, false},
};

class LayoutInputTest : public testing::TestWithParam<LayoutInputCase> {};

// The pass after LateUpdate lays out only canvases whose inputs changed; whatever the change, the frame
// leaves both canvases where a full layout would put them, and a canvas nothing touched is left alone.
TEST_P(LayoutInputTest, TheFrameLaysOutWhatTheChangeMoves)
{
    const LayoutInputCase& c = GetParam();
    uitest::UiFixture f;
    TwoCanvases t(f);
    f.driver.Step();
    f.driver.Step();
    ASSERT_FALSE(f.canvas->layoutDirty());
    ASSERT_FALSE(t.other->layoutDirty());
    const std::vector<Vec3> before = t.Snapshot();

    c.change(t);
    if (c.toldAtOnce) {
        EXPECT_TRUE(f.canvas->layoutDirty()) << c.what;
    }
    if (c.firstCanvasOnly) {
        EXPECT_FALSE(t.other->layoutDirty()) << c.what;
    }
    f.driver.Step();
    EXPECT_FALSE(f.canvas->layoutDirty()) << c.what;
    EXPECT_FALSE(t.other->layoutDirty()) << c.what;
    const std::vector<Vec3> framed = t.Snapshot();
    EXPECT_EQ(framed != before, c.movesSomething) << c.what;

    f.ui().UpdateLayout();
    const std::vector<Vec3> full = t.Snapshot();
    ASSERT_EQ(full.size(), framed.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(full[i], framed[i]) << c.what << ", value " << i;
    }
    f.driver.Step();
    EXPECT_FALSE(f.canvas->layoutDirty()) << c.what << ": a pass over nothing new marks nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutInputTest, testing::ValuesIn(LayoutInputCases),
                         engine_test::CaseNamed{});

struct ScalerCase {
    const char* what;
    CanvasScaler::ScaleMode mode;
    Vec2 screen;
    float match;
    float expected;
};

const ScalerCase ScalerCases[] = {
    {"twice the reference", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1600, 1200}, 0.0f, 2.0f},
    {"wide screen, width matched", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1600, 600}, 0.0f, 2.0f},
    {"wide screen, height matched", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1600, 600}, 1.0f, 1.0f},
    {"wide screen, halfway", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1600, 600}, 0.5f, 1.41421356f},
    {"constant factor", CanvasScaler::ScaleMode::ConstantPixelSize, {1600, 600}, 0.0f, 1.5f},
};

class CanvasScalerTest : public testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheCanvasToTheScreen)
{
    const ScalerCase& c = GetParam();
    uitest::UiFixture f;
    auto* scaler = f.canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = c.match;
    scaler->scaleFactor = 1.5f;
    f.ui().SetScreenSize(c.screen);
    auto* full = f.AddRect("Full", nullptr, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    full->SetAnchors({0, 0}, {1, 1});

    Canvas::ForceUpdateCanvases();

    EXPECT_NEAR(f.canvas->scaleFactor(), c.expected, 1e-4f) << c.what;
    EXPECT_EQ(CanvasScaler::Nearest(*full->gameObject()), scaler) << c.what;
    ExpectNear(f.canvasObject->GetComponent<RectTransform>()->size(), c.screen / c.expected, c.what);
    // A stretched child covers the screen exactly, whatever the scale.
    ExpectRect(full->WorldRect(), {0, 0, c.screen.x, c.screen.y}, c.what);
    ExpectRect(f.canvas->pixelRect(), {0, 0, c.screen.x, c.screen.y}, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerTest, testing::ValuesIn(ScalerCases), engine_test::CaseNamed{});

TEST(SafeAreaTest, ReadsTheSourceEveryFrameAndDefaultsToTheScreen)
{
    uitest::UiFixture f;
    EXPECT_EQ(f.ui().safeArea(), (Rect{0, 0, 800, 600}));

    Rect notch{0, 0, 800, 560};
    f.ui().SetSafeAreaSource([&] { return notch; });
    f.driver.Step();
    EXPECT_EQ(f.ui().safeArea(), notch);

    notch = Rect{40, 0, 720, 600};
    f.driver.Step();
    EXPECT_EQ(f.ui().safeArea(), notch);
}

} // namespace
