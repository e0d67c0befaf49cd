/*
 * Builds a row of buttons from a list of names by copying one template per name.
 * MakeButtonArrangement adjusts the list and the width, asks RowPositions for the x values, then
 * passes each name to MakeButton, which resolves it through KindOf and the shared alias table. The
 * template must be set first, since both the copies and the spacing come from it. The object names
 * given here are the ones the end screen later searches for.
 */
#include "run_ui/EndButtonMaker.h"

#include <algorithm>

#include "core/ReplayManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"

namespace {

struct NamedKind {
    std::vector<const char*> names;
    EndButtonMaker::ButtonKind kind;
};

// Built on the first call and shared after that. The second group of each entry follows
// ButtonKind's order: object name, big sprite, normal sprite. An "AdFilm" button is also named
// "AdButton", so a search for that object name finds either kind.
const std::vector<NamedKind>& Kinds()
{
    static const std::vector<NamedKind> table{
        {{"HomeButton", "Home"}, {"HomeButton", "HomeButtonBig", "HomeButton"}},
        {{"RestartButton", "Restart"}, {"RestartButton", "ReplayButtonBig", "ResetButton"}},
        {{"StoreButton", "Store"}, {"StoreButton", "StoreButton", "StoreButton"}},
        {{"TheatreButton", "Theatre", "TheaterButton", "Theater"},
         {"TheatreButton", "TheatreBtn", "TheatreBtn"}},
        {{"AdButton", "Ad"}, {"AdButton", "AdButton", "AdButton"}},
        {{"AdFilmButton", "AdFilm"}, {"AdButton", "adbutton-new-gold", "adbutton-new-gold"}},
        {{"ContinueButton", "Continue"}, {"ContinueButton", "NextButtonBig", "NextButtonBig"}},
        {{"ShareButton", "Share"}, {"ShareButton", "ShareVideoButton", "ShareVideoButton"}},
    };
    return table;
}

} // namespace

void EndButtonMaker::Start()
{
    if (!buttonParent) {
        buttonParent = transform();
    }
}

// Matches the whole name, case included: "Home" is found, "home" gives none.
std::optional<EndButtonMaker::ButtonKind> EndButtonMaker::KindOf(const std::string& buttonName)
{
    for (const NamedKind& entry : Kinds()) {
        if (std::find(entry.names.begin(), entry.names.end(), buttonName) != entry.names.end()) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

std::vector<float> EndButtonMaker::RowPositions(int count, float rowWidth, float originX, float halfWidth)
{
    std::vector<float> xs;
    // With one button the spacing below would divide by zero, so the caller places a single button
    // itself.
    if (count < 2) {
        return xs;
    }
    // Negative while the row is wider than one button, which puts the first button on the left: a
    // width of 1000 and a half-width of 100 give -400, so the ends sit at originX - 400 and
    // originX + 400.
    const float a = halfWidth - rowWidth / 2.0f;
    xs.push_back(originX + a);
    // The middle buttons spread a little wider than the ends, origin included.
    for (int k = 1; k <= count - 2; ++k) {
        // With those numbers, four buttons and originX 0, k = 1 gives 1.25 * (-300 + 200) = -125
        // and k = 2 gives 125.
        xs.push_back(1.25f *
                     (originX + (halfWidth + a) -
                      2.0f * static_cast<float>(k) * (halfWidth + a) / static_cast<float>(count - 1)));
    }
    xs.push_back(originX - a);
    return xs;
}

bool EndButtonMaker::MakeButtonArrangement(std::vector<std::string> buttonOrder, float rowWidth,
                                           float originX, float originY)
{
    if (!buttonTemplate) {
        engine::Log::Warning("The template for end buttons is not set");
        return false;
    }
    if (buttonOrder.empty()) {
        engine::Log::Warning("blank or null array passed for button order");
        return false;
    }
    if (!ReplayManager::ReplayAvailable()) {
        auto share = std::find_if(buttonOrder.begin(), buttonOrder.end(), [](const std::string& name) {
            return name.find("Share") != std::string::npos;
        });
        if (share != buttonOrder.end()) {
            buttonOrder.erase(share);
            // An order of nothing but a share button leaves no row to lay out.
            if (buttonOrder.empty()) {
                engine::Log::Warning("blank or null array passed for button order");
                return false;
            }
            // The size is already the reduced one: a width of 1200 with four names left shrinks by
            // 1200 / 8 to 1050.
            rowWidth -= rowWidth / (2.0f * static_cast<float>(buttonOrder.size()));
        }
    }
    if (buttonOrder.size() == 1) {
        return MakeButton(buttonOrder.front(), originX, originY, true) != nullptr;
    }
    const float halfWidth = buttonTemplate->GetBounds().size().x / 2.0f;
    const std::vector<float> xs =
        RowPositions(static_cast<int>(buttonOrder.size()), rowWidth, originX, halfWidth);
    for (std::size_t i = 0; i < buttonOrder.size(); ++i) {
        // An unknown name makes no button but keeps its slot, so the others do not close the gap.
        MakeButton(buttonOrder[i], xs[i], originY, true);
    }
    return true;
}

engine::ToolkitSprite* EndButtonMaker::MakeButton(const std::string& buttonName, float rowPos,
                                                  float heightPos, bool useBigIfPossible)
{
    const std::optional<ButtonKind> kind = KindOf(buttonName);
    if (!kind) {
        engine::Log::Warning("button type of " + buttonName + " not found");
        return nullptr;
    }
    engine::ToolkitSprite* original = buttonTemplate.Get();
    if (original == nullptr) {
        return nullptr;
    }
    engine::Transform* parent = buttonParent ? buttonParent.Get() : transform();
    engine::GameObject* button = engine::Engine::Current().Instantiate(
        *original->gameObject(), parent ? parent->gameObject() : nullptr);
    button->SetName(kind->objectName);
    button->SetActive(true);
    auto* sprite = button->GetComponent<engine::ToolkitSprite>();
    if (sprite != nullptr) {
        sprite->SetSprite(sprite->collection(), useBigIfPossible ? kind->bigSprite : kind->normalSprite);
    }
    button->transform()->SetLocalPosition({parentOffset.x + rowPos, parentOffset.y + heightPos, 0.0f});
    return sprite;
}
