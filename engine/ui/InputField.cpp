/*
 * Keeps a text in step with an on-screen keyboard while the field is being edited.
 * ActivateInputField saves the current text and opens the keyboard, Update takes typed text over
 * through SetText, and FinishEditing either reports the result or restores the saved text. SetText
 * is where a new text is cut, shown and announced.
 */
#include "engine/ui/InputField.h"

#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenKeyboard.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The first `limit` code points of a UTF-8 string (the whole string when limit <= 0).
std::string CutToLimit(const std::string& value, int limit)
{
    if (limit <= 0) {
        return value;
    }
    int count = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        // Bytes of the form 10xxxxxx continue a character, so counting the others counts code
        // points and the cut does not split one.
        if ((byte & 0xC0) != 0x80) {
            if (count == limit) {
                return value.substr(0, i);
            }
            ++count;
        }
    }
    return value;
}

} // namespace

// Members missing from this list start at their defaults; a new setting must be added here or
// copies lose it.
InputField::InputField(const InputField& other)
    : Cloneable(other), PointerClickHandler(), textComponent(other.textComponent),
      placeholder(other.placeholder), content(other.content), limit(other.limit),
      isInteractable(other.isInteractable)
{}

void InputField::Start()
{
    Show();
}

void InputField::OnDisable()
{
    if (focused) {
        FinishEditing(false);
    }
}

void InputField::SetText(std::string value)
{
    // Cutting comes before comparing, so typing past the limit raises no event.
    value = CutToLimit(value, limit);
    if (value == content) {
        Show();
        return;
    }
    content = std::move(value);
    Show();
    onValueChanged.Raise(content);
}

void InputField::SetCharacterLimit(int value)
{
    limit = value > 0 ? value : 0;
    SetText(content);
}

std::string InputField::placeholderText() const
{
    const auto* label = dynamic_cast<const Text*>(placeholder.Get());
    return label ? label->text() : std::string();
}

bool InputField::IsInteractable() const
{
    return isInteractable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void InputField::ActivateInputField()
{
    if (!IsInteractable() || focused) {
        return;
    }
    focused = true;
    // The focused check above protects this copy: a second click during an edit must not overwrite
    // it.
    beforeEditing = content;
    KeyboardOptions options;
    options.text = content;
    options.placeholder = placeholderText();
    options.characterLimit = limit;
    options.multiline = false;
    openKeyboard = Engine::Current().Service<InputSystem>().OpenKeyboard(options);
}

void InputField::Update()
{
    if (!focused || !openKeyboard) {
        return;
    }
    // The text is taken before visibility is checked, so the last typed change is not lost when
    // the keyboard closes.
    if (openKeyboard->text() != content) {
        SetText(openKeyboard->text());
    }
    if (!openKeyboard->IsVisible()) {
        FinishEditing(openKeyboard->status() != KeyboardStatus::Cancelled);
    }
}

void InputField::FinishEditing(bool done)
{
    if (!focused) {
        return;
    }
    // Cleared before closing and raising events, so a nested call returns at once. The keyboard is
    // also released before onEndEdit, so a listener can start a new edit.
    focused = false;
    if (openKeyboard && openKeyboard->IsVisible()) {
        openKeyboard->Close(done ? KeyboardStatus::Done : KeyboardStatus::Cancelled);
    }
    openKeyboard.reset();
    if (done) {
        onEndEdit.Raise(content);
    } else {
        SetText(beforeEditing);
    }
}

void InputField::OnPointerClick(PointerEventData& /*data*/)
{
    ActivateInputField();
}

void InputField::Show()
{
    if (Text* label = textComponent.Get()) {
        // Typed text is shown as it stands, tags included.
        label->SetSupportRichText(false);
        label->SetText(content);
    }
    if (Graphic* shown = placeholder.Get()) {
        shown->gameObject()->SetActive(content.empty());
    }
}

} // namespace engine
