/*
 * Builds the objects of the theatre scene and the templates its shelf is copied from. Register
 * only stores the builders; when the scene is loaded, Build makes the camera, then the screen
 * component, and then lets each stage create its objects and hand references to that component. A
 * shared Builder carries the camera and the manager between the stages, so both must be set before
 * a stage uses them. Buttons are tied to their actions by object name, and the manager subscribes
 * to those in its items list when it is enabled.
 */
#include "meta/theatre/TheatreScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/StringConst.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/toolkit/UICamera.h"
#include "meta/TitleArt.h"
#include "meta/theatre/TheatrePosterParts.h"
#include "meta/theatre/TheatreUIManager.h"
#include "platform/video/VideoView.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Depths, far to near (a lower z is drawn on top).
constexpr float BackdropZ = 500.0f;
constexpr float FrameZ = 60.0f;
// In front of the frame and behind the video, so the black sheet can hide the frame without hiding
// the picture.
constexpr float LetterboxZ = 55.0f;
constexpr float VideoZ = 50.0f;
// Nearer than the video, which it hides, but behind the preview, which must stay visible over the
// covered screen.
constexpr float CoverZ = 45.0f;
constexpr float PreviewZ = 40.0f;
constexpr float FigureZ = 20.0f;
constexpr float CurtainZ = 10.0f;
constexpr float PulloutZ = 0.0f;
constexpr float ButtonZ = -20.0f;
// Well in front of the nearest buttons at -20, so the whole stack of depths lies on one side of
// the camera.
constexpr float CameraZ = -1000.0f;

// Where the video view sits and how large it is at normal size.
constexpr float VideoY = 150.0f;
// 960 by 540 is exactly half the full-screen box on both sides, so enlarging keeps the 16:9 shape.
constexpr float VideoWidth = 960.0f;
constexpr float VideoHeight = 540.0f;
// The full-screen box.
constexpr float ScreenWidth = 1920.0f;
constexpr float ScreenHeight = 1080.0f;

const engine::Color Curtain{0.35f, 0.06f, 0.1f, 1.0f};
const engine::Color Gold{1.0f, 0.85f, 0.35f, 1.0f};

// Looks the collection up through the current engine on each call, so the engine must be running
// before a builder here is used.
std::shared_ptr<engine::SpriteCollection> TheatreArt()
{
    return engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(TheatreScene::Art);
}

engine::ToolkitSprite* Sprite(const std::string& name, GameObject* parent, const std::string& sprite,
                              Vec3 position)
{
    auto* renderer = TitleArt::Object(name, parent, position)->AddComponent<engine::ToolkitSprite>();
    renderer->SetSprite(TheatreArt(), sprite);
    return renderer;
}

// Makes a plain sheet from the "fade" sprite; the caller sets its colour and opacity afterwards.
engine::SlicedSprite* Sliced(const std::string& name, GameObject* parent, Vec3 position, engine::Vec2 size)
{
    auto* renderer = TitleArt::Object(name, parent, position)->AddComponent<engine::SlicedSprite>();
    renderer->SetSprite(TheatreArt(), "fade");
    renderer->SetDimensions(size);
    return renderer;
}

// The name matters beyond the scene tree: SetButtonAction is given the same string, and the
// manager looks up the press feedback by the object's name. A button renamed in one place only
// loses its action.
engine::TappableItem* Button(const std::string& name, GameObject* parent, const std::string& sprite,
                             Vec3 position)
{
    GameObject* object = Sprite(name, parent, sprite, position)->gameObject();
    object->AddComponent<engine::TapCollider>();
    return object->AddComponent<engine::TappableItem>();
}

engine::TextMesh* Label(const std::string& name, GameObject* parent, const std::string& text, Vec3 position,
                        float size, engine::Color color)
{
    engine::TextMesh* mesh = TitleArt::Text(name, parent, "", position, size, color);
    mesh->SetText(text);
    return mesh;
}

// State handed from stage to stage during one build. It owns nothing; both pointers belong to
// objects in the scene.
struct Builder {
    TheatreUIManager* manager = nullptr;
    engine::Camera* camera = nullptr;

    // Makes a holder that sticks to an edge of the view, so its children can be placed relative to
    // that edge on any screen width. The camera field must already be filled by BuildCamera.
    GameObject* Anchor(const std::string& name, engine::ViewAnchor where)
    {
        GameObject* object = TitleArt::Object(name, nullptr, {0.0f, 0.0f, 0.0f});
        auto* anchor = object->AddComponent<engine::CameraAnchor>();
        anchor->camera = camera;
        anchor->anchor = where;
        // Puts the holder at its edge now instead of leaving it at the origin until a later
        // update.
        anchor->UpdateNow();
        return object;
    }
};

// Has to run before the other stages, since the anchored holders take their place from this
// camera.
void BuildCamera(Builder& b)
{
    GameObject* object = TitleArt::Object("Theatre Camera", nullptr, {0.0f, 0.0f, CameraZ});
    b.camera = object->AddComponent<engine::Camera>();
    b.camera->SetOrthographicSize(TheatreScene::ViewHalfHeight);
    b.camera->SetBackgroundColor(Curtain);
    b.camera->SetMain(true);
    object->AddComponent<engine::UICamera>();
}

// Lays out the fixed scenery and the video view. The cover is 20 units wider and higher than the
// video, which leaves 10 units over on each side so that no strip of the picture shows at the
// edges.
void BuildStage(Builder& b)
{
    Sprite("Backdrop", nullptr, "backdrop", {0.0f, 0.0f, BackdropZ})
        ->transform()
        ->SetLocalScale({9.0f, 9.0f, 1.0f});
    Sprite("CurtainLeft", nullptr, "curtain", {-1020.0f, 40.0f, CurtainZ});
    Sprite("CurtainRight", nullptr, "curtain", {1020.0f, 40.0f, CurtainZ});
    Sprite("ScreenFrame", nullptr, "screen-frame", {0.0f, VideoY, FrameZ});

    GameObject* movie = TitleArt::Object("MoviePlayer", nullptr, {0.0f, VideoY, VideoZ});
    movie->AddComponent<engine::SpriteRenderer>();
    auto* view = movie->AddComponent<platform::VideoView>();
    // Two sizes for one view: the smaller fits the frame, the larger fills the full-screen box.
    view->normalSize = {VideoWidth, VideoHeight};
    view->enlargedSize = {ScreenWidth, ScreenHeight};
    b.manager->MoviePlayer = view;

    // The cover starts on: nothing plays yet.
    engine::SlicedSprite* cover =
        Sliced("Fade", nullptr, {0.0f, VideoY, CoverZ}, {VideoWidth + 20.0f, VideoHeight + 20.0f});
    cover->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    b.manager->Fade = cover;

    // At twice the screen box, 3840 by 2160, the sheet still reaches the sides of views much wider
    // than 16:9.
    engine::SlicedSprite* letterbox =
        Sliced("Letterbox", nullptr, {0.0f, 0.0f, LetterboxZ}, {ScreenWidth * 2.0f, ScreenHeight * 2.0f});
    // Fully transparent as well as inactive below, so switching the object on does not flash
    // black; it needs both activity and alpha to be seen.
    letterbox->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    letterbox->gameObject()->SetActive(false);
    b.manager->Letterbox = letterbox;
}

void BuildPreview(Builder& b)
{
    // The rewarded-video overlay over the covered screen; its colliders go on and off with it.
    GameObject* preview = Sprite("ADPreview", nullptr, "ad-preview", {0.0f, VideoY, PreviewZ})->gameObject();
    Label("Title", preview, "WATCH A VIDEO FOR BONUS STARS!", {0.0f, 60.0f, -1.0f}, 32.0f, TitleArt::Ink);
    engine::TappableItem* watch = Button("ScreenButton", preview, "button-watch", {0.0f, -50.0f, -1.0f});
    // Only buttons in this list are hooked up by OnEnable; one left out would be drawn but would
    // not react.
    b.manager->items.emplace_back(watch);
    b.manager->SetButtonAction("ScreenButton", {&TheatreUIManager::DisplayAd});
    // The root alone is listed, because the title and the button are its children.
    b.manager->ADPreviewobjects.emplace_back(preview);
}

// The popcorn hangs under the body and therefore moves with it. The manager plays the clips by the
// names "Idle" and "Popcorn" and compares the finished clip's name, so these strings must match
// the ones used there.
void BuildFigure(Builder& b)
{
    engine::ToolkitSprite* body = Sprite("Wobzel", nullptr, "wobzel-idle-1", {-720.0f, -120.0f, FigureZ});
    Sprite("Popcorn", body->gameObject(), "popcorn", {80.0f, -70.0f, -1.0f});
    auto* animator = body->gameObject()->AddComponent<engine::SpriteAnimator>();
    auto art = TheatreArt();
    // Turns frame names into sprite ids once, at build time. It holds the collection by reference,
    // so it must not outlive this function.
    auto clip = [&art](const char* name, float fps, engine::ClipWrap wrap,
                       std::initializer_list<const char*> frames) {
        engine::SpriteAnimationClip c;
        c.name = name;
        c.fps = fps;
        c.wrap = wrap;
        for (const char* frame : frames) {
            c.frames.push_back({art, art->GetSpriteIdByName(frame)});
        }
        return c;
    };
    // Two frames at 2 per second make a loop of one second.
    animator->clips.push_back(clip("Idle", 2.0f, engine::ClipWrap::Loop, {"wobzel-idle-1", "wobzel-idle-2"}));
    // Five frames at 6 per second last about 0.83 s. The clip runs once so that its completion can
    // start the idle clip again, and it ends on an idle frame so that the change does not jump.
    animator->clips.push_back(clip(
        "Popcorn", 6.0f, engine::ClipWrap::Once,
        {"wobzel-popcorn-1", "wobzel-popcorn-2", "wobzel-popcorn-1", "wobzel-popcorn-2", "wobzel-idle-1"}));
    b.manager->WobzelAnimation = animator;
}

void BuildPullout(Builder& b)
{
    // Serves as a measure of the right screen edge: the manager reads its x to place the shelf and
    // size the scroll area. The drawer itself does not hang on it.
    GameObject* anchor = b.Anchor("Anchor", engine::ViewAnchor::MiddleRight);
    b.manager->Anchor = anchor->transform();

    // The drawer waits closed: the start sequence opens it unless an episode plays at once.
    GameObject* pullout =
        TitleArt::Object("Pullout", nullptr, {0.0f, TheatreUIManager::PulloutClosedY, PulloutZ});
    b.manager->Pullout = pullout->transform();
    Sprite("Drawer", pullout, "drawer", {0.0f, -80.0f, 6.0f});

    GameObject* areaObject = TitleArt::Object("PosterScrollArea", pullout, {0.0f, -60.0f, 0.0f});
    GameObject* background = TitleArt::Object("ScrollBackground", areaObject, {0.0f, -40.0f, 4.0f});
    // Catches drags between and around the posters. At 700 units it is higher than a poster's 600,
    // and it lies behind the content, so posters are in front of it.
    background->AddComponent<engine::TapCollider>()->size = {ScreenWidth, 700.0f};
    // BuildShelf makes this item the parent of every poster that takes taps.
    auto* backgroundItem = background->AddComponent<engine::TappableItem>();
    GameObject* content = TitleArt::Object("Content", areaObject, {0.0f, 0.0f, 0.0f});
    auto* area = areaObject->AddComponent<engine::ScrollableArea>();
    area->scrollAxis = engine::ScrollAxis::Horizontal;
    // The container starts empty; the manager fills it with posters and planks when it starts.
    area->SetContentContainer(content);
    area->SetBackgroundItem(backgroundItem);
    b.manager->PosterScrollArea = area;

    engine::TappableItem* tab = Button("TabButton", pullout, "tab", {0.0f, 320.0f, -2.0f});
    b.manager->Arrow = Sprite("Arrow", tab->gameObject(), "arrow", {0.0f, 0.0f, -1.0f})->transform();
    b.manager->items.emplace_back(tab);
    TheatreUIManager::ButtonAction tabTap{&TheatreUIManager::ToggleDrawer};
    tabTap.tapSound = false;
    // This setting sends the button down the pressed and released branch of OnEnable instead of
    // the shared scale feedback.
    tabTap.pressFeedback = PressFeedback::ShrinkAndTint;
    b.manager->SetButtonAction("TabButton", std::move(tabTap));
}

// The back button, star panel and share buttons are placed from anchored holders and follow the
// screen edges, while the full-screen button has a fixed place beside the video, at x 570 and y
// -50.
void BuildButtons(Builder& b)
{
    GameObject* upperLeft = b.Anchor("UpperLeft", engine::ViewAnchor::UpperLeft);
    b.manager->items.emplace_back(Button("BackButton", upperLeft, "button-back", {150.0f, -80.0f, ButtonZ}));
    b.manager->SetButtonAction("BackButton", {&TheatreUIManager::GoBack});

    GameObject* upperRight = b.Anchor("UpperRight", engine::ViewAnchor::UpperRight);
    GameObject* panel =
        Sprite("StarPanel", upperRight, "star-panel", {-230.0f, -80.0f, ButtonZ})->gameObject();
    Sprite("Star", panel, "star-icon", {-130.0f, 0.0f, -1.0f});
    // The total rests at local y 80 of its holder, which puts it on the panel; the reward slides it.
    GameObject* holder = TitleArt::Object("StarTextHolder", panel, {30.0f, -80.0f, -1.0f});
    engine::TextMesh* stars = Label("TotalStarText", holder, "0", {0.0f, TheatreUIManager::StarTextUpY, 0.0f},
                                    56.0f, engine::Color::White());
    b.manager->TotalStarText = stars;

    GameObject* middleRight = b.Anchor("ShareColumn", engine::ViewAnchor::MiddleRight);
    b.manager->items.emplace_back(
        Button("FacebookButton", middleRight, "button-feed", {-110.0f, 260.0f, ButtonZ}));
    engine::TappableItem* photo =
        Button("InstagramButton", middleRight, "button-photo", {-110.0f, 100.0f, ButtonZ});
    b.manager->items.emplace_back(photo);
    // Button already added this sprite component through Sprite, so the lookup finds it.
    b.manager->InstagramButton = photo->gameObject()->GetComponent<engine::ToolkitSprite>();
    b.manager->SetButtonAction("FacebookButton", {&TheatreUIManager::FeedShare});
    b.manager->SetButtonAction("InstagramButton", {&TheatreUIManager::SharePhoto});

    engine::TappableItem* fullscreen = Button("FullscreenButton", nullptr, "button-fullscreen",
                                              {VideoWidth / 2.0f + 90.0f, VideoY - 200.0f, ButtonZ});
    engine::ToolkitSprite* icon =
        Sprite("Icon", fullscreen->gameObject(), "fullscreen-icon", {0.0f, 0.0f, -1.0f});
    // The manager switches this object off when it starts.
    b.manager->FullscreenButton = fullscreen->gameObject();
    // Both sprites are listed because the fade sets alpha sprite by sprite; an icon left out would
    // stay opaque over a vanished button.
    b.manager->FullscreenButtonFade = {fullscreen->gameObject()->GetComponent<engine::ToolkitSprite>(), icon};
    b.manager->items.emplace_back(fullscreen);
    TheatreUIManager::ButtonAction fullscreenTap{&TheatreUIManager::ToggleFullscreen};
    fullscreenTap.pressFeedback = PressFeedback::ShrinkAndTint;
    b.manager->SetButtonAction("FullscreenButton", std::move(fullscreenTap));
}

} // namespace

// Creates no objects yet. The template names registered here are the ones Build passes to the
// manager, which later makes its copies by name.
void TheatreScene::Register(engine::Engine& eng)
{
    eng.RegisterScene(StringConst::Scenes::Theater, [](engine::Scene&) { Build(); });
    eng.RegisterTemplate(PosterTemplate, [](GameObject& root) { BuildPoster(root); });
    eng.RegisterTemplate(PlankTemplate, [](GameObject& root) { BuildPlank(root); });
}

// Builds the pattern of one poster with everything a poster might need. BuildShelf then decides
// for each copy which picture, star box and lock text it shows.
void TheatreScene::BuildPoster(GameObject& root)
{
    auto* art = root.AddComponent<engine::ToolkitSprite>();
    art->SetSprite(TheatreArt(), "episode1");
    root.AddComponent<engine::TapCollider>()->size = {440.0f, 600.0f};
    // Present on locked posters too, but without a click handler there, so a tap on those starts
    // nothing.
    root.AddComponent<engine::TappableItem>();
    // Gives BuildShelf direct access to the parts, so it need not search for children by name.
    auto* parts = root.AddComponent<TheatrePosterParts>();
    GameObject* starbox = Sprite("Starbox", &root, "starbox", {0.0f, -220.0f, -1.0f})->gameObject();
    parts->starbox = starbox;
    parts->starboxText = Label("Text", starbox, "", {0.0f, 0.0f, -1.0f}, 48.0f, TitleArt::Ink);
    // Shares the star box's place. The two do not collide, because the box is shown only on the
    // preview poster and the lock text only on locked episodes.
    parts->lockText = Label("LockText", &root, "", {0.0f, -220.0f, -2.0f}, 34.0f, Gold);
}

// A plank has no collider and no tappable item, so it is scenery only.
void TheatreScene::BuildPlank(GameObject& root)
{
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(TheatreArt(), "wood");
}

// Each picture is 256 by 256 with four bytes per pixel, stored row by row from index 0.
std::vector<platform::Image> TheatreScene::SharePictures()
{
    // Three square pictures: a coloured field with a lighter band and a dark frame.
    constexpr int Side = 256;
    const std::uint8_t colours[3][3] = {{240, 180, 40}, {60, 150, 230}, {220, 70, 110}};
    std::vector<platform::Image> pictures;
    for (const auto& colour : colours) {
        platform::Image picture;
        picture.width = Side;
        picture.height = Side;
        // 262144 bytes; the cast makes the product a size_t before multiplying.
        picture.pixels.resize(static_cast<std::size_t>(Side) * Side * 4);
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                // A border 12 pixels wide: columns and rows 0 to 11 and 244 to 255.
                const bool frame = x < 12 || y < 12 || x >= Side - 12 || y >= Side - 12;
                // Both bounds are exclusive, so the band covers rows 105 to 151.
                const bool band = y > Side / 2 - 24 && y < Side / 2 + 24;
                // Pixel x 2, y 1 starts at byte (256 + 2) * 4 = 1032.
                std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * Side + x) * 4];
                for (int c = 0; c < 3; ++c) {
                    // The frame is tested first and so cuts off the ends of the band. The cap
                    // stops a bright channel from wrapping: 240 + 60 gives 255, while 180 + 60
                    // gives 240.
                    p[c] = frame  ? 30
                           : band ? static_cast<std::uint8_t>(std::min(255, colour[c] + 60))
                                  : colour[c];
                }
                p[3] = 255;
            }
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The camera comes first and the manager second, because the stages after them write into the
// manager and anchor to the camera. The stages then only add to it and return nothing.
TheatreUIManager* TheatreScene::Build()
{
    Builder b;
    BuildCamera(b);
    GameObject* ui = TitleArt::Object("TheatreUI", nullptr, {0.0f, 0.0f, 0.0f});
    // The screen wakes once the build is over, with every reference set.
    b.manager = ui->AddComponent<TheatreUIManager>();
    // The manager gets names, not objects, and asks the engine for a copy of the template for each
    // poster and plank.
    b.manager->PosterTemplate = PosterTemplate;
    b.manager->PlankTemplate = PlankTemplate;
    b.manager->PosterSprites = TheatreArt();
    b.manager->InstagramShareImage = SharePictures();
    BuildStage(b);
    BuildPreview(b);
    BuildFigure(b);
    BuildPullout(b);
    BuildButtons(b);
    return b.manager;
}
