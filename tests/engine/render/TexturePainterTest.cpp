/*
 * Checks that texture pixels can be painted on background threads ahead of need, and that each
 * paint runs on the expected thread and no more often than it must. The textures' callbacks count
 * their own runs, while gates stop a painter thread inside a callback so the queue stands still
 * during the assertions. The usual order is to queue a blocker, wait until its paint has begun,
 * queue the texture under test, act on it, then open the gate. The last two tests take such
 * textures through drawing on a headless device.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/render/Window.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

// Holds a painter's thread inside a paint until opened; says when a paint has begun.
class Gate {
public:
    // Opening is permanent: threads waiting in Pass go on, and later calls to Pass don't stop at
    // all.
    void Open()
    {
        {
            // Setting the flag under the mutex keeps a waiter from testing it, finding it false
            // and then missing the notification.
            std::lock_guard<std::mutex> guard(lock);
            open = true;
        }
        changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> guard(lock);
        // Set before the wait, which gives up the mutex, so WaitEntered can return while this
        // thread is still held. Both kinds of waiter share one condition variable, hence
        // notify_all: waking a single thread might pick the wrong one.
        entered = true;
        changed.notify_all();
        changed.wait(guard, [this] { return open; });
    }
    void WaitEntered()
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return entered; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    bool entered = false;
};

// Counts where a texture's painter ran.
struct Paints {
    std::atomic<int> onMain{0};
    std::atomic<int> onPainter{0};
};

// The callback keeps references to the counters and the gate, so both must outlive any paint. The
// count rises before the gate is passed, so a paint that is being held is already counted.
std::shared_ptr<Texture> Counted(Paints& paints, std::uint8_t shade, Gate* gate = nullptr)
{
    return Texture::Painted("counted", 4, 2, [&paints, shade, gate] {
        (TexturePainter::OnPainterThread() ? paints.onPainter : paints.onMain)++;
        if (gate != nullptr) {
            gate->Pass();
        }
        return std::vector<std::uint8_t>(4 * 2 * 4, shade);
    });
}

// Keeps the painter's one thread busy until the gate opens.
std::shared_ptr<Texture> Blocker(Gate& gate)
{
    return Texture::Painted("blocker", 1, 1, [&gate] {
        gate.Pass();
        return std::vector<std::uint8_t>(4, 1);
    });
}

} // namespace

TEST(TexturePainterTest, PixelsPaintedAheadAreTakenWithoutPaintingAgain)
{
    Paints paints;
    auto texture = Counted(paints, 7);
    TexturePainter painter(1);
    EXPECT_EQ(TexturePainter::Current(), &painter);
    painter.Queue(texture);
    painter.WaitIdle();
    EXPECT_FALSE(texture->PaintingAhead());
    // A finished paint is kept apart until pixels() takes it, so the paint count is already 1
    // while the texture holds nothing.
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->paintCount(), 1);

    ASSERT_EQ(texture->pixels(), std::vector<std::uint8_t>(32, 7));
    EXPECT_EQ(paints.onPainter, 1);
    EXPECT_EQ(paints.onMain, 0);
    EXPECT_EQ(texture->paintCount(), 1);
    EXPECT_FALSE(texture->PaintingAhead());

    // Queued again while it holds its pixels, or twice over, a texture is painted no more than it must.
    painter.Queue(texture);
    // The Queue call before this one adds no paint because the pixels are held. Releasing them
    // makes one new paint necessary, and the doubled Queue calls share it, giving 1 + 1 = 2.
    texture->ReleasePixels();
    painter.Queue(texture);
    painter.Queue(texture);
    painter.WaitIdle();
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(32, 7));
    EXPECT_EQ(texture->paintCount(), 2);
    EXPECT_EQ(paints.onMain, 0);
}

TEST(TexturePainterTest, ATextureAskedForBeforeItsTurnIsPaintedAtOnceAndOnlyThere)
{
    Gate gate;
    Paints paints;
    auto waiting = Counted(paints, 3);
    TexturePainter painter(1);
    auto blocker = Blocker(gate);
    painter.Queue(blocker);
    // Without this wait the blocker might still be in the queue and the count below could be 2.
    gate.WaitEntered();
    painter.Queue(waiting);
    EXPECT_EQ(painter.QueuedCount(), 1);

    // The only painter thread is held, so pixels() has to paint on this thread. Waiting for the
    // texture's turn would hang, as the gate opens only afterwards.
    EXPECT_EQ(waiting->pixels(), std::vector<std::uint8_t>(32, 3));
    EXPECT_EQ(paints.onMain, 1);
    gate.Open();
    painter.WaitIdle();
    EXPECT_EQ(paints.onPainter, 0);
    EXPECT_EQ(waiting->paintCount(), 1);
    EXPECT_FALSE(waiting->PaintingAhead());
}

TEST(TexturePainterTest, ATextureAskedForWhileItIsBeingPaintedWaitsForThatPaint)
{
    Gate gate;
    Paints paints;
    auto texture = Counted(paints, 9, &gate);
    TexturePainter painter(1);
    painter.Queue(texture);
    gate.WaitEntered();
    // pixels() blocks this thread until the held paint ends, so another thread must open the gate.
    // The delay gives pixels() time to start waiting.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(32, 9));
    opener.join();
    EXPECT_EQ(paints.onPainter, 1);
    EXPECT_EQ(paints.onMain, 0);
    EXPECT_EQ(texture->paintCount(), 1);
}

TEST(TexturePainterTest, TexturesGoneOrReplacedBeforeTheirPaintEndsLeaveNothingBehind)
{
    Gate gate;
    Paints gonePaints;
    Paints replacedPaints;
    Gate replacedGate;
    auto gone = Counted(gonePaints, 1);
    auto replaced = Counted(replacedPaints, 2, &replacedGate);
    std::weak_ptr<Texture> watch = gone;
    TexturePainter painter(2);
    auto blocker = Blocker(gate);
    painter.Queue(blocker);
    gate.WaitEntered();
    painter.Queue(replaced);
    replacedGate.WaitEntered();
    // Both threads are held: `gone` stays queued while its last owner lets go.
    painter.Queue(gone);
    gone.reset();
    // Expiry while still queued shows that the queue doesn't keep a texture alive.
    EXPECT_TRUE(watch.expired());
    // New pixels while a paint is under way win over what that paint gives.
    ASSERT_TRUE(replaced->SetPixels(1, 1, {5, 5, 5, 5}));
    gate.Open();
    replacedGate.Open();
    painter.WaitIdle();

    EXPECT_EQ(gonePaints.onPainter + gonePaints.onMain, 0);
    EXPECT_EQ(replaced->pixels(), (std::vector<std::uint8_t>{5, 5, 5, 5}));
    EXPECT_FALSE(replaced->PaintingAhead());
    // Only this thread's count is checked: the painter had counted its paint before stopping at
    // the gate.
    EXPECT_EQ(replacedPaints.onMain, 0);
}

TEST(TexturePainterTest, ShutdownWithWorkQueuedJoinsAndLeavesQueuedTexturesToPaintWhenAskedFor)
{
    Gate gate;
    Paints paints;
    auto queued = Counted(paints, 4);
    auto blocker = Blocker(gate);
    // Declared outside the block because it is joined only after the painter is destroyed.
    std::thread opener;
    {
        TexturePainter painter(1);
        painter.Queue(blocker);
        gate.WaitEntered();
        painter.Queue(queued);
        // Leaving the block waits for the held blocker, so the gate must be opened from elsewhere.
        // The delay lets destruction begin first; otherwise the painter could go on to paint
        // `queued`.
        opener = std::thread([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.Open();
        });
    }
    opener.join();
    EXPECT_EQ(TexturePainter::Current(), nullptr);
    EXPECT_FALSE(queued->PaintingAhead());
    EXPECT_EQ(paints.onPainter, 0);
    EXPECT_EQ(queued->pixels(), std::vector<std::uint8_t>(32, 4));
    EXPECT_EQ(paints.onMain, 1);
}

TEST(TexturePainterTest, UnderCoverATextureStillBeingPaintedIsSkippedUntilItsPixelsAreReady)
{
    tz::TestDriver driver;
    RenderService& service = driver.engine().Service<RenderService>();
    service.AttachWindow(Window::OpenHeadless(4, 2));
    RenderDevice& device = service.device();
    // Draws the texture over the whole screen and gives the top-left pixel's red; the counted textures'
    // grey is also their alpha, so a shade s shows as about s*s/255 over the black.
    auto drawRed = [&device](const Texture& texture) {
        RenderVertex vertices[4];
        const float corners[4][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
        for (int i = 0; i < 4; ++i) {
            vertices[i].x = corners[i][0];
            vertices[i].y = corners[i][1];
            vertices[i].u = corners[i][0] / 4;
            vertices[i].v = corners[i][1] / 2;
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        device.Clear(0, 0, 0, 255);
        device.DrawTriangles(&texture, vertices, indices);
        return static_cast<int>(device.ReadPixels()[0]);
    };

    Gate gate;
    Paints paints;
    auto held = Counted(paints, 200, &gate);
    auto queued = Counted(paints, 150);
    TexturePainter painter(1);
    // While covered, drawing a texture that isn't ready skips it instead of waiting or painting
    // here.
    painter.SetCovered(true);
    painter.Queue(held);
    gate.WaitEntered();
    painter.Queue(queued);
    // One texture is in mid-paint and the other not yet begun; both leave the cleared black, 0. A
    // draw that waited would hang, since this thread opens the gate.
    EXPECT_EQ(drawRed(*held), 0);
    EXPECT_EQ(drawRed(*queued), 0);
    EXPECT_EQ(paints.onMain, 0);
    gate.Open();
    painter.WaitIdle();
    // In whole numbers 200 * 200 / 255 is 156 and 150 * 150 / 255 is 88; the tolerance of 1 allows
    // for rounding in the blend.
    EXPECT_NEAR(drawRed(*held), 200 * 200 / 255, 1);
    EXPECT_NEAR(drawRed(*queued), 150 * 150 / 255, 1);
    EXPECT_EQ(paints.onMain, 0);
    EXPECT_EQ(held->paintCount() + queued->paintCount(), 2);

    // Uncovered, a texture still queued is painted at once rather than missing from the frame.
    Gate second;
    auto blocker = Blocker(second);
    auto late = Counted(paints, 90);
    painter.Queue(blocker);
    second.WaitEntered();
    painter.Queue(late);
    painter.SetCovered(false);
    EXPECT_NEAR(drawRed(*late), 90 * 90 / 255, 1);
    EXPECT_EQ(paints.onMain, 1);
    second.Open();
}

TEST(TexturePainterTest, AFrameHandsAllItsNewPagesToThePainterBeforeDrawingTheFirst)
{
    std::unique_ptr<Window> window = Window::OpenHeadless(4, 2);
    ASSERT_NE(window, nullptr);
    RenderDevice& device = window->device();
    // The painter's one thread is kept busy, so this thread paints every page and can see what is queued.
    TexturePainter painter(1);
    Gate gate;
    auto blocker = Blocker(gate);
    painter.Queue(blocker);
    gate.WaitEntered();

    Paints paints;
    auto second = Counted(paints, 150);
    auto third = Counted(paints, 200);
    bool othersQueuedAtFirstPaint = false;
    auto first = Texture::Painted("first", 4, 2, [&paints, &second, &third, &othersQueuedAtFirstPaint] {
        // Read inside the callback because the others' queued state has to be seen during the
        // first paint; after Submit it is gone.
        othersQueuedAtFirstPaint = second->PaintingAhead() && third->PaintingAhead();
        paints.onMain++;
        return std::vector<std::uint8_t>(4 * 2 * 4, 100);
    });
    DrawList list;
    const std::shared_ptr<Texture> pages[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        RenderVertex corners[4];
        const float at[4][2] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
        for (int k = 0; k < 4; ++k) {
            corners[k].x = at[k][0];
            corners[k].y = at[k][1];
            corners[k].u = at[k][0] / 4;
            corners[k].v = at[k][1] / 2;
        }
        // Only the key's middle number differs between pages, so it settles their order after
        // Sort. `first` must be drawn first for its callback to find the other two queued.
        list.AddQuad(DrawKey{0, i, 0}, pages[i].get(), corners);
    }
    list.Sort();
    list.Submit(device);
    // The two later pages waited in the queue while the first was painted; each was painted once.
    EXPECT_TRUE(othersQueuedAtFirstPaint);
    for (const std::shared_ptr<Texture>& page : pages) {
        EXPECT_EQ(page->paintCount(), 1);
        EXPECT_FALSE(page->PaintingAhead());
    }
    // Pages already on the device are not handed over again.
    list.Submit(device);
    for (const std::shared_ptr<Texture>& page : pages) {
        EXPECT_FALSE(page->PaintingAhead());
        EXPECT_EQ(page->paintCount(), 1);
    }
    // Three pages at one paint each, over two submits.
    EXPECT_EQ(paints.onMain, 3);
    // Releases the blocker so that the painter's thread can finish when the painter is destroyed.
    gate.Open();
}
