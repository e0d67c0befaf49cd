#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "meta/TitlePopup.h"

namespace engine {
class TextMesh;
}

// The push-message gift "NotificationPopup" of the title's start-up chain: while push messages have left
// stars or a hat waiting in the backend bridge, the title opens it, and it shows one kind per showing,
// stars before a hat. "CollectButton" closes it with the slow hide; as it closes it hands out what waits
// of its kind then (stars that arrived meanwhile included), and the chain asks again. A hat counts only
// when it, or its lower-case form, is a hat of the manifest; any other is dropped with a warning.
class NotificationGiftPopupManager : public TitlePopup {
public:
    NotificationGiftPopupManager();

    // The opening: the texts of the waiting gift, the show and the gift display.
    void Start() override;

    // The manifest hat a delivered id names: the id itself, else its lower-case form; "" for neither.
    static std::string ManifestHat(const std::string& id, const std::vector<std::string>& hats);

    // This showing hands out stars.
    bool starsMode = false;
    // The hat shown while not in stars mode.
    std::string awardHat;

    // The collect button, handed over by the popup's builder: a tap on it closes the popup.
    engine::Handle<engine::TappableItem> collectButton;
    // The gift display "CollectBox", handed over by the popup's builder.
    engine::Handle<engine::Transform> collectBox;
    // The popup's heading and the line under it naming the gift, handed over by the popup's builder.
    engine::Handle<engine::TextMesh> titleText;
    engine::Handle<engine::TextMesh> subText;

protected:
    void OnItemClicked(engine::TappableItem& clickedItem) override;
    // Hands out the gift (the chain is told afterwards by the frame).
    void OnKill() override;

private:
    // Writes the text into a handed part; nothing when the part is none.
    static void SetText(const engine::Handle<engine::TextMesh>& part, const std::string& text);
    // Drops a waiting hat that names no manifest hat, with a warning; true when one was dropped.
    static bool DropUnknownHat(const std::vector<std::string>& hats);
};
