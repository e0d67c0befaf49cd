/*
 * Keeps the text and status of one keyboard opening. The constructor, SetText and Type rebuild the
 * whole text through Limited, while Backspace cuts one code point off its end. Close moves the
 * status away from Visible once, and from then on the editing methods leave the text alone.
 */
#include "engine/input/OnScreenKeyboard.h"

#include <utility>

namespace engine {

namespace {

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(KeyboardOptions options) : openOptions(std::move(options))
{
    currentText = Limited(openOptions.text);
}

std::string OnScreenKeyboard::Limited(std::string_view value) const
{
    std::string out;
    out.reserve(value.size());
    int characters = 0;
    int limit = openOptions.characterLimit;
    for (size_t i = 0; i < value.size();) {
        unsigned char lead = static_cast<unsigned char>(value[i]);
        // One code point: the lead byte and its continuation bytes.
        size_t end = i + 1;
        while (end < value.size() && IsContinuationByte(static_cast<unsigned char>(value[end]))) {
            ++end;
        }
        bool lineBreak = lead == '\n' || lead == '\r';
        // A dropped line break does not use up the limit: on one line with a limit of 2, "a\nbc"
        // becomes "ab".
        if (!(lineBreak && !openOptions.multiline)) {
            if (limit > 0 && characters >= limit) {
                break;
            }
            out.append(value.substr(i, end - i));
            ++characters;
        }
        i = end;
    }
    return out;
}

void OnScreenKeyboard::SetText(std::string_view value)
{
    if (IsVisible()) {
        currentText = Limited(value);
    }
}

void OnScreenKeyboard::Type(std::string_view utf8)
{
    if (IsVisible()) {
        // The joined text is limited again, so characters already there count too.
        currentText = Limited(currentText + std::string(utf8));
    }
}

void OnScreenKeyboard::Backspace()
{
    if (!IsVisible() || currentText.empty()) {
        return;
    }
    size_t end = currentText.size() - 1;
    // Steps back to the lead byte, so the two bytes of "é" go together.
    while (end > 0 && IsContinuationByte(static_cast<unsigned char>(currentText[end]))) {
        --end;
    }
    currentText.erase(end);
}

void OnScreenKeyboard::Close(KeyboardStatus status)
{
    if (IsVisible() && status != KeyboardStatus::Visible) {
        currentStatus = status;
    }
}

} // namespace engine
