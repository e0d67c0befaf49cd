/*
 * Builds the templates for the three kinds of list row. Friend and fart rows start from one shared
 * frame and then add their own right-hand part and, last, the component that runs the row; log
 * rows are laid out separately and have no button. Child names matter, because labels are created
 * without text and no pointers to them are stored here.
 */
#include "meta/airstrike/AirstrikeScene.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/airstrike/AirstrikeFart.h"
#include "meta/airstrike/AirstrikeFriend.h"
#include "presentation/CanvasBuild.h"
#include "presentation/ScrollOffsetItem.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr auto Child = &CanvasBuild::Child;
constexpr auto Stretch = &CanvasBuild::Stretch;
constexpr auto Place = &CanvasBuild::Place;

constexpr engine::Color Ink = AirstrikeScene::Ink;
const engine::Color Forest = engine::Color::FromBytes(0x2f, 0x6b, 0x2f);
const engine::Color Mist = engine::Color::FromBytes(0xc8, 0xd2, 0xe6);

// Room for the bolt on the left and the row's button or price on the right.
constexpr float NameLeft = 95.0f;
// Together with NameLeft this leaves 560 - 95 - 150 = 315 units for the name.
constexpr float NameRight = 150.0f;
// The selection highlight shows this far around the row's plate.
constexpr float PlateInset = 4.0f;

constexpr auto Picture = &AirstrikeScene::Picture;

// A one-line name label between the row's ends; long names are cut at the label's edge.
engine::Text* NameLabel(GameObject* row, const char* name, engine::Color color)
{
    // Insets are measured from the stretched row: positive from the bottom-left, negative from the
    // top-right. The 8 units above and below leave 48 of the row's 64.
    GameObject* object = Child(name, row);
    engine::RectTransform* rect = Stretch(object);
    rect->SetOffsetMin({NameLeft, 8});
    rect->SetOffsetMax({-NameRight, -8});
    engine::Text* label = CanvasBuild::Label(object, 30, color);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
}

// The frame every list row shares: the highlight (the row's own image, see-through until selected), the
// plate that takes the taps for the row's button, the bolt that the list's bend moves, and both labels.
void BuildListRow(GameObject& root, const char* kind)
{
    const Vec2 size = AirstrikeScene::ListRowSize;
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    // On the root itself, so it is drawn behind all children, and only the rim around the plate
    // can be seen.
    Picture(&root, std::string(kind) + " Highlight", "rounded", size, "sun", "orange");
    root.AddComponent<engine::Button>();

    GameObject* plate = Child("Plate", &root);
    engine::RectTransform* plateRect = Stretch(plate);
    plateRect->SetOffsetMin({PlateInset, PlateInset});
    plateRect->SetOffsetMax({-PlateInset, -PlateInset});
    // Drawn at 552 by 56, the size the stretched plate has after losing 4 units on each side.
    Picture(plate, std::string(kind) + " Plate", "rounded",
            {size.x - 2 * PlateInset, size.y - 2 * PlateInset}, "snow", "cream");

    GameObject* bolt = Child("Bolt", &root);
    Place(bolt, {0, 0.5f}, {0.5f, 0.5f}, {22, 22}, {25, 0});
    // Gives up its raycastTarget so that a tap on the bolt still lands on the plate behind it.
    Picture(bolt, std::string(kind) + " Bolt", "circle", {22, 22}, "stone", "night")->raycastTarget = false;
    auto* bend = root.AddComponent<ScrollOffsetItem>();
    bend->LeftOffset = bolt->GetComponent<engine::RectTransform>();

    NameLabel(&root, "Text", Ink);
    // Occupies exactly the same rectangle as "Text", so only one of the two may be active at a
    // time. The row starts with the plain one.
    engine::Text* selected = NameLabel(&root, "TextB", Forest);
    selected->SetBold(true);
    selected->gameObject()->SetActive(false);
}

} // namespace

void AirstrikeScene::BuildFriendRow(GameObject& root)
{
    BuildListRow(root, "Friend");
    GameObject* remove = Child("RemoveBtn", &root);
    Place(remove, {1, 0.5f}, {0.5f, 0.5f}, {48, 48}, {-36, 0});
    // Keeps its raycastTarget and comes after the plate, so a tap on it goes to the remove button
    // and not to the row's own. It covers 12 to 60 units from the right edge.
    Picture(remove, "Friend Remove", "circle", {48, 48}, "berry", "cherry");
    remove->AddComponent<engine::Button>();
    GameObject* cross = Child("Label", remove);
    Stretch(cross);
    CanvasBuild::Label(cross, 32, Snow)->SetText("\u00d7");
    // Added last, when the frame and the remove button already exist beneath the root.
    root.AddComponent<AirstrikeFriend>();
}

void AirstrikeScene::BuildFartRow(GameObject& root)
{
    BuildListRow(root, "Fart");
    GameObject* price = Child("Group", &root);
    Place(price, {1, 0.5f}, {1, 0.5f}, {140, 48}, {-14, 0});
    GameObject* star = Child("Star", price);
    Place(star, {0, 0.5f}, {0.5f, 0.5f}, {36, 36}, {20, 0});
    Picture(star, "Fart Star", "star", {36, 36}, "sun", "orange")->raycastTarget = false;
    GameObject* cost = Child("Text", price);
    engine::RectTransform* costRect = Stretch(cost);
    // The star ends at 38 inside the group, so starting at 42 leaves a gap of 4 and 98 units for
    // the right-aligned price.
    costRect->SetOffsetMin({42, 0});
    CanvasBuild::Label(cost, 28, Ink)->SetAlignment(engine::TextAnchor::MiddleRight);
    root.AddComponent<AirstrikeFart>();
}

void AirstrikeScene::BuildNotificationRow(GameObject& root)
{
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(LogRowSize);
    GameObject* icon = Child("Image", &root);
    Place(icon, {0, 0.5f}, {0.5f, 0.5f}, {40, 40}, {26, 0});
    // Has no sprite yet; the row's icon must be set when it is filled.
    icon->AddComponent<engine::Image>()->raycastTarget = false;

    GameObject* name = Child("Text", &root);
    engine::RectTransform* nameRect = name->AddComponent<engine::RectTransform>();
    // Spans the upper half of the row: 300 - 54 - 4 = 242 wide and 32 - 2 = 30 high.
    nameRect->SetAnchors({0, 0.5f}, {1, 1});
    nameRect->SetOffsetMin({54, 0});
    nameRect->SetOffsetMax({-4, -2});
    CanvasBuild::Label(name, 24, Snow)->SetAlignment(engine::TextAnchor::MiddleLeft);

    // A child of the name label, so it takes over that label's left edge and width.
    GameObject* time = Child("Time", name);
    engine::RectTransform* timeRect = time->AddComponent<engine::RectTransform>();
    timeRect->SetAnchors({0, 0}, {1, 0});
    // The top edge is pinned to the name's bottom edge, so the time hangs below it, from 32 down
    // to 6 in the 64-unit row.
    timeRect->SetPivot({0.5f, 1});
    timeRect->SetSizeDelta({0, 26});
    timeRect->SetAnchoredPosition({0, 0});
    CanvasBuild::Label(time, 18, Mist)->SetAlignment(engine::TextAnchor::MiddleLeft);
}
