/*
 * Looks up a localized text on enable, applies the case flags and writes it to whichever of the
 * two text components the object has. ChangeCase works directly on the UTF-8 bytes and keeps the
 * text's byte length.
 */
#include "presentation/QuarvelLocalizationItem.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/ui/Text.h"
#include "presentation/QuarvelLocalization.h"

void QuarvelLocalizationItem::OnEnable()
{
    std::string text = QuarvelLocalization::GetLocalizedString(IDPath, Index);
    if (ForceLowercase) {
        text = ChangeCase(text, false);
    }
    // Runs after the lower-casing, so upper case wins when both flags are set.
    if (ForceUppercase) {
        text = ChangeCase(text, true);
    }
    if (auto* canvasText = GetComponent<engine::Text>()) {
        canvasText->SetText(text);
    }
    if (auto* label = GetComponent<engine::TextMesh>()) {
        label->SetText(text);
    }
}

std::string QuarvelLocalizationItem::ChangeCase(const std::string& text, bool upper)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') {
                c = static_cast<unsigned char>(c - 32);
            } else if (!upper && c >= 'A' && c <= 'Z') {
                c = static_cast<unsigned char>(c + 32);
            }
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Two-byte sequences of U+00C0..U+00FF: the Latin-1 letters.
        if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char next = static_cast<unsigned char>(text[i + 1]);
            // Rebuilds the code point from the second byte: "é" is C3 A9, which gives E9;
            // upper-casing subtracts 20 hex to give C9, written back as C3 89.
            unsigned int code = 0xC0u + (next & 0x3Fu);
            // F7 and D7 are the division and multiplication signs, not letters. DF and FF are left
            // out because their capitals lie outside this block.
            bool lowerLetter = code >= 0xE0 && code <= 0xFE && code != 0xF7;
            bool upperLetter = code >= 0xC0 && code <= 0xDE && code != 0xD7;
            if (upper && lowerLetter) {
                code -= 0x20;
            } else if (!upper && upperLetter) {
                code += 0x20;
            }
            out.push_back(static_cast<char>(0xC3));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            ++i;
            continue;
        }
        // Bytes of other multi-byte characters are copied one at a time, which leaves those
        // characters intact.
        out.push_back(static_cast<char>(c));
    }
    return out;
}
