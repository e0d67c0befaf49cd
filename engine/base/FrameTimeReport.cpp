/*
 * Collects frame times with the scene each belongs to and turns them into text lines. Add stores a
 * time in milliseconds and an index into the list of scene stretches. Lines then summarises the
 * whole run, each stretch and the longest frames, taking its percentiles from Percentile.
 */
#include "engine/base/FrameTimeReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

namespace {

std::string Summary(const std::vector<double>& ms)
{
    const double longest = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
    const auto over =
        std::count_if(ms.begin(), ms.end(), [](double v) { return v > FrameTimeReport::LongFrameMs; });
    char text[200];
    std::snprintf(text, sizeof(text),
                  "%zu frames, p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms, %td over %.0f ms",
                  ms.size(), FrameTimeReport::Percentile(ms, 50), FrameTimeReport::Percentile(ms, 90),
                  FrameTimeReport::Percentile(ms, 99), longest, over, FrameTimeReport::LongFrameMs);
    return text;
}

} // namespace

void FrameTimeReport::Add(double seconds, const std::string& scene)
{
    // A name is added at each change of scene, even one seen before: A, B, A gives three entries.
    // An index therefore stands for one stretch, not for a scene, and never decreases from frame
    // to frame.
    if (scenes.empty() || scenes.back() != scene) {
        scenes.push_back(scene);
    }
    frames.push_back(Frame{seconds * 1000.0, static_cast<int>(scenes.size()) - 1});
}

// Nearest-rank percentile, so the result is always one of the given times. For 10 values, p90 has
// rank 9 and index 8, while p99 rounds 9.9 up to rank 10 and index 9. The clamp keeps p = 0 on the
// first value. The vector is taken by value because nth_element reorders it.
double FrameTimeReport::Percentile(std::vector<double> ms, double p)
{
    if (ms.empty()) {
        return 0.0;
    }
    const double rank = std::ceil(p / 100.0 * static_cast<double>(ms.size()));
    const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(ms.size()))) - 1;
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(index), ms.end());
    return ms[index];
}

std::vector<std::string> FrameTimeReport::Lines() const
{
    std::vector<std::string> lines;
    if (frames.empty()) {
        return lines;
    }
    std::vector<double> all;
    all.reserve(frames.size());
    for (const Frame& frame : frames) {
        all.push_back(frame.ms);
    }
    lines.push_back("frame report: all: " + Summary(all));
    // One line per stretch on one scene, in the order they were played (frame numbers count from 1).
    std::size_t start = 0;
    // `end` stops one past the stretch. Three frames from `start` 0 give `end` 3, printed as
    // "1-3": counted from 1, the last frame's number equals `end`. `all` has the same order as
    // `frames`, so the same positions cut out the stretch.
    while (start < frames.size()) {
        std::size_t end = start;
        while (end < frames.size() && frames[end].scene == frames[start].scene) {
            ++end;
        }
        std::vector<double> stretch(all.begin() + static_cast<std::ptrdiff_t>(start),
                                    all.begin() + static_cast<std::ptrdiff_t>(end));
        const std::string& name = scenes[static_cast<std::size_t>(frames[start].scene)];
        lines.push_back("frame report: " + (name.empty() ? std::string("(no scene)") : name) + " (frames " +
                        std::to_string(start + 1) + "-" + std::to_string(end) + "): " + Summary(stretch));
        start = end;
    }
    // Indices are sorted instead of frames, so each frame keeps its number for the report.
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t named = std::min(LongestNamed, order.size());
    // Only the first `named` places need sorting. Equal times put the earlier frame first, which
    // keeps the output the same from call to call.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(named), order.end(),
                      [this](std::size_t a, std::size_t b) {
                          return frames[a].ms > frames[b].ms || (frames[a].ms == frames[b].ms && a < b);
                      });
    std::string longest = "frame report: longest:";
    for (std::size_t i = 0; i < named; ++i) {
        const Frame& frame = frames[order[i]];
        char text[120];
        std::snprintf(text, sizeof(text), " #%zu %.1f ms (%s)", order[i] + 1, frame.ms,
                      scenes[static_cast<std::size_t>(frame.scene)].c_str());
        longest += text;
        if (i + 1 < named) {
            longest += ",";
        }
    }
    lines.push_back(longest);
    return lines;
}

} // namespace engine
