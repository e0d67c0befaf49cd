#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiService.h"
#include "support/GlyphText.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

// Every glyph of the canvas font drawn one per cell by the software renderer, white on blue, on a canvas
// of one screen pixel a canvas unit.
class CanvasGlyphTest : public testing::Test {
protected:
    static constexpr int Width = 400;
    static constexpr int Height = 200;
    static constexpr int Cell = 20;

    CanvasGlyphTest()
    {
        render().AttachWindow(Window::OpenHeadless(Width, Height));
        auto* camera = eng().CreateObject("Camera")->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::FromBytes(0, 0, 255));
        canvas = eng().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {Width, Height};
    }

    Engine& eng() { return driver.engine(); }
    RenderService& render() { return eng().Service<RenderService>(); }

    // The code points the font draws ink for.
    static std::vector<char32_t> InkedGlyphs(const UiFont& font)
    {
        std::vector<char32_t> inked;
        for (char32_t c = 0x20; c < 0x3000; ++c) {
            if (const BitmapGlyph* glyph = font.Glyph(c); glyph != nullptr && glyph->width > 0) {
                inked.push_back(c);
            }
        }
        return inked;
    }

    // Draws the glyphs at `fontSize` and gives those whose cell, bar its outer pixel, stayed blue: no pixel
    // whose red passes `least`. A glyph is narrower than its cell, so a neighbour cannot stand in for it.
    std::vector<char32_t> Vanished(const std::vector<char32_t>& glyphs, int fontSize, bool bold,
                                   unsigned least)
    {
        constexpr int Columns = Width / Cell;
        constexpr int PerFrame = Columns * (Height / Cell);
        std::vector<char32_t> vanished;
        for (std::size_t first = 0; first < glyphs.size(); first += PerFrame) {
            std::vector<GameObject*> placed;
            const std::size_t last = std::min(glyphs.size(), first + PerFrame);
            for (std::size_t i = first; i < last; ++i) {
                const int cell = static_cast<int>(i - first);
                GameObject* object = eng().CreateObject("Glyph", canvas);
                auto* rect = object->AddComponent<RectTransform>();
                rect->SetSizeDelta({Cell * 2.0f, Cell * 2.0f});
                // Cell centres, a little off the pixel grid as laid-out text usually is.
                rect->SetAnchoredPosition({(cell % Columns) * Cell + Cell / 2.0f + 0.3f - Width / 2.0f,
                                           Height / 2.0f - ((cell / Columns) * Cell + Cell / 2.0f) - 0.3f});
                auto* text = object->AddComponent<Text>();
                text->SetSupportRichText(false);
                text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
                text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
                text->SetAlignment(TextAnchor::MiddleCenter);
                text->SetFontSize(fontSize);
                text->SetBold(bold);
                text->SetColor(Color::White());
                text->SetText(tz::GlyphUtf8(glyphs[i]));
                placed.push_back(object);
            }
            driver.Step(1);
            render().RenderFrame();
            const auto pixels = render().device().ReadPixels();
            for (std::size_t i = first; i < last; ++i) {
                const int cell = static_cast<int>(i - first);
                const int x0 = (cell % Columns) * Cell;
                const int y0 = (cell / Columns) * Cell;
                if (!tz::CellHasInk(pixels, Width, x0, y0, Cell, 1, least)) {
                    vanished.push_back(glyphs[i]);
                }
            }
            for (GameObject* object : placed) {
                eng().Destroy(object);
            }
            driver.Step(1);
        }
        return vanished;
    }

    tz::TestDriver driver;
    GameObject* canvas = nullptr;
};

} // namespace

// The smallest canvas text the game ships is the airstrike list's 18-unit time label on its 1280-wide
// canvas, which a 1024x768 screen draws 14.4 pixels high: a font pixel of the 32-pixel atlas is under half
// a screen pixel there, yet every glyph, plain and bold, keeps its ink.
TEST_F(CanvasGlyphTest, EveryGlyphShowsAtTheSmallestCanvasTextSize)
{
    const std::shared_ptr<const UiFont> font = eng().Service<UiService>().DefaultFont();
    ASSERT_NE(font->texture(), nullptr);
    const std::vector<char32_t> glyphs = InkedGlyphs(*font);
    ASSERT_GT(glyphs.size(), 400u);
    ASSERT_NE(std::find(glyphs.begin(), glyphs.end(), U'i'), glyphs.end());
    ASSERT_NE(std::find(glyphs.begin(), glyphs.end(), U'l'), glyphs.end());
    for (int fontSize : {14}) {
        for (bool bold : {false, true}) {
            const std::vector<char32_t> vanished = Vanished(glyphs, fontSize, bold, 85);
            EXPECT_TRUE(vanished.empty()) << "size " << fontSize << (bold ? " bold" : "") << " lost "
                                          << vanished.size() << " glyphs:" << tz::GlyphCodes(vanished);
        }
    }
}
