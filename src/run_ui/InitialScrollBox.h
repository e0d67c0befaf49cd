#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class ScrollableArea;
class TappableItem;
class TextMesh;
class Transform;
} // namespace engine

// One initials wheel of the best-score panel: the letters A to Z down a scrollable area, with three
// wrap copies at each end so a drag past "Z" comes round to "A", and up and down step buttons. It
// snaps to the nearest letter once the finger is up and starts at the letter saved for its place
// ("Scroll1" to "Scroll3" by its object name). Part of the panel template.
class InitialScrollBox : public engine::Cloneable<InitialScrollBox> {
public:
    // Lays out the letters and the wrap copies, starts at the saved letter and wires its buttons.
    void Start() override;
    // Snaps after a drag and eases toward the chosen letter.
    void Update() override;
    // Unwires its buttons and their colour feedback.
    void OnDestroy() override;

    // Saves the chosen letter under this wheel's place; a wheel of another name saves nothing.
    void Submit();
    // The index of a letter, 0 when it is none of "A" to "Z".
    int FindLetter(const std::string& letter) const;
    // One letter back ("A" wraps to "Z") or on ("Z" wraps to "A").
    void GoUp();
    void GoDown();

    // The area's value after a drag that ended at `p` letters (0 at "A", 25 at "Z"): a drag into the
    // wrap copies comes round to the far end; any other drag keeps `value`.
    static float SnapValue(float p, float value, int maxScroll);
    // The letter index whose place (index / maxScroll) lies nearest the value; the lower on a tie.
    static int NearestIndex(float value, int maxScroll);

    engine::Handle<engine::TappableItem> UpButton;
    engine::Handle<engine::TappableItem> DownButton;
    engine::Handle<engine::ScrollableArea> ScrollArea;
    // The text every letter copies (inactive in the template).
    engine::Handle<engine::TextMesh> LetterTemplate;
    // A finger is on the area; a drag happened since the last snap.
    bool isScrolling = false;
    bool wasScrolling = false;
    // Index of the chosen letter.
    int currentScroll = 0;
    // The last letter index.
    int maxScroll = 25;
    // Vertical step between letters (letters run downward).
    float yOffset = -350.0f;
    // How far past an end, in letters, a drag may go before it counts as a wrap.
    float scrollPast = 0.6f;
    // Wrap copies at each end.
    int overflowNum = 3;
    std::string SelectedLetter = "A";
    static constexpr std::array<const char*, 26> letters{"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};

private:
    void AddLetter(const std::string& name, const std::string& letter, float y);
    void Step(engine::TappableItem& item);

    // Shows only the letters near the view (the rest would spill over the panel).
    void ShowNearLetters();

    std::vector<engine::Handle<engine::Transform>> letterNodes;
    engine::EventToken upClick = 0;
    engine::EventToken downClick = 0;
    engine::EventToken areaPress = 0;
    engine::EventToken areaRelease = 0;
    bool wired = false;
};
