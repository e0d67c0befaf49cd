/*
 * Runs one wheel of letters that the player turns by dragging or with the up and down buttons, and
 * stores the chosen letter. Start lays out the letters with extra copies past both ends, restores
 * the saved letter and connects the controls. The buttons change currentScroll at once, whereas a
 * drag changes it on release; Update then eases the scroll area towards that index. The area's
 * value runs from 0 to 1, so index i sits at i / maxScroll. Submit writes the selected letter to
 * the save slot picked by the wheel's object name.
 */
#include "run_ui/InitialScrollBox.h"

#include <algorithm>
#include <cmath>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"

namespace {

// How fast the wheel eases to its letter: the share of the gap closed per second.
constexpr float EaseRate = 5.0f;
// Gaps closer than this count as equal.
constexpr float TieMargin = 1e-5f;

// A wheel with another name has no slot: it starts on the first letter and its Submit saves
// nothing.
platform::CloudText* SavedLetter(const std::string& wheelName)
{
    if (wheelName == "Scroll1") {
        return &SaveManager::letter1;
    }
    if (wheelName == "Scroll2") {
        return &SaveManager::letter2;
    }
    if (wheelName == "Scroll3") {
        return &SaveManager::letter3;
    }
    return nullptr;
}

} // namespace

void InitialScrollBox::AddLetter(const std::string& name, const std::string& letter, float y)
{
    engine::ScrollableArea* area = ScrollArea.Get();
    engine::TextMesh* original = LetterTemplate.Get();
    if (area == nullptr || original == nullptr || area->contentContainer() == nullptr) {
        return;
    }
    engine::GameObject* copy =
        engine::Engine::Current().Instantiate(*original->gameObject(), area->contentContainer());
    copy->SetName(name);
    copy->SetActive(true);
    copy->transform()->SetLocalPosition({0.0f, y, 0.0f});
    // Wrap copies are listed here too, so ShowNearLetters switches them on and off like the
    // others.
    letterNodes.emplace_back(copy->transform());
    if (auto* text = copy->GetComponent<engine::TextMesh>()) {
        text->SetText(letter);
    }
}

void InitialScrollBox::Start()
{
    engine::ScrollableArea* area = ScrollArea.Get();
    if (area == nullptr || area->contentContainer() == nullptr || !LetterTemplate) {
        engine::Log::Warning("Initials wheel " + gameObject()->name() + " has no area or letter template");
        return;
    }
    const int count = static_cast<int>(letters.size());
    for (int i = 0; i < count; ++i) {
        AddLetter(letters[i], letters[i], yOffset * static_cast<float>(i));
    }
    // The value runs from "A" in view (0) to "Z" in view (1): one letter step per 1/maxScroll.
    area->MeasureContentLength();
    // Adding exactly maxScroll letter steps to the visible length makes the scroll range end on
    // the last letter. With maxScroll 25, index 5 then lies at value 0.2.
    area->SetContentLength(area->VisibleAreaLength() + std::fabs(yOffset) * static_cast<float>(maxScroll));
    // Copies continue the alphabet past both ends, so a drag beyond Z or A still shows letters.
    // For 26 letters, k = 0 puts an A at step 26 and a Z at step -1; k = 1 puts a B at 27 and a Y
    // at -2.
    for (int k = 0; k < overflowNum && k < count; ++k) {
        AddLetter(std::string("wrap-") + letters[k], letters[k], yOffset * static_cast<float>(count + k));
        AddLetter(std::string("wrap-") + letters[count - 1 - k], letters[count - 1 - k],
                  -yOffset * static_cast<float>(k + 1));
    }
    platform::CloudText* saved = SavedLetter(gameObject()->name());
    currentScroll = saved != nullptr ? FindLetter(saved->Value()) : 0;
    SelectedLetter = letters[currentScroll];
    area->SetValue(static_cast<float>(currentScroll) / static_cast<float>(maxScroll));

    engine::Handle<InitialScrollBox> self(this);
    auto step = [self](engine::TappableItem& item) {
        if (InitialScrollBox* wheel = self.Get()) {
            wheel->Step(item);
        }
    };
    if (engine::TappableItem* up = UpButton.Get()) {
        upClick = up->clicked.Add(step);
        ButtonPressFeedback::HandleButtonColorAssign(up);
    }
    if (engine::TappableItem* down = DownButton.Get()) {
        downClick = down->clicked.Add(step);
        ButtonPressFeedback::HandleButtonColorAssign(down);
    }
    // Release clears isScrolling but leaves wasScrolling set, which tells Update to settle the
    // wheel once.
    areaPress = area->pressed.Add([self](engine::ScrollableArea&) {
        if (InitialScrollBox* wheel = self.Get()) {
            wheel->isScrolling = true;
            wheel->wasScrolling = true;
        }
    });
    areaRelease = area->released.Add([self](engine::ScrollableArea&) {
        if (InitialScrollBox* wheel = self.Get()) {
            wheel->isScrolling = false;
        }
    });
    // Set last, so that OnDestroy skips a wheel whose Start gave up before connecting anything.
    wired = true;
}

void InitialScrollBox::OnDestroy()
{
    if (!wired) {
        return;
    }
    wired = false;
    if (engine::TappableItem* up = UpButton.Get()) {
        up->clicked.Remove(upClick);
        ButtonPressFeedback::HandleButtonColorRemove(up);
    }
    if (engine::TappableItem* down = DownButton.Get()) {
        down->clicked.Remove(downClick);
        ButtonPressFeedback::HandleButtonColorRemove(down);
    }
    if (engine::ScrollableArea* area = ScrollArea.Get()) {
        area->pressed.Remove(areaPress);
        area->released.Remove(areaRelease);
    }
}

void InitialScrollBox::Step(engine::TappableItem& item)
{
    SoundManager::PlaySound("ui_scroll-2");
    if (&item == UpButton.Get()) {
        GoUp();
    } else if (&item == DownButton.Get()) {
        GoDown();
    }
}

// Moving up from index 0 wraps to maxScroll and jumps the area straight to value 1; otherwise
// Update would ease back through the whole alphabet. GoDown mirrors this at the other end.
void InitialScrollBox::GoUp()
{
    --currentScroll;
    if (currentScroll < 0) {
        currentScroll = maxScroll;
        if (engine::ScrollableArea* area = ScrollArea.Get()) {
            area->SetValueWithoutEvent(1.0f);
        }
    }
    SelectedLetter = letters[currentScroll];
}

void InitialScrollBox::GoDown()
{
    ++currentScroll;
    if (currentScroll > maxScroll) {
        currentScroll = 0;
        if (engine::ScrollableArea* area = ScrollArea.Get()) {
            area->SetValueWithoutEvent(0.0f);
        }
    }
    SelectedLetter = letters[currentScroll];
}

// Turns a drag that ended on a wrap copy into the value of the real letter. Here p is the position
// in letter steps. With maxScroll 25 a step is 0.04: p = -1 gives 1 (Z), -2 gives 0.96 (Y) and -3
// gives 0.92 (X), while 26 gives 0 (A) and 27 gives 0.04 (B). From -0.6 to 25.6 the value is
// returned unchanged.
float InitialScrollBox::SnapValue(float p, float value, int maxScroll)
{
    const float step = 1.0f / static_cast<float>(maxScroll);
    if (p < -0.6f) {
        if (p >= -1.6f) {
            return 1.0f;
        }
        return p < -2.6f ? 1.0f - 2.0f * step : 1.0f - step;
    }
    const float last = static_cast<float>(maxScroll);
    if (p > last + 0.6f) {
        if (p <= last + 1.6f) {
            return 0.0f;
        }
        return p > last + 2.6f ? 2.0f * step : step;
    }
    return value;
}

// With maxScroll 25, value 0.5 lies midway between 12 (0.48) and 13 (0.52) and gives 12.
int InitialScrollBox::NearestIndex(float value, int maxScroll)
{
    int best = 0;
    float bestGap = std::fabs(value);
    for (int i = 1; i <= maxScroll; ++i) {
        const float gap = std::fabs(static_cast<float>(i) / static_cast<float>(maxScroll) - value);
        // A tie (within rounding) keeps the lower letter.
        if (gap < bestGap - TieMargin) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

void InitialScrollBox::Update()
{
    engine::ScrollableArea* area = ScrollArea.Get();
    if (area == nullptr) {
        return;
    }
    if (!isScrolling) {
        if (wasScrolling) {
            wasScrolling = false;
            engine::GameObject* content = area->contentContainer();
            const float y = content != nullptr ? content->transform()->localPosition().y : 0.0f;
            // Letter i lies at yOffset * i and is in view when the content has moved by the
            // opposite amount, so this division gives i. With yOffset -100 and y 300, p is 3. It
            // needs a yOffset other than zero.
            const float p = -y / yOffset;
            const float snapped = SnapValue(p, area->Value(), maxScroll);
            if (snapped != area->Value()) {
                area->SetValue(snapped);
            }
            currentScroll = NearestIndex(area->Value(), maxScroll);
        }
        const float target = static_cast<float>(currentScroll) / static_cast<float>(maxScroll);
        const float value = area->Value();
        // At 60 frames a second each frame closes 5 / 60, about 8 percent, of the gap. A frame
        // longer than 0.2 s would overshoot the target, and the clamp keeps the value within the
        // scroll range.
        const float eased =
            std::clamp(value + (target - value) * engine::Time::deltaTime() * EaseRate, 0.0f, 1.0f);
        area->SetValue(eased);
    }
    SelectedLetter = letters[std::clamp(currentScroll, 0, maxScroll)];
    ShowNearLetters();
}

void InitialScrollBox::ShowNearLetters()
{
    engine::ScrollableArea* area = ScrollArea.Get();
    engine::GameObject* content = area != nullptr ? area->contentContainer() : nullptr;
    if (content == nullptr) {
        return;
    }
    const float offset = content->transform()->localPosition().y;
    // Three quarters of a step shows one letter at rest, where the neighbours are a full step
    // away, and two when the wheel is halfway between them.
    const float reach = std::fabs(yOffset) * 0.75f;
    for (const auto& handle : letterNodes) {
        if (engine::Transform* node = handle.Get()) {
            const bool near = std::fabs(node->localPosition().y + offset) < reach;
            if (node->gameObject()->activeSelf() != near) {
                node->gameObject()->SetActive(near);
            }
        }
    }
}

void InitialScrollBox::Submit()
{
    if (platform::CloudText* saved = SavedLetter(gameObject()->name())) {
        saved->SetValue(SelectedLetter);
    }
}

// An empty or unknown saved letter falls back to index 0, which keeps the lookup in Start within
// range.
int InitialScrollBox::FindLetter(const std::string& letter) const
{
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        if (letter == letters[i]) {
            return i;
        }
    }
    return 0;
}
