#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Paints queued painted textures' pixels on background threads, so that a renderer taking one finds its
// pixels ready instead of painting them in the middle of a frame. A texture asked for before its turn
// comes is painted at once by the asker and dropped from the queue; one being painted is waited for; a
// texture is never painted twice for one request. Only pixels are made here: uploads stay with the
// renderer on the main thread. Painters run on these threads, so they may only read data that nothing
// changes while they run.
//
// At most one painter is current (the windowed game makes one); while none is, nothing is painted ahead
// and textures paint when first asked for, as they always do. Destroying the painter drops what is still
// queued, lets paints under way finish and joins its threads.
class TexturePainter {
public:
    explicit TexturePainter(int threadCount = 1);
    ~TexturePainter();
    TexturePainter(const TexturePainter&) = delete;
    TexturePainter& operator=(const TexturePainter&) = delete;

    // The current painter, or null.
    static TexturePainter* Current();
    // True on one of a painter's threads.
    static bool OnPainterThread();

    // Queues a painted texture that holds no pixels and is not queued yet; anything else is left alone.
    void Queue(const std::shared_ptr<const Texture>& texture);
    // Textures queued and not yet started.
    int QueuedCount() const;
    // True while anything is queued or being painted.
    bool Busy() const;
    // While the screen is covered (a scene change behind an opaque overlay), sprite collections queue the
    // pages they build and renderers skip textures still queued or being painted instead of painting
    // them at once: nobody sees those frames, and the painter's threads do the work meanwhile. Main
    // thread only.
    void SetCovered(bool covered) { screenCovered = covered; }
    bool Covered() const { return screenCovered; }
    // True when a renderer should not draw the texture this frame: a painter is current, the screen is
    // covered and the texture's pixels are still being painted ahead.
    static bool HoldsBack(const Texture& texture);
    // Blocks until nothing is queued or being painted (for tests and measurements).
    void WaitIdle();

private:
    struct Job {
        std::weak_ptr<Texture::PaintAhead> slot;
        Texture::Painter painter;
    };

    void Work();

    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    int busy = 0;
    bool stopping = false;
    bool screenCovered = false;
    std::vector<std::thread> threads;
    TexturePainter* previous = nullptr;
};

} // namespace engine
