/*
 * Gathers timings during a run and turns them into a text report. start() marks the virtual, wall
 * and CPU time that the report measures from, so it has to come before report(). While the run
 * goes on, samples are only appended or counted; sorting and formatting wait until report(), which
 * works on copies and leaves the gathered figures as they are.
 */
#include "host/native/run_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "host/native/monotonic_clock.h"

namespace host {

namespace {

rusage usage() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u;
}

// Time in the program and time the kernel spent for it are added, over all threads of the process.
// Seconds are widened to 64 bits before the multiplication.
std::int64_t cpu_us() {
    const rusage u = usage();
    auto us = [](const timeval& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000 + t.tv_usec;
    };
    return us(u.ru_utime) + us(u.ru_stime);
}

double ms(std::int64_t us) {
    return static_cast<double>(us) / 1000;
}

// "median M ms, p99 P ms, max X ms" of the samples, which must not be empty.
std::string spread(std::vector<std::int64_t> samples) {
    // The figures are picked by rank without interpolation: of 200 sorted samples the median is
    // index 100, p99 index 198 and the maximum index 199. With 100 samples or fewer, p99 is the
    // maximum. The vector is taken by value, so sorting leaves the caller's order alone.
    std::sort(samples.begin(), samples.end());
    char text[96];
    std::snprintf(text, sizeof text, "median %.3f ms, p99 %.3f ms, max %.3f ms",
                  ms(samples[samples.size() / 2]), ms(samples[samples.size() * 99 / 100]),
                  ms(samples.back()));
    return text;
}

// "#N T ms, ..." of the five largest samples, N counting from 0 in the order they came.
std::string longest(const std::vector<std::int64_t>& samples) {
    std::vector<std::size_t> order(samples.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t shown = std::min<std::size_t>(5, order.size());
    // Positions are sorted instead of the values, so that each figure keeps its frame number.
    // Samples of 5000, 9000 and 7000 µs give "#1 9.000 ms, #2 7.000 ms, #0 5.000 ms".
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown),
                      order.end(),
                      [&](std::size_t a, std::size_t b) { return samples[a] > samples[b]; });
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        char one[48];
        std::snprintf(one, sizeof one, "%s#%zu %.3f ms", i ? ", " : "", order[i],
                      ms(samples[order[i]]));
        text += one;
    }
    return text;
}

}  // namespace

void RunStats::start(pc::Ticks at) {
    startTicks_ = at;
    startWall_us_ = monotonicNow_us();
    startCpu_us_ = cpu_us();
}

// Builds and totals are stored for skipped frames too, so an index into frames_us_ is the frame's
// number in the run. Present times are kept only for presented frames, so that skipped ones do not
// pull their median down.
void RunStats::addFrame(const FrameCost& cost, bool late) {
    builds_us_.push_back(cost.build_us);
    frames_us_.push_back(cost.build_us + cost.present_us);
    if (cost.presented)
        presents_us_.push_back(cost.present_us);
    else
        ++skippedFrames_;
    if (late) ++lateFrames_;
}

std::string RunStats::report(pc::Ticks end) const {
    // Time away is taken out before anything is divided by wall time, and the floor of 1 µs keeps
    // those divisions from having a zero divisor.
    const std::int64_t wallSpent_us =
        std::max<std::int64_t>(monotonicNow_us() - startWall_us_ - away_us_, 1);
    const double wall_s = static_cast<double>(wallSpent_us) / 1e6;
    // An end before the start counts as 0 s of virtual time.
    const double virtual_s = end >= startTicks_ ? pc::ticksToSeconds(end - startTicks_) : 0;
    char line[160];
    std::string out;
    auto add = [&out](const std::string& text) { out += "vortane: stats: " + text + '\n'; };

    // A ratio below 1 means virtual time fell behind: 10 s virtual in 10.5 s wall prints 0.95238.
    std::snprintf(line, sizeof line, "virtual/wall %.5f (%.3f s virtual in %.3f s wall)",
                  virtual_s / wall_s, virtual_s, wall_s);
    std::string first = line;
    if (away_us_ > 0) {
        std::snprintf(line, sizeof line, ", %.3f s away left out",
                      static_cast<double>(away_us_) / 1e6);
        first += line;
    }
    // A lag of 0 is a real figure and is printed; only the initial -1 hides it, and the wait rate
    // with it.
    if (largestLag_us_ >= 0) {
        std::snprintf(line, sizeof line, ", largest lag %.3f ms, %.0f waits a second",
                      ms(largestLag_us_), static_cast<double>(waits_) / wall_s);
        first += line;
    }
    add(first);
    // The check is required, not just tidy: spread() reads elements of its samples and must not
    // get an empty list.
    if (!keys_us_.empty())
        add("key event to port 60h " + spread(keys_us_) + " (" + std::to_string(keys_us_.size()) +
            " keys)");
    if (!builds_us_.empty()) {
        std::snprintf(line, sizeof line,
                      "frames %zu: %zu presented, %d skipped (nothing changed), %d late (over a "
                      "frame behind)",
                      builds_us_.size(), presents_us_.size(), skippedFrames_, lateFrames_);
        add(line);
        add("frame build " + spread(builds_us_));
        // Presents need their own check, since a run whose frames were all skipped has builds but
        // no present times.
        if (!presents_us_.empty()) add("frame present " + spread(presents_us_));
        add("longest frames " + longest(frames_us_));
    }
    const rusage u = usage();
    // CPU time is summed over threads, so the share can pass 100 %: 15 s of CPU in 10 s of wall
    // time prints 150.0. Linux gives ru_maxrss in kilobytes, hence the division by 1024 for MB.
    std::snprintf(
        line, sizeof line, "CPU %.1f %% of wall time, peak RSS %.1f MB",
        static_cast<double>(cpu_us() - startCpu_us_) / static_cast<double>(wallSpent_us) * 100,
        static_cast<double>(u.ru_maxrss) / 1024);
    add(line);
    return out;
}

}  // namespace host
