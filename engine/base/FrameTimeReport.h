#pragma once

#include <string>
#include <vector>

namespace engine {

// Wall times of a window's frames, summed up at exit so the game's smoothness can be measured from
// outside: percentiles p50/p90/p99, the longest frame and how many frames took over 50 ms, for the
// whole run and for each stretch on one scene, with the longest frames and where they fell.
class FrameTimeReport {
public:
    // A frame is "long" past this many milliseconds (three frames missed at 60 a second).
    static constexpr double LongFrameMs = 50.0;
    // How many of the longest frames the report names.
    static constexpr std::size_t LongestNamed = 8;

    // Records one frame of `seconds` wall time spent on `scene` (a frame's time up to the next frame).
    void Add(double seconds, const std::string& scene);
    // The report's lines (none without frames), each starting "frame report: ".
    std::vector<std::string> Lines() const;

    // The p-th percentile (0 < p <= 100) of frame times in milliseconds by nearest rank; 0 when empty.
    static double Percentile(std::vector<double> ms, double p);

private:
    struct Frame {
        double ms = 0;
        int scene = 0;
    };
    std::vector<Frame> frames;
    std::vector<std::string> scenes;
};

} // namespace engine
