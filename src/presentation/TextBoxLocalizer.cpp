/*
 * Adapts a toolkit text to the current language: the font in Awake, then text, spacing and
 * wrapping in Start, and a scale that squeezes texts over the character limit. Awake stores the
 * mesh's original scale and compression is computed from that, so repeated runs do not shrink the
 * text further. LateUpdate compares the character count and the limit with the last ones seen and
 * compresses again when either differs.
 */
#include "presentation/TextBoxLocalizer.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"
#include "presentation/LocalizedFontReference.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"

namespace {

// Number of characters (code points) of a UTF-8 text.
int CharacterCount(const std::string& text)
{
    int count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // counts once.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

void TextBoxLocalizer::Awake()
{
    textMesh = GetComponent<engine::TextMesh>();
    if (textMesh != nullptr) {
        textBoxXScaleOriginal = textMesh->scale().x;
        textBoxYScaleOriginal = textMesh->scale().y;
    }
    if (automaticallySetFont) {
        UpdateTextBoxFont();
    }
}

void TextBoxLocalizer::UpdateTextBoxFont()
{
    if (textMesh == nullptr) {
        return;
    }
    if (LocalizedFontReference* reference = LocalizedFontReference::instance()) {
        textMesh->SetFont(reference->FindReplacingFont(textMesh->font(), chosenFontScale, charWidthFactor));
    }
}

void TextBoxLocalizer::Start()
{
    if (automaticallyLocalize) {
        UpdateLocalizedText();
    }
    if (textMesh == nullptr) {
        return;
    }
    std::string code = QuarvelLocalization::GetLanguage(true);
    for (const LanguageSpacingEntry& entry : spacingEntries) {
        if (entry.language == code) {
            textMesh->characterSpacing = entry.spacing;
            textMesh->lineSpacing = entry.lineSpacing;
            break;
        }
    }
    for (const LanguageWordWrapEntry& entry : wrapEntries) {
        if (entry.language == code) {
            textMesh->wordWrapWidth = static_cast<float>(entry.wrapLength);
            textMesh->wordWrap = true;
            wordWrapLength = entry.wrapLength;
            break;
        }
    }
}

void TextBoxLocalizer::UpdateLocalizedText()
{
    if (Localizer::instance() != nullptr && !localizationKey.empty() && textMesh != nullptr) {
        // This key takes its text from GetCurrentUnits and returns early, so neither hasLocalized
        // nor the compression below is touched.
        if (localizationKey == "current_units") {
            textMesh->SetText(Localizer::instance()->GetCurrentUnits());
            return;
        }
        textMesh->SetText(Localizer::GetLocalizedString(localizationKey, localizationSubKey));
        hasLocalized = true;
    }
    if (automaticallyCompress) {
        UpdateTextBoxCompression();
    }
}

void TextBoxLocalizer::UpdateTextBoxCompression()
{
    if (maxIntendedCharacters < 0) {
        maxIntendedCharacters = 0;
        return;
    }
    // A limit of 0 turns compression off, and once the wrap threshold below has been crossed the
    // scale stays fixed.
    if (maxIntendedCharacters == 0 || wordWrapSettingEnabled || textMesh == nullptr) {
        return;
    }
    float measured = charWidthFactor * static_cast<float>(CharacterCount(textMesh->text()));
    float x = textBoxXScaleOriginal;
    if (measured > static_cast<float>(maxIntendedCharacters)) {
        // With a limit of 20, a width factor of 1 and 25 characters, the x scale becomes 0.8 of
        // the original.
        x = textBoxXScaleOriginal * static_cast<float>(maxIntendedCharacters) / measured;
    }
    float y = compressVertically ? x : textBoxYScaleOriginal;
    // A text squeezed to widthPercentBeforeWrap of its original width or less is wrapped instead
    // and gets fixed scales; wordWrapSettingEnabled then keeps later calls from compressing it
    // again.
    if (enableWordWrapThreshold && x <= textBoxXScaleOriginal * widthPercentBeforeWrap) {
        textMesh->wordWrap = true;
        textMesh->wordWrapWidth = static_cast<float>(wordWrapLength);
        wordWrapSettingEnabled = true;
        x = textBoxXScaleOriginal * 0.75f;
        y = textBoxXScaleOriginal * 0.5f;
    }
    textMesh->SetScale({x * chosenFontScale, y * chosenFontScale});
    updatedCompressionSinceLastChange = true;
}

void TextBoxLocalizer::LateUpdate()
{
    if (!automaticallyCompress || textMesh == nullptr) {
        return;
    }
    int length = CharacterCount(textMesh->text());
    // Compares lengths, not contents: a new text with as many characters keeps its scale, since
    // the count is all that the scale takes from the text.
    if (maxIntendedCharacters != lastMaxIntended || length != lastStringLength) {
        lastMaxIntended = maxIntendedCharacters;
        lastStringLength = length;
        updatedCompressionSinceLastChange = false;
        UpdateTextBoxCompression();
    } else if (!updatedCompressionSinceLastChange) {
        UpdateTextBoxCompression();
    }
}
