/*
 * Runs a VideoDecoder on one background thread and hands the finished pictures to playback through
 * a VideoFrameQueue. Start makes a fresh queue and the thread, Run loops there, and Stop ends it.
 * The calling side steers Run through atomics, which are read anew before each decoding call.
 */
#include "platform/video/VideoDecodeWorker.h"

#include <utility>

#include "engine/audio/AudioStream.h"
#include "platform/video/VideoDecoder.h"

namespace platform {

VideoDecodeWorker::~VideoDecodeWorker()
{
    Stop();
}

void VideoDecodeWorker::Start(VideoDecoder& decoder, std::shared_ptr<engine::AudioStream> sound, int width,
                              int height)
{
    // The old thread has to be joined first: assigning to a joinable std::thread terminates the
    // program, and Run still uses the old queue.
    Stop();
    queue = std::make_unique<VideoFrameQueue>(QueueFrames);
    displayWidth.store(width);
    displayHeight.store(height);
    skipped.store(0);
    thread = std::thread([this, &decoder, sound = std::move(sound)] { Run(decoder, sound); });
}

void VideoDecodeWorker::Stop()
{
    // The queue is stopped before the join, because Run would otherwise go on until the media ends
    // or fails. It is kept afterwards, so source, Queued and Dropped still answer.
    if (queue) {
        queue->Stop();
    }
    if (thread.joinable()) {
        thread.join();
    }
}

void VideoDecodeWorker::SetDisplaySize(int width, int height)
{
    displayWidth.store(width);
    displayHeight.store(height);
}

std::optional<VideoFrame> VideoDecodeWorker::TakeDue(double seconds)
{
    return queue ? queue->TakeDue(seconds) : std::nullopt;
}

VideoFrameQueue::Source VideoDecodeWorker::source() const
{
    return queue ? queue->source() : VideoFrameQueue::Source::Ended;
}

std::size_t VideoDecodeWorker::Queued() const
{
    return queue ? queue->size() : 0;
}

int VideoDecodeWorker::Dropped() const
{
    return (queue ? queue->dropped() : 0) + skipped.load();
}

void VideoDecodeWorker::Run(VideoDecoder& decoder, std::shared_ptr<engine::AudioStream> sound)
{
    while (!queue->stopped()) {
        decoder.SetOutputSize(displayWidth.load(), displayHeight.load());
        VideoFrame frame;
        frame.rgba = queue->SpareBuffer();
        bool got = false;
        // The decoder's count runs on from its Open, so just the difference made by this call is
        // added to skipped.
        const int skippedBefore = decoder.skippedPictures();
        const VideoDecoder::Step step =
            decoder.NextPicture(playhead.load() - LateSeconds, frame, got, sound.get());
        skipped.fetch_add(decoder.skippedPictures() - skippedBefore);
        if (got && !queue->Push(std::move(frame))) {
            return;
        }
        if (step == VideoDecoder::Step::End) {
            queue->Finish(VideoFrameQueue::Source::Ended);
            return;
        }
        if (step == VideoDecoder::Step::Failed) {
            queue->Finish(VideoFrameQueue::Source::Failed);
            return;
        }
    }
}

} // namespace platform
