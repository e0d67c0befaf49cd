/*
 * Checks how TextBoxLocalizer squeezes or wraps text that exceeds its character limit, and when
 * LocalizedFontReference swaps a font for the current language. The localisation classes keep
 * their state in statics, so the fixture resets them around every test. Boxes are built from a
 * template that configures them before they wake; tests then call the update methods directly or
 * step the driver so that the frame does the work.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/TextMesh.h"
#include "platform/Device.h"
#include "presentation/LocalizedFontReference.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "presentation/TextBoxLocalizer.h"
#include "support/TestDriver.h"

using engine::TextMesh;

namespace {

class TextBoxLocalizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuarvelLocalization::ResetForTests();
        Localizer::ResetForTests();
        Localizer::Initialize();
    }
    void TearDown() override
    {
        QuarvelLocalization::ResetForTests();
        Localizer::ResetForTests();
    }
    // A text box with the given text, its localiser configured by the caller before it wakes.
    TextBoxLocalizer* MakeBox(const std::string& text,
                              const std::function<void(TextBoxLocalizer&)>& configure)
    {
        engine::Engine& e = driver.engine();
        // The lambda copies its captures because the engine keeps the template beyond this
        // statement. Calling MakeBox repeatedly in one test reuses the name "Box" and relies on
        // the latest registration being instantiated.
        e.RegisterTemplate("Box", [text, configure](engine::GameObject& root) {
            auto* mesh = root.AddComponent<TextMesh>();
            mesh->SetText(text);
            auto* loc = root.AddComponent<TextBoxLocalizer>();
            // Set ahead of configure, so a caller can still override it.
            loc->automaticallyLocalize = false;
            configure(*loc);
        });
        return e.Instantiate("Box")->GetComponent<TextBoxLocalizer>();
    }
    tz::TestDriver driver;
};

} // namespace

TEST_F(TextBoxLocalizerTest, CompressionCases)
{
    struct Case {
        const char* text;
        int maxChars;
        float widthFactor;
        bool vertical;
        bool wrapThreshold;
        float expectX;
        float expectY;
        bool expectWrap;
    };
    // Twenty characters against a limit of 10 give a scale of 10/20 = 0.5. Six characters at a
    // width factor of 2 count as 12, hence 10/12. Five characters fit and stay at 1.
    const Case cases[] = {
        {"12345678901234567890", 10, 1.0f, false, false, 0.5f, 1.0f, false},
        {"12345678901234567890", 10, 1.0f, true, false, 0.5f, 0.5f, false},
        {"12345678901234567890", 10, 1.0f, false, true, 0.75f, 0.5f, true}, // half width meets the threshold
        {"123456", 10, 2.0f, false, false, 10.0f / 12.0f, 1.0f, false},
        {"short", 10, 1.0f, false, false, 1.0f, 1.0f, false},
        {"12345678901234567890", 0, 1.0f, false, false, 1.0f, 1.0f, false}, // no squeezing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " max " + std::to_string(c.maxChars));
        TextBoxLocalizer* box = MakeBox(c.text, [&](TextBoxLocalizer& l) {
            l.maxIntendedCharacters = c.maxChars;
            l.compressVertically = c.vertical;
            l.enableWordWrapThreshold = c.wrapThreshold;
            // Given to every case but only effective with enableWordWrapThreshold: the first row
            // also reaches 0.5 and must not wrap.
            l.widthPercentBeforeWrap = 0.5f;
        });
        box->charWidthFactor = c.widthFactor;
        box->UpdateTextBoxCompression();
        auto* mesh = box->GetComponent<TextMesh>();
        EXPECT_NEAR(mesh->scale().x, c.expectX, 1e-5f);
        EXPECT_NEAR(mesh->scale().y, c.expectY, 1e-5f);
        EXPECT_EQ(box->wordWrapSettingEnabled, c.expectWrap);
        if (c.expectWrap) {
            EXPECT_TRUE(mesh->wordWrap);
            EXPECT_EQ(mesh->wordWrapWidth, 500.0f);
            // Once wrapping took over, the box is never squeezed again.
            mesh->SetText("x");
            // One character fits the limit of 10 and would normally give 1.0, so a scale still at
            // 0.75 shows that the box was left alone.
            box->UpdateTextBoxCompression();
            EXPECT_NEAR(mesh->scale().x, 0.75f, 1e-5f);
        }
    }
}

TEST_F(TextBoxLocalizerTest, CurrentUnitsKeyIsNeverSqueezedAndReplacedTextIsReSqueezed)
{
    // "ft" has two characters against a limit of 1, so ordinary squeezing would give 0.5 instead
    // of the expected 1.0.
    TextBoxLocalizer* box = MakeBox("", [](TextBoxLocalizer& l) {
        l.localizationKey = "current_units";
        l.maxIntendedCharacters = 1;
    });
    box->UpdateLocalizedText();
    auto* mesh = box->GetComponent<TextMesh>();
    EXPECT_EQ(mesh->text(), "ft");
    EXPECT_FALSE(box->HasLocalizedYet());
    EXPECT_EQ(mesh->scale().x, 1.0f);
    // Another text written by other code is squeezed at the end of the frame.
    box->localizationKey.clear();
    mesh->SetText("abcd");
    // No update call is made here; the frame itself must notice the new text. Four characters
    // against a limit of 1 give 0.25.
    driver.Step(1);
    EXPECT_NEAR(mesh->scale().x, 0.25f, 1e-5f);
}

TEST_F(TextBoxLocalizerTest, FontReferenceFirstMatchWinsAndDefaultLanguagesNeverSwap)
{
    platform::DeviceOverrides o;
    o.locale = "pt_BR";
    platform::Device::Install(std::make_unique<platform::Device>(o));
    QuarvelLocalization::ResetForTests();
    // Load comes after the device is installed, so that it runs with the pt_BR locale in place.
    QuarvelLocalization::Load();
    QuarvelLocalization::LANGUAGE_SUPPORTED = "pt"; // as if the settings listed pt

    auto& fonts = driver.engine().Service<engine::FontLibrary>();
    auto source = fonts.Font();
    // Copies of the same font are distinct objects, so comparing the returned pointers tells which
    // entry was chosen.
    auto first = std::make_shared<engine::BitmapFont>(*source);
    auto second = std::make_shared<engine::BitmapFont>(*source);
    engine::GameObject* holder = driver.engine().CreateObject("Fonts");
    auto* reference = holder->AddComponent<LocalizedFontReference>();
    // Both entries fit the source font and pt, so list order decides: the result is first with
    // 1.2, not second with 1.5.
    reference->fontEntries = {{source, first, "en, pt", 1.2f, std::nullopt},
                              {source, second, "pt", 1.5f, std::nullopt}};
    reference->defaultFontSupport = "en";
    reference->characterWidths = {{"pt", 2.0f}, {"pt", 0.0f}};
    // The component was added before its fields were filled; charWidthDict is built from them
    // during this frame.
    driver.Step(1);
    EXPECT_EQ(reference->charWidthDict["pt"], 1.0f); // the later entry wins; 0 becomes 1
    float scale = 1.0f;
    float width = 1.0f;
    EXPECT_EQ(reference->FindReplacingFont(source, scale, width), first);
    EXPECT_FLOAT_EQ(scale, 1.2f);

    reference->defaultFontSupport = "en,pt";
    // The parsed array is stored apart from the string, so changing defaultFontSupport alone is
    // not enough: the array is replaced and the check run again.
    reference->defaultSupportedLanguageArray = LocalizedFontReference::LanguageStringToArray("en,pt");
    reference->UpdateDefaultSupportCheck();
    scale = 1.0f;
    EXPECT_EQ(reference->FindReplacingFont(source, scale, width), source);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    // Spaces around names are trimmed and a trailing comma yields an empty last entry, whereas an
    // empty string yields no array at all.
    EXPECT_EQ(*LocalizedFontReference::LanguageStringToArray(" en , p t,"),
              (std::vector<std::string>{"en", "pt", ""}));
    EXPECT_FALSE(LocalizedFontReference::LanguageStringToArray("").has_value());
    // The installed device is shared by the whole process and TearDown does not remove it, so the
    // pt_BR override is dropped here.
    platform::Device::Install(nullptr);
}
