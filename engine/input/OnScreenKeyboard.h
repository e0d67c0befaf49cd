#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where an on-screen keyboard stands.
enum class KeyboardStatus {
    Visible,   // open, being typed into
    Done,      // closed with the done key (Enter on the desktop)
    Cancelled, // closed with cancel (Escape on the desktop)
    LostFocus, // closed because another keyboard opened or the app lost focus
};

// How an on-screen keyboard is opened.
struct KeyboardOptions {
    // Text the keyboard opens with.
    std::string text;
    bool autocorrection = true;
    bool multiline = false;
    // Hides the typed characters on the overlay.
    bool secure = false;
    bool alert = false;
    // Grey hint shown while the text is empty.
    std::string placeholder;
    // Most characters (Unicode code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
};

// One opening of the system's on-screen keyboard: the text typed so far and the status. On the desktop
// SDL text input feeds it and the renderer draws an overlay from it; tests script text and status.
// Obtained from InputSystem::OpenKeyboard; stays readable after it closes.
class OnScreenKeyboard {
public:
    explicit OnScreenKeyboard(KeyboardOptions options);

    const std::string& text() const { return currentText; }
    KeyboardStatus status() const { return currentStatus; }
    bool IsVisible() const { return currentStatus == KeyboardStatus::Visible; }
    const KeyboardOptions& options() const { return openOptions; }
    const std::string& placeholder() const { return openOptions.placeholder; }
    int characterLimit() const { return openOptions.characterLimit; }

    // Replaces the text (single-line keyboards drop line breaks; the character limit cuts the rest).
    // Ignored once closed.
    void SetText(std::string_view value);
    // Types at the end, within the limit. Ignored once closed.
    void Type(std::string_view utf8);
    // Deletes the last character. Ignored once closed.
    void Backspace();
    // Closes with the given status (Visible is ignored); a closed keyboard stays closed.
    void Close(KeyboardStatus status);

private:
    std::string Limited(std::string_view value) const;

    KeyboardOptions openOptions;
    std::string currentText;
    KeyboardStatus currentStatus = KeyboardStatus::Visible;
};

} // namespace engine
