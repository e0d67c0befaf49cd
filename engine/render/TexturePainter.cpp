/*
 * Runs a small pool of threads that take jobs from one deque and leave finished pixels in a slot
 * shared with the texture. The pool's lock guards the deque, the busy count and the stop flag,
 * while each slot's own lock guards its state, which a worker moves from Queued through Painting
 * to Ready. A job holds its slot weakly and carries its own copy of the paint function, so a
 * worker never touches the Texture itself.
 */
#include "engine/render/TexturePainter.h"

#include <algorithm>
#include <optional>

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <signal.h>
#endif

namespace engine {

namespace {

TexturePainter* current = nullptr;
thread_local bool onPainterThread = false;

} // namespace

// Painters nest: the one that was current is remembered and comes back when this one is destroyed,
// so they have to be destroyed in reverse order of construction.
TexturePainter::TexturePainter(int threadCount) : previous(current)
{
    current = this;
    // A count of 0 still gives one thread, and 20 gives eight.
    const int count = std::clamp(threadCount, 1, 8);
    threads.reserve(static_cast<std::size_t>(count));
#if defined(__unix__) || defined(__APPLE__)
    // The threads block every signal, so a quit signal always reaches the main thread's handler: one
    // landing here after the handler reset itself would end the game without saving.
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    // A new thread inherits the mask of the thread that creates it, so the signals are blocked
    // before the loop and the caller's own mask is put back after it.
    pthread_sigmask(SIG_SETMASK, &all, &kept);
#endif
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([this] { Work(); });
    }
#if defined(__unix__) || defined(__APPLE__)
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
#endif
}

TexturePainter::~TexturePainter()
{
    {
        // Setting the flag under the lock means a worker about to sleep cannot miss the wake-up.
        // The slot locks are taken inside this one; Work never holds both, so the order cannot
        // deadlock.
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        // Queued textures go back to painting when asked for.
        for (Job& job : jobs) {
            if (auto slot = job.slot.lock()) {
                std::lock_guard<std::mutex> slotGuard(slot->lock);
                if (slot->state == Texture::PaintAhead::State::Queued) {
                    slot->state = Texture::PaintAhead::State::None;
                }
            }
        }
        jobs.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (current == this) {
        current = previous;
    }
}

TexturePainter* TexturePainter::Current()
{
    return current;
}

bool TexturePainter::OnPainterThread()
{
    return onPainterThread;
}

void TexturePainter::Queue(const std::shared_ptr<const Texture>& texture)
{
    if (!texture) {
        return;
    }
    std::optional<Job> job;
    {
        auto slot = texture->TakeQueueSlot();
        if (!slot) {
            return;
        }
        job = Job{slot, texture->painter};
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        jobs.push_back(std::move(*job));
    }
    wake.notify_one();
}

int TexturePainter::QueuedCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(jobs.size());
}

bool TexturePainter::Busy() const
{
    std::lock_guard<std::mutex> guard(lock);
    // A worker takes a job off the deque and raises the busy count under one hold of the lock, so
    // a job between the two is never overlooked.
    return !jobs.empty() || busy > 0;
}

bool TexturePainter::HoldsBack(const Texture& texture)
{
    return current != nullptr && current->screenCovered && texture.PaintingAhead();
}

void TexturePainter::WaitIdle()
{
    std::unique_lock<std::mutex> guard(lock);
    idle.wait(guard, [this] { return jobs.empty() && busy == 0; });
}

void TexturePainter::Work()
{
    onPainterThread = true;
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return stopping || !jobs.empty(); });
        // Tested before the deque is looked at, so stopping wins over jobs still waiting.
        if (stopping) {
            return;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        ++busy;
        guard.unlock();
        // A texture destroyed while queued, or taken by its asker meanwhile, needs nothing.
        if (auto slot = job.slot.lock()) {
            bool start = false;
            {
                std::lock_guard<std::mutex> slotGuard(slot->lock);
                if (slot->state == Texture::PaintAhead::State::Queued) {
                    slot->state = Texture::PaintAhead::State::Painting;
                    start = true;
                }
            }
            if (start) {
                // Runs with neither lock held, so other threads can queue, take and finish jobs
                // during a long paint.
                std::vector<std::uint8_t> painted = job.painter();
                {
                    std::lock_guard<std::mutex> slotGuard(slot->lock);
                    ++slot->paints;
                    // New pixels set meanwhile make these stale.
                    if (slot->state == Texture::PaintAhead::State::Painting) {
                        slot->pixels = std::move(painted);
                        slot->state = Texture::PaintAhead::State::Ready;
                    }
                }
                slot->done.notify_all();
            }
        }
        // The painter's captures go before the count drops, so an idle painter holds nothing.
        job = Job{};
        guard.lock();
        --busy;
        if (jobs.empty() && busy == 0) {
            idle.notify_all();
        }
    }
}

} // namespace engine
