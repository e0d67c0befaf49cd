/*
 * Builds the store's canvas in code: templates for the repeated pieces (pages, tiles, the hat
 * grid, the side panel) and the one screen that uses them. Register ties template names to builder
 * functions that fill a given root object, while BuildScreen makes the fixed parts and hands
 * StoreCanvasManager the template names, sprites and objects it works with. Register therefore has
 * to run before a template is created by name. Tiles carry their parts in the fields of their own
 * component, so a builder and that component change together. Canvas parts use 1280 x 720 design
 * units; the back and play buttons live in world units in the store camera's view.
 */
#include "store/StoreScreenTemplates.h"

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteDefinition.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "presentation/AspectBumper.h"
#include "presentation/CanvasBuild.h"
#include "presentation/CanvasWidthFit.h"
#include "presentation/SafeAreaUtil.h"
#include "presentation/StarCounterPlus.h"
#include "store/ButtonUpDown.h"
#include "store/ScrollItem.h"
#include "store/StoreCanvasHatShine.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreCanvasItemShirt.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreFunctions.h"
#include "store/StoreItemSpriteReference.h"
#include "store/StoreSafeArea.h"
#include "store/StoreScreenParts.h"
#include "store/StoreTextShadow.h"
#include "store/WobzelDemoContainer.h"
#include "store/WobzelDollStore.h"
#include "store/WobzelEffectDemo.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The canvas is laid out for 1280 x 720 and scales with the screen height.
constexpr Vec2 DesignSize{1280.0f, 720.0f};
// The page column on the right: its width, its gap to the screen edge.
constexpr float ColumnWidth = 700.0f;
// The 660 wide page sits centred in the 700 wide column, which leaves 20 on each side of it.
constexpr float ColumnMargin = 20.0f;
// A page: its size and its bottom edge.
constexpr Vec2 PageSize{660.0f, 520.0f};
// The column stacks without overlap on its 720 height: the page covers 40 to 560, the dots 580 to
// 604 (24 high around DotsY) and the header 610 to 690 (80 high around HeaderY). Moving one of
// these means checking its neighbours.
constexpr float PageBottom = 40.0f;
constexpr float HeaderY = 650.0f;
// Distance of each arrow from the column's centre. An 80 wide arrow covers 260 to 340, between the
// header's edge at 250 and the column's edge at 350.
constexpr float ArrowX = 300.0f;
constexpr float DotsY = 592.0f;
// Upgrade tiles: one per row.
constexpr Vec2 TileSize{640.0f, 150.0f};
// With the padding below, three tiles fill a page exactly: 15 + 3 * 150 + 2 * 20 + 15 = 520, the
// page height. A fourth tile makes the page scroll.
constexpr float TileGap = 20.0f;
constexpr float PageTopPadding = 15.0f;
// Hat tiles: four per row.
constexpr Vec2 HatTileSize{150.0f, 150.0f};
// Four tiles and three gaps take 4 * 150 + 3 * 10 = 630, which fits the 660 wide page; a fifth
// column would not.
constexpr float HatGap = 10.0f;
constexpr int HatColumns = 4;
constexpr Vec2 ShirtSize{640.0f, 420.0f};
// The toolkit buttons' centres from their corners of the view, in world units (100 pixels each on a screen
// 720 pixels high).
constexpr Vec2 BackInset{0.7f, -0.7f};
// Up and to the right from the lower left corner, where BackInset goes down from the upper left
// one. On a screen 720 pixels high this is 140 and 70 pixels.
constexpr Vec2 PlayInset{1.4f, 0.7f};

const engine::Color Ink{0.23f, 0.16f, 0.13f, 1.0f};
const engine::Color Snow{1.0f, 1.0f, 1.0f, 1.0f};

using Parts = StoreScreenParts;

// The buy box centred at `at`: the star price above the buy button with its label and affordable marker.
void AddBuyParts(StoreCanvasItem& tile, GameObject* parent, Vec2 at, Vec2 buttonSize)
{
    // The box is 60 taller than its button to make room for the price. With a button 56 high the
    // box reaches from -58 to 58 around its centre, the button from -52 to 4 and the star from 13
    // to 47, so price and button stay apart. A much taller button would run into the price,
    // because its centre is fixed at -24.
    constexpr Vec2 Centre{0.5f, 0.5f};
    GameObject* box = Parts::Child("BuyBox", parent);
    Parts::Place(box, Centre, Centre, {buttonSize.x, buttonSize.y + 60.0f}, at);
    tile.starImg = Parts::ImageChild("Star", box, Centre, {34.0f, 34.0f}, {-52.0f, 30.0f}, "price-star");
    tile.priceText = Parts::TextChild("Price", box, Centre, Centre, {110.0f, 40.0f}, {14.0f, 30.0f}, 28, Ink);
    GameObject* button = Parts::Child("BuyButton", box);
    Parts::Place(button, Centre, Centre, buttonSize, {0.0f, -24.0f});
    Parts::Picture(button, "buy-box");
    // The marker comes before the label because later siblings draw on top: the words stay
    // readable over it.
    GameObject* marker = Parts::Child("Affordable", button);
    CanvasBuild::Stretch(marker);
    tile.affordable = Parts::Picture(marker, "buy-affordable");
    GameObject* label = Parts::Child("BuyText", button);
    CanvasBuild::Stretch(label);
    tile.buyText = Parts::Words(label, 26, Snow, engine::TextAnchor::MiddleCenter);
    // The whole box is kept as well as its parts, so price and button can be shown or hidden in
    // one step.
    tile.buyBox = box;
}

engine::TappableItem* ToolkitButton(const char* name, GameObject* parent, const char* sprite, Vec2 inset)
{
    // This is a world object, not a canvas one: its place is an offset from the parent, normally a
    // corner anchor, and its taps come through the collider instead of the canvas raycaster.
    GameObject* object = engine::Engine::Current().CreateObject(name, parent);
    object->transform()->SetLocalPosition({inset.x, inset.y, 0.0f});
    object->AddComponent<engine::ToolkitSprite>()->SetSprite(Parts::Collection(StoreScreenTemplates::Art),
                                                             sprite);
    object->AddComponent<engine::TapCollider>();
    return object->AddComponent<engine::TappableItem>();
}

// A corner of the store camera's view, pushed inward on screens wider than 16:9 (their notch side).
engine::CameraAnchor* CornerAnchor(const char* name, engine::Camera& camera, engine::ViewAnchor where)
{
    GameObject* object = engine::Engine::Current().CreateObject(name);
    auto* anchor = object->AddComponent<engine::CameraAnchor>();
    anchor->camera = &camera;
    anchor->anchor = where;
    object->AddComponent<AspectBumper>();
    // Places the corner at once instead of waiting for a later update. The camera and the corner
    // must be set before this call.
    anchor->UpdateNow();
    return anchor;
}

} // namespace

// Five of these names (page, item, hat item, shirt and hat holder) are also handed to the screen
// manager in BuildScreen, so both places must use the same constants. The builders get an object
// that already exists and only add to it.
void StoreScreenTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate(PageTemplate, [](GameObject& root) { BuildPage(root); });
    eng.RegisterTemplate(ItemTemplate, [](GameObject& root) { BuildItemTile(root); });
    eng.RegisterTemplate(HatItemTemplate, [](GameObject& root) { BuildHatTile(root); });
    eng.RegisterTemplate(ShirtTemplate, [](GameObject& root) { BuildShirtTile(root); });
    eng.RegisterTemplate(HatHolderTemplate, [](GameObject& root) { BuildHatGrid(root); });
    eng.RegisterTemplate(SidePanelTemplate, [](GameObject& root) { BuildSidePanel(root); });
}

// A page has three levels: the root holds the ScrollRect, the viewport clips what lies outside the
// page, and the content is the column of tiles that moves inside it. The root's place and size
// must match the ScrollPosTarget rectangle in BuildScreen, which uses the same constants.
void StoreScreenTemplates::BuildPage(GameObject& root)
{
    Parts::Place(&root, {0.5f, 0.0f}, {0.5f, 0.0f}, PageSize, {0.0f, PageBottom});
    root.AddComponent<engine::CanvasGroup>();
    GameObject* viewport = Parts::Child("Viewport", &root);
    auto* viewRect = CanvasBuild::Stretch(viewport);
    viewport->AddComponent<engine::RectMask2D>();
    // Clear, but it catches the drags between the tiles.
    auto* catcher = viewport->AddComponent<engine::Image>();
    catcher->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    GameObject* content = Parts::Child("Content", viewport);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // The content hangs from the viewport's top edge and takes its full width. With the pivot at
    // the top, extra height grows downward, so position 0 keeps showing the first tile however
    // long the list gets.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    // A width of 0 means no difference from the viewport's width. The height is a starting value
    // of one page and has to grow when the tiles need more.
    contentRect->SetSizeDelta({0.0f, PageSize.y});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* column = content->AddComponent<engine::GridLayoutGroup>();
    column->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // One column of fixed cells: a child put in here is sized to TileSize by the grid, whatever
    // size it was built with.
    column->constraintCount = 1;
    column->cellSize = TileSize;
    column->spacing = {0.0f, TileGap};
    column->padding = {(PageSize.x - TileSize.x) / 2.0f, 0.0f, PageTopPadding, PageTopPadding};
    column->childAlignment = engine::TextAnchor::UpperCenter;
    auto* scroll = root.AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->viewport = viewRect;
    scroll->content = contentRect;
    root.AddComponent<ScrollItem>();
}

// Lays a 640 wide tile out from left to right: tier pips at 20 to 40, the icon at 52 to 148, title
// and description at 165 to 445, and the right box at 450 to 630. Widening one part means moving
// the next.
void StoreScreenTemplates::BuildItemTile(GameObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(TileSize);
    // The background takes the touches for the Button on the same object. The pictures placed over
    // it leave touches off, so a tap on the icon or the lock still reaches the tile.
    engine::Image* box = Parts::Picture(&root, "tile-box", true);
    root.AddComponent<engine::Button>();
    auto* tile = root.AddComponent<StoreCanvasItem>();
    tile->mainBox = box;

    GameObject* border = Parts::Child("Border", &root);
    CanvasBuild::Stretch(border);
    tile->border = Parts::Picture(border, "tile-border-1");

    constexpr Vec2 Left{0.0f, 0.5f};
    tile->icon = Parts::ImageChild("Icon", &root, Left, {96.0f, 96.0f}, {100.0f, 0.0f}, "price-star");
    GameObject* tiers = Parts::Child("Tiers", &root);
    tile->tierContainer = Parts::Place(tiers, Left, {0.5f, 0.5f}, {20.0f, 120.0f}, {30.0f, 0.0f});
    engine::Image* pip = Parts::ImageChild("TierPip", &root, Left, {16.0f, 16.0f}, {30.0f, 0.0f}, "tier-pip");
    // The pip is a hidden sample at the same spot as the tier container, which starts empty, so a
    // new tile shows no tiers.
    pip->gameObject()->SetActive(false);
    tile->tierMarker = pip->gameObject();

    GameObject* titleBox = Parts::Child("TitleBox", &root);
    Parts::Place(titleBox, Left, {0.0f, 0.5f}, {280.0f, 50.0f}, {165.0f, 36.0f});
    GameObject* title = Parts::Child("Title", titleBox);
    CanvasBuild::Stretch(title);
    tile->titleText = Parts::Words(title, 28, Ink, engine::TextAnchor::MiddleLeft);
    tile->titleText.Get()->SetBold(true);
    tile->descText = Parts::TextChild("Description", &root, Left, {0.0f, 0.5f}, {280.0f, 76.0f},
                                      {165.0f, -26.0f}, 19, Ink, engine::TextAnchor::UpperLeft);

    GameObject* right = Parts::Child("RightBox", &root);
    Parts::Place(right, {1.0f, 0.5f}, {1.0f, 0.5f}, {180.0f, 130.0f}, {-10.0f, 0.0f});
    tile->rightBox = Parts::Picture(right, "tile-right");
    // The buy parts, the equip text and the equip check all share the centre of the right box, so
    // just one of them can be shown at a time without overlap.
    AddBuyParts(*tile, right, {0.0f, 0.0f}, {150.0f, 56.0f});
    tile->equipText = Parts::TextChild("EquipText", right, {0.5f, 0.5f}, {0.5f, 0.5f}, {170.0f, 60.0f},
                                       {0.0f, 0.0f}, 32, Ink);
    tile->equipText.Get()->SetBold(true);
    tile->equipCheck =
        Parts::ImageChild("EquipCheck", right, {0.5f, 0.5f}, {70.0f, 70.0f}, {0.0f, 0.0f}, "equip-check");
    // Added after the other parts, so the lock draws over them, in the middle of the whole tile
    // and not of the right box.
    engine::Image* lock =
        Parts::ImageChild("Lock", &root, {0.5f, 0.5f}, {72.0f, 72.0f}, {0.0f, 0.0f}, "lock");
    lock->gameObject()->SetActive(false);
    tile->lockVisual = lock->gameObject();
    // A new tile starts in its for-sale look: the buy box stays active, while the equip text and
    // check are off until the tile's state is applied.
    tile->equipText.Get()->gameObject()->SetActive(false);
    tile->equipCheck.Get()->gameObject()->SetActive(false);
}

// Uses the same component as the wide tile but fills fewer fields: border, tier parts, title,
// description, right box and equip text stay unset here, while extraLock is set only here. Code
// that handles a StoreCanvasItem must therefore check these fields before using them.
void StoreScreenTemplates::BuildHatTile(GameObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(HatTileSize);
    engine::Image* box = Parts::Picture(&root, "hat-box", true);
    root.AddComponent<engine::Button>();
    auto* tile = root.AddComponent<StoreCanvasItem>();
    tile->mainBox = box;
    constexpr Vec2 Centre{0.5f, 0.5f};
    tile->icon = Parts::ImageChild("Icon", &root, Centre, {110.0f, 110.0f}, {0.0f, 0.0f}, "price-star");

    // The shine sweeps inside the tile.
    GameObject* shineArea = Parts::Child("Shine", &root);
    // The area covers the tile and its mask clips the stripes at the tile's edges.
    CanvasBuild::Stretch(shineArea);
    shineArea->AddComponent<engine::RectMask2D>();
    auto* shine = root.AddComponent<StoreCanvasHatShine>();
    // Both stripes start out of sight: centred 200 to the right and 28 wide, they begin at 186,
    // while the tile ends at 75 from its centre. The sparkles, in contrast, start inside the tile,
    // near opposite corners.
    shine->Shine1 =
        Parts::ImageChild("Shine1", shineArea, Centre, {28.0f, 220.0f}, {200.0f, 0.0f}, "shine-stripe")
            ->transform();
    shine->Shine2 =
        Parts::ImageChild("Shine2", shineArea, Centre, {28.0f, 220.0f}, {200.0f, 0.0f}, "shine-stripe")
            ->transform();
    shine->Sparkle1 =
        Parts::ImageChild("Sparkle1", shineArea, Centre, {36.0f, 36.0f}, {-40.0f, 40.0f}, "sparkle")
            ->transform();
    shine->Sparkle2 =
        Parts::ImageChild("Sparkle2", shineArea, Centre, {36.0f, 36.0f}, {45.0f, -35.0f}, "sparkle")
            ->transform();

    AddBuyParts(*tile, &root, {0.0f, 0.0f}, {120.0f, 50.0f});
    // The buy box would cover the icon, as both sit in the middle of the tile, so it starts
    // hidden.
    tile->buyBox.Get()->SetActive(false);
    engine::Image* lock = Parts::ImageChild("Lock", &root, Centre, {60.0f, 60.0f}, {0.0f, 0.0f}, "lock");
    lock->gameObject()->SetActive(false);
    tile->lockVisual = lock->gameObject();
    // The extra lock sits in the upper right corner and the equip check in the lower right one,
    // each a few units inside the edge (40 / 2 = 20 against an inset of 24, 50 / 2 = 25 against
    // 28). They can show together without touching.
    tile->extraLock =
        Parts::ImageChild("ExtraLock", &root, {1.0f, 1.0f}, {40.0f, 40.0f}, {-24.0f, -24.0f}, "extra-lock");
    tile->extraLock.Get()->gameObject()->SetActive(false);
    tile->equipCheck =
        Parts::ImageChild("EquipCheck", &root, {1.0f, 0.0f}, {50.0f, 50.0f}, {-28.0f, 28.0f}, "equip-check");
    tile->equipCheck.Get()->gameObject()->SetActive(false);
}

// Lays out the large shirt tile: the header on top, two texts side by side in the middle, and the
// price box and equip text at the bottom. The texts cover -300 to -10 and 10 to 300 around the
// centre, which leaves a gap of 20 between them.
void StoreScreenTemplates::BuildShirtTile(GameObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(ShirtSize);
    // This picture is not kept in the tile; it serves as the background and catches the touches
    // for the Button.
    Parts::Picture(&root, "shirt-box", true);
    root.AddComponent<engine::Button>();
    auto* tile = root.AddComponent<StoreCanvasItemShirt>();
    // Each entry pairs a header's name with its picture. The header image built next starts with
    // this same sprite name, so the two have to be renamed together.
    tile->headerSprites.push_back({"shirt_header_en", Parts::Sprite("shirt_header_en")});
    constexpr Vec2 Top{0.5f, 1.0f};
    constexpr Vec2 Centre{0.5f, 0.5f};
    tile->icon = Parts::ImageChild("Header", &root, Top, {420.0f, 110.0f}, {0.0f, -75.0f}, "shirt_header_en");
    tile->leftText =
        Parts::TextChild("LeftText", &root, Centre, Centre, {290.0f, 120.0f}, {-155.0f, 10.0f}, 24, Ink);
    tile->rightText =
        Parts::TextChild("RightText", &root, Centre, Centre, {290.0f, 120.0f}, {155.0f, 10.0f}, 24, Ink);

    GameObject* priceBox = Parts::Child("PriceBox", &root);
    Parts::Place(priceBox, {0.5f, 0.0f}, Centre, {220.0f, 70.0f}, {-130.0f, 70.0f});
    tile->priceBox = priceBox;
    // Two backgrounds of equal size lie on top of each other, each with a colour layer as its
    // child, so hiding a background hides its colour layer too. All four start active with the
    // same picture.
    GameObject* blank = Parts::Child("BoxBlank", priceBox);
    CanvasBuild::Stretch(blank);
    tile->boxBlank = Parts::Picture(blank, "price-box");
    GameObject* blankColor = Parts::Child("BoxBlankColor", blank);
    CanvasBuild::Stretch(blankColor);
    tile->boxBlankColor = Parts::Picture(blankColor, "price-box");
    GameObject* stars = Parts::Child("BoxStars", priceBox);
    CanvasBuild::Stretch(stars);
    tile->boxStars = Parts::Picture(stars, "price-box");
    GameObject* starsColor = Parts::Child("BoxStarsColor", stars);
    CanvasBuild::Stretch(starsColor);
    tile->boxStarsColor = Parts::Picture(starsColor, "price-box");
    // Added last in the price box, so the price draws over both backgrounds.
    GameObject* price = Parts::Child("Price", priceBox);
    CanvasBuild::Stretch(price);
    tile->priceText = Parts::Words(price, 34, Ink, engine::TextAnchor::MiddleCenter);
    tile->equipText =
        Parts::TextChild("EquipText", &root, {0.5f, 0.0f}, Centre, {220.0f, 70.0f}, {130.0f, 70.0f}, 34, Ink);
    tile->equipText.Get()->SetBold(true);
}

// Arranges hats in rows of four, centred in the page's width: 630 of 660 leaves 15 on each side.
// The starting height holds one row; five hats take two rows, 150 + 10 + 150 = 310, so the holder
// must be made taller for them.
void StoreScreenTemplates::BuildHatGrid(GameObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({PageSize.x, HatTileSize.y});
    auto* grid = root.AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = HatColumns;
    grid->cellSize = HatTileSize;
    grid->spacing = {HatGap, HatGap};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
}

// Builds the fixed objects first, then adds the manager and connects it to them, then places the
// featured panel and the video parts, which take the connected manager. `demo` may be null, and
// the manager then gets no shake control.
StoreCanvasManager* StoreScreenTemplates::BuildScreen(engine::Camera& camera, WobzelDollStore* doll,
                                                      WobzelDemoContainer* demo,
                                                      StoreItemSpriteReference* sprites)
{
    engine::Engine& eng = engine::Engine::Current();
    GameObject* root = eng.CreateObject("StoreCanvas");
    CanvasBuild::Stretch(root);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = DesignSize;
    // A value of 1 scales by height alone: on a screen 1440 high one canvas unit is 2 pixels, and
    // a wider screen gets more canvas width instead of bigger parts.
    scaler->matchWidthOrHeight = 1.0f;
    // A 4:3 screen sees the whole 16:9 layout, a little smaller.
    root->AddComponent<CanvasWidthFit>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<StoreFunctions>();

    // The page column with its header, at the right edge of the screen's safe area.
    GameObject* safeRight = Parts::Child("SafeRight", root);
    CanvasBuild::Stretch(safeRight);
    safeRight->AddComponent<SafeAreaUtil>()->HorizontalFullRect = true;
    GameObject* column = Parts::Child("StoreContainer", safeRight);
    auto* columnRect = column->AddComponent<engine::RectTransform>();
    // The column spans the full height and is fixed to the right edge. On a canvas 1280 wide
    // without safe area insets it covers 1280 - 20 - 700 = 560 to 1260; a wider canvas adds its
    // space on the left.
    columnRect->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    columnRect->SetPivot({1.0f, 0.5f});
    columnRect->SetSizeDelta({ColumnWidth, 0.0f});
    columnRect->SetAnchoredPosition({-ColumnMargin, 0.0f});
    constexpr Vec2 Bottom{0.5f, 0.0f};
    constexpr Vec2 Centre{0.5f, 0.5f};
    GameObject* headerBox = Parts::Child("Header", column);
    Parts::Place(headerBox, Bottom, Centre, {500.0f, 80.0f}, {0.0f, HeaderY});
    Parts::Picture(headerBox, "header-box");
    GameObject* headerLabel = Parts::Child("HeaderText", headerBox);
    CanvasBuild::Stretch(headerLabel);
    engine::Text* headerText = Parts::Words(headerLabel, 40, Ink, engine::TextAnchor::MiddleCenter);
    headerText->SetBold(true);
    headerLabel->AddComponent<StoreTextShadow>();
    // Makes one header arrow. Its picture has to catch touches, since it is what the Button on the
    // same object is pressed through.
    auto arrow = [&](const char* name, const char* sprite, float x) {
        GameObject* object = Parts::Child(name, column);
        Parts::Picture(object, sprite, true);
        Parts::Place(object, Bottom, Centre, {80.0f, 80.0f}, {x, HeaderY});
        object->AddComponent<ButtonUpDown>();
        return object->AddComponent<engine::Button>();
    };
    engine::Button* left = arrow("HeaderLeft", "arrow-left", -ArrowX);
    engine::Button* right = arrow("HeaderRight", "arrow-right", ArrowX);
    GameObject* dots = Parts::Child("HeaderDots", column);
    auto* dotsRect = Parts::Place(dots, Bottom, Centre, {400.0f, 24.0f}, {0.0f, DotsY});
    // Keeps the page dots in one centred row: five take 5 * 20 + 4 * 10 = 140. The 400 wide row
    // has room for 13 dots (380); 14 would need 410.
    auto* dotRow = dots->AddComponent<engine::GridLayoutGroup>();
    dotRow->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    dotRow->constraintCount = 1;
    dotRow->cellSize = {20.0f, 20.0f};
    dotRow->spacing = {10.0f, 0.0f};
    dotRow->childAlignment = engine::TextAnchor::MiddleCenter;
    // The sample dot is a child of the column and not of the row, so it is never counted or placed
    // among the real dots.
    engine::Image* dot = Parts::ImageChild("Dot", column, Bottom, {20.0f, 20.0f}, {0.0f, DotsY}, "dot-off");
    dot->gameObject()->SetActive(false);
    // An empty rectangle that marks where a page rests. Anchor, pivot, size and position repeat
    // those BuildPage gives its root and must stay equal to them.
    GameObject* target = Parts::Child("ScrollPosTarget", column);
    auto* targetRect = Parts::Place(target, Bottom, Bottom, PageSize, {0.0f, PageBottom});
    // Stretched over the whole column, so a page placed in here has the same coordinates as the
    // target above.
    GameObject* pages = Parts::Child("Pages", column);
    auto* pagesRect = CanvasBuild::Stretch(pages);

    // The canvas's left side (the star balance, and the featured panel on wide screens) moves inward with
    // the toolkit buttons on screens wider than 16:9.
    GameObject* safeLeft = Parts::Child("SafeLeft", root);
    engine::RectTransform* safeLeftRect = CanvasBuild::Stretch(safeLeft);
    auto* safeArea = safeLeft->AddComponent<StoreSafeArea>();

    // The star balance, top left of the page column.
    GameObject* panel = Parts::Child("StarCounter", safeLeft);
    // The panel covers 190 to 470 from the left edge, to the right of the back button, whose
    // centre is 70 from that edge on a 16:9 screen.
    Parts::Place(panel, {0.0f, 1.0f}, Centre, {280.0f, 74.0f}, {330.0f, -70.0f});
    Parts::Picture(panel, "star-panel");
    Parts::ImageChild("Star", panel, {0.0f, 0.5f}, {50.0f, 50.0f}, {40.0f, 0.0f}, "price-star");
    engine::Text* starText =
        Parts::TextChild("StarText", panel, Centre, Centre, {190.0f, 60.0f}, {25.0f, 0.0f}, 38, Snow);
    auto* counter = panel->AddComponent<StarCounterPlus>();
    counter->starTextUI = starText;

    // The canvas wait overlay covers the whole screen while the store waits.
    GameObject* wait = Parts::Child("WaitOverlayCanvas", root);
    CanvasBuild::Stretch(wait);
    // The cover takes touches, so while it is active the canvas buttons beneath it cannot be
    // pressed.
    auto* cover = Parts::Picture(wait, "wait-cover", true);
    cover->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    Parts::ImageChild("Spinner", wait, Centre, {120.0f, 120.0f}, {0.0f, 0.0f}, "wait-spinner");
    wait->SetActive(false);

    // The toolkit buttons and the toolkit wait overlay, in the store camera's view.
    // Their insets from the corners are world units, so they grow with the screen like the buttons do.
    engine::CameraAnchor* upperLeft = CornerAnchor("UpperLeft", camera, engine::ViewAnchor::UpperLeft);
    engine::TappableItem* back =
        ToolkitButton("BackButton", upperLeft->gameObject(), "button-back", BackInset);
    engine::CameraAnchor* lowerLeft = CornerAnchor("LowerLeft", camera, engine::ViewAnchor::LowerLeft);
    engine::TappableItem* play =
        ToolkitButton("PlayButton", lowerLeft->gameObject(), "button-play", PlayInset);
    // Set only now because the anchor did not exist when the safe area was made. It gives the
    // canvas's left side the corner that the back button hangs from.
    safeArea->ParentAnchor = upperLeft;
    // The canvas cover does not stop the world-space buttons, so they need a cover with a collider
    // of their own. At z -5 it lies between the store camera at -10 and the figure at 0.
    GameObject* waitTK = eng.CreateObject("WaitOverlayTK");
    waitTK->transform()->SetLocalPosition({0.0f, 0.0f, -5.0f});
    waitTK->transform()->SetLocalScale({40.0f, 20.0f, 1.0f});
    waitTK->AddComponent<engine::ToolkitSprite>()->SetSprite(Parts::Collection(Art), "wait-cover");
    waitTK->AddComponent<engine::TapCollider>();
    waitTK->SetActive(false);

    // The manager exists before its fields are filled, so it must not rely on them while it is
    // being added.
    auto* screen = root->AddComponent<StoreCanvasManager>();
    screen->spawnContainer = columnRect;
    screen->scrollContainer = pagesRect;
    screen->pager.scrollPosTarget = targetRect;
    screen->itemTemplate = ItemTemplate;
    screen->hatGrid.hatItemTemplate = HatItemTemplate;
    screen->merchItemTemplate = ShirtTemplate;
    screen->scrollTemplate = PageTemplate;
    screen->hatGrid.scrollHatHolderTemplate = HatHolderTemplate;
    // The order matters, as borders are picked from a list: entry 0 is the border that a new item
    // tile already shows.
    for (const char* border : {"tile-border-1", "tile-border-2", "tile-border-3"}) {
        screen->itemBorders.push_back(Parts::Sprite(border));
    }
    screen->pager.headerText = headerText;
    screen->pager.headerDots = dotsRect;
    screen->pager.dotTemplate = dot;
    // The order is on first, then off, the same as for the tier sprites below.
    screen->pager.dotsOnOff = {Parts::Sprite("dot-on"), Parts::Sprite("dot-off")};
    screen->pager.headerLeft = left;
    screen->pager.headerRight = right;
    screen->wobzelDoll = doll;
    screen->wobzelDemoDoll = demo;
    // The shake control is reached through the demo's effect, so BuildStoreScene has to set both
    // before it calls this method.
    if (demo && demo->demoEffect.Get()) {
        screen->demoShakeControl = demo->demoEffect.Get()->shakeControl.Get();
    }
    screen->starCounter = counter;
    // Actions are attached by object name, so the toolkit buttons must have different names.
    // Reading the name from the object keeps the two in step when a button is renamed.
    screen->tkButtons = {back, play};
    // The fixed buttons leave the store behind the screen's fade: home to the title, or into a run.
    screen->SetButtonAction(back->gameObject()->name(), [](StoreCanvasCore& store) {
        // The destination is chosen first and the fade started after it; the play action below
        // keeps the same order.
        StoreFunctions::DoHomeButton();
        store.DoFadeOut();
    });
    screen->SetButtonAction(play->gameObject()->name(), [](StoreCanvasCore& store) {
        StoreFunctions::DoPlayButton();
        store.DoFadeOut();
    });
    screen->waitOverlayCanvas = wait;
    screen->waitOverlayTK = waitTK;
    screen->itemSpriteRef = sprites;
    // These two come from the figure's collection, not from the screen's own art, so the
    // collection has to be named.
    screen->tierOnOffSprites = {Parts::Sprite("Tier-On", "StoreFigure"),
                                Parts::Sprite("Tier-Off", "StoreFigure")};
    // Must be set before PlaceFeaturedPanel runs. Under this parent the panel moves inward
    // together with the star counter.
    screen->featured.sidePanelParent = safeLeftRect;
    PlaceFeaturedPanel(*screen);
    // The overlay is added under the root after the wait cover and would draw over it, which is
    // why the cover is moved to the end afterwards. Canvas parts added later than that move would
    // cover it again.
    BuildVideoOverlay(*root, *screen);
    BuildVideoBlocker(*screen);
    // The wait cover stays above everything, the video overlay included.
    wait->transform()->SetAsLastSibling();
    return screen;
}
