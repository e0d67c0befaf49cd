#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class OnScreenKeyboard;
class Text;

// A text entry on a canvas, edited on the input system's on-screen keyboard: a click (when interactable)
// opens the keyboard with the text, the placeholder's text and the character limit; each frame the typed
// text is taken over, and when the keyboard closes editing ends (cancelled puts the earlier text back).
// The text never exceeds the character limit (0 = none); the placeholder shows while the text is empty.
class InputField : public Cloneable<InputField>, public PointerClickHandler {
public:
    InputField() = default;
    // A copy starts without listeners and not editing.
    InputField(const InputField& other);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    const std::string& text() const { return content; }
    // Sets the text (cut to the character limit) and raises onValueChanged when it changed.
    void SetText(std::string value);
    // Characters allowed (code points); 0 = no limit. Cuts the current text.
    int characterLimit() const { return limit; }
    void SetCharacterLimit(int value);

    // The label that shows the text, and the graphic shown while it is empty.
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    // The placeholder's text when it is a Text, else "".
    std::string placeholderText() const;

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value) { isInteractable = value; }
    bool IsInteractable() const;
    // True while the keyboard edits this field.
    bool isFocused() const { return focused; }

    // Starts editing: remembers the text and opens the on-screen keyboard.
    void ActivateInputField();
    // The keyboard of the current edit, or nullptr.
    const std::shared_ptr<OnScreenKeyboard>& keyboard() const { return openKeyboard; }
    // Ends editing (closing the keyboard when still open): done keeps the typed text and raises
    // onEndEdit; cancelled puts the earlier text back.
    void FinishEditing(bool done);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& data) override;

private:
    void Show();

    std::shared_ptr<OnScreenKeyboard> openKeyboard;
    std::string content;
    std::string beforeEditing;
    int limit = 0;
    bool isInteractable = true;
    bool focused = false;
};

} // namespace engine
