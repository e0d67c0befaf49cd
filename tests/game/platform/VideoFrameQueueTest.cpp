/*
 * Checks the queue that carries decoded pictures from a producer thread to playback. Push waits
 * while the queue is full, TakeDue gives the newest picture whose time the playhead has reached,
 * and Stop ends the waiting. The pictures come from At and differ in their time stamp alone, so a
 * test knows which one it got by reading seconds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/video/VideoFrameQueue.h"

namespace {

using platform::VideoFrame;
using platform::VideoFrameQueue;

VideoFrame At(double seconds)
{
    VideoFrame frame;
    frame.seconds = seconds;
    frame.width = 1;
    frame.height = 1;
    frame.rgba = {1, 2, 3, 4};
    return frame;
}

} // namespace

TEST(VideoFrameQueue, AProducerNeverGetsMoreThanTheBoundAheadAndEveryPictureArrivesInOrder)
{
    VideoFrameQueue queue(3);
    constexpr int Pictures = 40;
    std::thread producer([&queue] {
        for (int i = 0; i < Pictures; ++i) {
            ASSERT_TRUE(queue.Push(At(i)));
        }
        queue.Finish(VideoFrameQueue::Source::Ended);
    });
    std::vector<double> seen;
    std::size_t most = 0;
    for (int i = 0; i < Pictures;) {
        most = std::max(most, queue.size());
        // Picture i is stamped i seconds, so at playhead i no later picture is due and none can be
        // dropped. If the producer has not got that far, i stays and the same playhead is asked
        // again.
        if (auto frame = queue.TakeDue(i)) {
            seen.push_back(frame->seconds);
            ++i;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_LE(most, 3u);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(Pictures));
    for (int i = 0; i < Pictures; ++i) {
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(queue.dropped(), 0);
    EXPECT_EQ(queue.source(), VideoFrameQueue::Source::Ended);
}

TEST(VideoFrameQueue, PlaybackBehindTakesTheNewestDuePictureAndDropsThoseBefore)
{
    struct Case {
        const char* what;
        double playhead;
        double shown; // -1: nothing due
        int dropped;
        std::size_t left;
    };
    const Case cases[] = {
        {"before the first picture", -0.01, -1, 0, 3},
        {"on time", 0.0, 0.0, 0, 2},
        {"one picture behind", 0.05, 1.0 / 30.0, 1, 1},
        {"all behind", 1.0, 2.0 / 30.0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoFrameQueue queue(3);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(queue.Push(At(i / 30.0)));
        }
        // At playhead 0.05 the pictures at 0 and 0.033 are due and the one at 0.067 is not: the
        // second is shown, the first dropped, and one is left.
        const auto frame = queue.TakeDue(c.playhead);
        EXPECT_EQ(frame ? frame->seconds : -1.0, c.shown);
        EXPECT_EQ(queue.dropped(), c.dropped);
        EXPECT_EQ(queue.size(), c.left);
        // A dropped picture's buffer is handed to the producer again.
        EXPECT_EQ(queue.SpareBuffer().size(), c.dropped > 0 ? 4u : 0u);
    }
}

TEST(VideoFrameQueue, StoppingReleasesAProducerWaitingOnAFullQueue)
{
    VideoFrameQueue queue(2);
    std::atomic<int> pushed{0};
    std::atomic<bool> lastKept{true};
    std::thread producer([&] {
        for (int i = 0; i < 3; ++i) {
            const bool kept = queue.Push(At(i));
            lastKept = kept;
            ++pushed;
        }
    });
    while (pushed.load() < 2) {
        std::this_thread::yield();
    }
    // Two pictures fill the queue, so the third Push is either waiting or still to come. It
    // returns false in both cases, so the test does not depend on timing.
    queue.Stop();
    producer.join();
    EXPECT_EQ(pushed.load(), 3);
    EXPECT_FALSE(lastKept.load()) << "the picture pushed into a stopped queue is not kept";
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_FALSE(queue.Push(At(9)));
}
