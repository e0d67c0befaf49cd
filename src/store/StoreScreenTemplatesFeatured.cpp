#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/video/VideoView.h"
#include "presentation/CanvasBuild.h"
#include "store/PulseItem.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreCanvasSidePanel.h"
#include "store/StoreCanvasStarShine.h"
#include "store/StoreScreenParts.h"
#include "store/StoreScreenTemplates.h"

// The featured panel's template and the promotional video's overlay.

namespace {

using engine::GameObject;
using engine::Vec2;
using Parts = StoreScreenParts;

// The panel is drawn at this design size and shown at PanelScale.
constexpr Vec2 PanelSize{600.0f, 1000.0f};
constexpr float PanelScale = 0.45f;
// Where the icon sits: its anchor in the panel (the page look moves it from there).
constexpr Vec2 IconAnchor{0.5f, 0.572f};
// The sliding area: its bottom edge in the panel and its height.
constexpr float SlideBottom = 180.0f;
constexpr float SlideHeight = 720.0f;
// A slide's centre and its two sides, as local x in the sliding area.
constexpr float SlideSide = 620.0f;
// The panel's place on a wide screen, from the canvas's left edge, and the pages' place beside it.
constexpr Vec2 PanelOffset{30.0f, 0.0f};
constexpr Vec2 PagesWithPanel{-20.0f, 0.0f};

// The overlay's picture (16:9) and its controls.
constexpr Vec2 VideoSize{960.0f, 540.0f};

const engine::Color Ink{0.23f, 0.16f, 0.13f, 1.0f};
const engine::Color Snow{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color PanelColor{0.99f, 0.86f, 0.62f, 1.0f};
const engine::Color Backdrop{0.0f, 0.0f, 0.0f, 0.88f};

engine::Transform* Mark(const char* name, GameObject* parent, float x)
{
    GameObject* object = Parts::Child(name, parent);
    Parts::Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {x, 0.0f});
    return object->transform();
}

engine::Button* RoundButton(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position,
                            const char* sprite)
{
    GameObject* object = Parts::Child(name, parent);
    Parts::Place(object, anchor, {0.5f, 0.5f}, size, position);
    Parts::Picture(object, sprite, true);
    return object->AddComponent<engine::Button>();
}

} // namespace

void StoreScreenTemplates::BuildSidePanel(GameObject& root)
{
    static constexpr Vec2 Centre{0.5f, 0.5f};
    constexpr Vec2 Top{0.5f, 1.0f};
    static constexpr Vec2 Bottom{0.5f, 0.0f};
    Parts::Place(&root, {0.0f, 0.5f}, {0.0f, 0.5f}, PanelSize, PanelOffset);
    root.transform()->SetLocalScale({PanelScale, PanelScale, 1.0f});
    // The whole panel is its button: a plain box under the page.
    auto* box = root.AddComponent<engine::Image>();
    box->SetColor(PanelColor);
    box->raycastTarget = true;
    root.AddComponent<engine::Button>();
    auto* panel = root.AddComponent<StoreCanvasSidePanel>();

    GameObject* header = Parts::Child("Header", &root);
    Parts::Place(header, Top, Centre, {520.0f, 90.0f}, {0.0f, -60.0f});
    Parts::Picture(header, "featured-header");
    GameObject* headerLabel = Parts::Child("HeaderText", header);
    CanvasBuild::Stretch(headerLabel);
    panel->headerText = Parts::Words(headerLabel, 42, Snow, engine::TextAnchor::MiddleCenter);
    panel->headerText.Get()->SetBold(true);

    // The page: icon, title and text slide inside this area, clipped at its edges.
    GameObject* slide = Parts::Child("Slide", &root);
    Parts::Place(slide, Bottom, Bottom, {PanelSize.x - 20.0f, SlideHeight}, {0.0f, SlideBottom});
    slide->AddComponent<engine::RectMask2D>();
    auto slideImage = [slide](const char* name, Vec2 size, const char* sprite) {
        GameObject* object = Parts::Child(name, slide);
        Parts::Place(object, IconAnchor, {0.5f, 0.5f}, size, {5.0f, 40.0f});
        return Parts::Picture(object, sprite);
    };
    auto slideText = [slide](const char* name, float y, float height, int size, bool bold) {
        engine::Text* text =
            Parts::TextChild(name, slide, Bottom, Centre, {540.0f, height}, {0.0f, y}, size, Ink);
        text->SetBold(bold);
        return text;
    };
    panel->copyBG = slideImage("CopyIconBG", {520.0f, 520.0f}, "featured-icon-bg");
    panel->copyBG.Get()->transform()->SetLocalScale(
        {StoreCanvasSidePanel::scaleBGOld, StoreCanvasSidePanel::scaleBGOld, 1.0f});
    panel->copyIcon = slideImage("CopyIcon", {260.0f, 260.0f}, "featured-icon-bg");
    panel->copyTitle = slideText("CopyTitle", 140.0f, 60.0f, 40, true);
    panel->copyDesc = slideText("CopyDescription", 60.0f, 80.0f, 26, false);
    for (GameObject* copy : {panel->copyBG.Get()->gameObject(), panel->copyIcon.Get()->gameObject(),
                             panel->copyTitle.Get()->gameObject(), panel->copyDesc.Get()->gameObject()}) {
        copy->SetActive(false);
    }
    panel->iconBG = slideImage("IconBG", {520.0f, 520.0f}, "featured-icon-bg");
    panel->iconBG.Get()->transform()->SetLocalScale(
        {StoreCanvasSidePanel::scaleBGOld, StoreCanvasSidePanel::scaleBGOld, 1.0f});
    panel->icon = slideImage("Icon", {260.0f, 260.0f}, "featured-icon-bg");
    panel->titleText = slideText("Title", 140.0f, 60.0f, 40, true);
    panel->descText = slideText("Description", 60.0f, 80.0f, 26, false);
    panel->targetX = Mark("TargetX", slide, 0.0f);
    panel->destLX = Mark("DestLX", slide, -SlideSide);
    panel->destRX = Mark("DestRX", slide, SlideSide);

    // The price (star and number, or a price text) above the buy button; the three stars on go pages.
    GameObject* price = Parts::Child("Price", &root);
    Parts::Place(price, Bottom, Centre, {300.0f, 60.0f}, {0.0f, 160.0f});
    panel->starImg =
        Parts::ImageChild("Star", price, {0.0f, 0.5f}, {50.0f, 50.0f}, {70.0f, 0.0f}, "price-star");
    panel->priceText =
        Parts::TextChild("PriceText", price, Centre, Centre, {200.0f, 60.0f}, {30.0f, 0.0f}, 40, Ink);
    panel->starTripleImg =
        Parts::ImageChild("StarTriple", &root, Bottom, {180.0f, 60.0f}, {0.0f, 160.0f}, "star-triple");
    GameObject* buy = Parts::Child("BuyButton", &root);
    Parts::Place(buy, Bottom, Centre, {300.0f, 90.0f}, {0.0f, 70.0f});
    Parts::Picture(buy, "buy-affordable");
    GameObject* buyLabel = Parts::Child("BuyText", buy);
    CanvasBuild::Stretch(buyLabel);
    panel->buyText = Parts::Words(buyLabel, 40, Snow, engine::TextAnchor::MiddleCenter);
    panel->buyText.Get()->SetBold(true);
    // The offer's button breathes, and light sweeps over it with two sparkles at its corners.
    buy->AddComponent<PulseItem>();
    GameObject* shineArea = Parts::Child("Shine", buy);
    CanvasBuild::Stretch(shineArea);
    shineArea->AddComponent<engine::RectMask2D>();
    auto* shine = buy->AddComponent<StoreCanvasStarShine>();
    auto shinePart = [](const char* name, GameObject* parent, Vec2 size, Vec2 at, const char* sprite) {
        engine::Image* image = Parts::ImageChild(name, parent, Centre, size, at, sprite);
        image->raycastTarget = false;
        return image->transform();
    };
    shine->Shine1 = shinePart("Shine1", shineArea, {40.0f, 160.0f}, {350.0f, 0.0f}, "shine-stripe");
    shine->Shine2 = shinePart("Shine2", shineArea, {40.0f, 160.0f}, {350.0f, 0.0f}, "shine-stripe");
    // Under one canvas unit across: the shine grows them a hundred times.
    shine->Sparkle1 = shinePart("Sparkle1", buy, {0.6f, 0.6f}, {-135.0f, 30.0f}, "sparkle");
    shine->Sparkle2 = shinePart("Sparkle2", buy, {0.6f, 0.6f}, {135.0f, -30.0f}, "sparkle");
    for (engine::Transform* sparkle : {shine->Sparkle1.Get(), shine->Sparkle2.Get()}) {
        sparkle->SetLocalScale({0.0f, 0.0f, 1.0f});
    }

    // Dots under the header, arrows at the icon's height.
    GameObject* dotBG = Parts::Child("DotBG", &root);
    Parts::Place(dotBG, Top, Centre, {260.0f, 40.0f}, {0.0f, -130.0f});
    Parts::Picture(dotBG, "featured-dots");
    panel->dotBG = dotBG;
    GameObject* dots = Parts::Child("DotHolder", &root);
    Parts::Place(dots, Top, Centre, {240.0f, 30.0f}, {0.0f, -130.0f});
    auto* dotRow = dots->AddComponent<engine::GridLayoutGroup>();
    dotRow->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    dotRow->constraintCount = 1;
    dotRow->cellSize = {24.0f, 24.0f};
    dotRow->spacing = {12.0f, 0.0f};
    dotRow->childAlignment = engine::TextAnchor::MiddleCenter;
    panel->dotHolder = dots->transform();
    const float arrowY = SlideBottom + SlideHeight * IconAnchor.y + 40.0f - PanelSize.y / 2.0f;
    panel->leftButton =
        RoundButton("LeftArrow", &root, {0.0f, 0.5f}, {90.0f, 90.0f}, {55.0f, arrowY}, "arrow-left");
    panel->rightButton =
        RoundButton("RightArrow", &root, {1.0f, 0.5f}, {90.0f, 90.0f}, {-55.0f, arrowY}, "arrow-right");
}

void StoreScreenTemplates::PlaceFeaturedPanel(StoreCanvasManager& screen)
{
    screen.featured.sidePanelTemplate = SidePanelTemplate;
    screen.featured.singleSideContainerOffset = PanelOffset;
    screen.featured.mainContainerOffset = PagesWithPanel;
}

void StoreScreenTemplates::BuildVideoOverlay(GameObject& canvas, StoreCanvasManager& screen)
{
    constexpr Vec2 Centre{0.5f, 0.5f};
    GameObject* overlay = Parts::Child("VideoAd", &canvas);
    CanvasBuild::Stretch(overlay);
    screen.video.VideoAdGroup = overlay->AddComponent<engine::CanvasGroup>();
    // The dark backdrop takes every canvas touch meant for the screen behind.
    auto* backdrop = overlay->AddComponent<engine::Image>();
    backdrop->SetColor(Backdrop);
    backdrop->raycastTarget = true;

    GameObject* picture = Parts::Child("VideoScreen", overlay);
    Parts::Place(picture, Centre, Centre, VideoSize, {0.0f, 10.0f});
    picture->AddComponent<engine::Image>()->SetEnabled(false);
    screen.video.VideoPlayer = picture->AddComponent<platform::VideoView>();

    GameObject* loader = Parts::Child("VideoLoader", overlay);
    Parts::Place(loader, Centre, Centre, {420.0f, 200.0f}, {0.0f, 10.0f});
    screen.video.VideoLoaderGroup = loader->AddComponent<engine::CanvasGroup>();
    Parts::ImageChild("Spinner", loader, {0.5f, 1.0f}, {100.0f, 100.0f}, {0.0f, -50.0f}, "wait-spinner");
    screen.video.VideoLoaderText = Parts::TextChild("LoaderText", loader, {0.5f, 0.0f}, Centre,
                                                    {420.0f, 60.0f}, {0.0f, 40.0f}, 36, Snow);

    // The buy button, bottom right, usable once the clip plays.
    GameObject* controls = Parts::Child("VideoUI", overlay);
    CanvasBuild::Stretch(controls);
    screen.video.VideoUIGroup = controls->AddComponent<engine::CanvasGroup>();
    screen.video.VideoBuyBtn =
        RoundButton("VideoBuyButton", controls, {1.0f, 0.0f}, {300.0f, 90.0f}, {-190.0f, 70.0f}, "video-buy");
    GameObject* buyLabel = Parts::Child("BuyText", screen.video.VideoBuyBtn.Get()->gameObject());
    CanvasBuild::Stretch(buyLabel);
    engine::Text* buyText = Parts::Words(buyLabel, 36, Snow, engine::TextAnchor::MiddleCenter);
    buyText->SetBold(true);
    buyText->SetText("BUY PLUSH");

    // The close button, top right, with the ring that fills while it waits.
    GameObject* close = Parts::Child("VideoClose", overlay);
    Parts::Place(close, {1.0f, 1.0f}, Centre, {110.0f, 110.0f}, {-80.0f, -80.0f});
    screen.video.VideoCloseGroup = close->AddComponent<engine::CanvasGroup>();
    engine::Image* fill = Parts::Picture(close, "video-fill");
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    screen.video.VideoFill = fill;
    screen.video.VideoCloseBtn =
        RoundButton("VideoCloseButton", close, Centre, {80.0f, 80.0f}, {0.0f, 0.0f}, "video-close");
}

void StoreScreenTemplates::BuildVideoBlocker(StoreCanvasManager& screen)
{
    // The toolkit buttons (back, play) live outside the canvas: a cover of their own keeps their taps off.
    GameObject* blocker = engine::Engine::Current().CreateObject("VideoBlocker");
    blocker->transform()->SetLocalPosition({0.0f, 0.0f, -6.0f});
    blocker->transform()->SetLocalScale({40.0f, 20.0f, 1.0f});
    blocker->AddComponent<engine::ToolkitSprite>()->SetSprite(Parts::Collection(Art), "wait-cover");
    blocker->AddComponent<engine::TapCollider>();
    blocker->SetActive(false);
    screen.video.VideoBlocker = blocker;
}
