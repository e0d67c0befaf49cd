/*
 * Opens the title on a headless 1280x720 window, lets it run for five seconds, then adds four
 * turned arrow sprites and saves a picture of the result. The local and world turn, bounds and
 * right vector of both hill arrows go to standard output for reading by eye. The test body itself
 * expects just that the chain has ended.
 */
#include "TitleFixture.h"

#include "engine/scene/Transform.h"
#include "meta/TitleArt.h"
#include "engine/toolkit/ToolkitSprite.h"

namespace tz {
namespace {

class TitleScreenTest : public TitleFixture {};

TEST_F(TitleScreenTest, Smoke)
{
    driver->engine().Service<engine::RenderService>().AttachWindow(engine::Window::OpenHeadless(1280, 720));
    OpenTitle(true);
    driver->engine().Service<engine::RenderService>().AttachWindow(engine::Window::OpenHeadless(1280, 720));
    driver->RunFor(5.0);
    for (int i = 0; i < 4; ++i) {
        // The four probes stand at x = -300, -100, 100 and 300, turned by 0, 90, 180 and 270
        // degrees, so one picture shows the arrow art in each quarter turn.
        auto* sp = TitleArt::Sprite("probe", nullptr, "arrow", {-300.0f + 200.0f * i, -100.0f, -200.0f});
        sp->transform()->SetLocalEulerAngles({0, 0, 90.0f * i});
    }
    driver->Step(1);
    driver->engine().Service<engine::RenderService>().SaveScreenshot("/tmp/t1run/test.png");
    for (const char* name : {"HillArrow1", "HillArrow2"}) {
        auto* t = Find(name)->transform();
        std::printf("%s local %f world %f\n", name, t->localEulerAngles().z, t->eulerAngles().z);
        auto b = Find(name)->GetComponent<engine::ToolkitSprite>()->WorldBounds();
        std::printf("bounds %f %f  %f %f right %f %f\n", b.center.x, b.center.y, b.extents.x, b.extents.y, t->right().x, t->right().y);
    }
    EXPECT_TRUE(ChainEnded());
}

} // namespace
} // namespace tz
