#include "pc/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "pc/pcm_sample.h"

namespace pc {

namespace {

constexpr std::uint64_t kMasterClock_hz = 14318180;
static_assert(static_cast<double>(kMasterClock_hz) == kMasterClock_hz);

// One sample lasts kSampleTicksNum / kSampleTicksDen ticks (715909 / 2400).
constexpr std::uint64_t kClockGcd = std::gcd(kMasterClock_hz, std::uint64_t{kSampleRate_hz});
constexpr std::uint64_t kSampleTicksNum = kMasterClock_hz / kClockGcd;
constexpr std::uint64_t kSampleTicksDen = kSampleRate_hz / kClockGcd;

// Where a moment falls among the samples: `index + remainder / kSampleTicksNum`.
struct SamplePosition {
    std::uint64_t index;
    std::uint64_t remainder;
};

SamplePosition samplePosition(Ticks t) {
    const std::uint64_t part = (t % kSampleTicksNum) * kSampleTicksDen;
    return {(t / kSampleTicksNum) * kSampleTicksDen + part / kSampleTicksNum,
            part % kSampleTicksNum};
}

// A mode 3 square wave is high for half its count and low for the other half, each PIT clock
// being 12 ticks.
constexpr Ticks halfPeriodTicks(std::uint32_t divisor) {
    return Ticks{divisor} * kTicksPerPitClock / 2;
}

// A tone at or above half the sample rate has no component the output can carry.
constexpr bool audible(std::uint32_t divisor) {
    return kMasterClock_hz < std::uint64_t{divisor} * kTicksPerPitClock * (kSampleRate_hz / 2);
}

std::uint32_t validDivisor(std::uint32_t divisor) {
    return divisor == 0 ? 65536u : std::min<std::uint32_t>(divisor, 65536u);
}

// Band-limited step: the running integral of a Kaiser-windowed sinc with its cutoff at 21 kHz,
// made causal by a delay of half its length. A step goes into the output as its rise within each
// sample, so that adding up the rises gives the band-limited step exactly. Rows are
// tabulated at kPhases fractional positions of the step (plus the one after the last, so that
// neighbouring rows can be interpolated); each sums to exactly 1, the step's full height.
constexpr int kTaps = SpeakerSynth::kKernelTaps;
constexpr int kImpulseLength = kTaps - 1;  // so that kTaps rows of rise cover any position
constexpr int kPhases = 256;
constexpr double kCutoff = 21000.0 / kSampleRate_hz;  // cycles per sample
constexpr double kKaiserBeta = 8.6;
using KernelRow = std::array<double, kTaps>;

double besselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; term > 1e-17 * sum; ++k) {
        const double factor = x / (2.0 * k);
        term *= factor * factor;
        sum += term;
    }
    return sum;
}

double impulseAt(double x) {
    const double half = kImpulseLength / 2.0;
    const double u = x - half;
    const double sinc =
        u == 0.0 ? 2.0 * kCutoff
                 : std::sin(2.0 * std::numbers::pi * kCutoff * u) / (std::numbers::pi * u);
    const double edge = u / half;
    const double window =
        besselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - edge * edge))) / besselI0(kKaiserBeta);
    return sinc * window;
}

std::vector<KernelRow> makeKernel() {
    // The step at every 1/kPhases of a sample, by Simpson's rule on each interval.
    constexpr int kPoints = kImpulseLength * kPhases + 1;
    std::vector<double> step(kPoints, 0.0);
    const double h = 1.0 / kPhases;
    for (int i = 1; i < kPoints; ++i) {
        const double x = (i - 1) * h;
        step[i] =
            step[i - 1] + h / 6.0 * (impulseAt(x) + 4.0 * impulseAt(x + h / 2) + impulseAt(x + h));
    }
    auto stepAt = [&](int point) { return step[std::clamp(point, 0, kPoints - 1)]; };

    std::vector<KernelRow> rows(kPhases + 1);
    for (int phase = 0; phase <= kPhases; ++phase) {
        // Row `phase`: the rise within samples 1..kTaps of a step placed `phase / kPhases` of a
        // sample after sample 0.
        KernelRow& row = rows[phase];
        double sum = 0.0;
        for (int k = 0; k < kTaps; ++k) {
            row[k] = stepAt((k + 1) * kPhases - phase) - stepAt(k * kPhases - phase);
            sum += row[k];
        }
        for (double& rise : row) rise /= sum;
    }
    return rows;
}

// A row with the difference to the next one, for interpolating between them.
struct KernelPhase {
    KernelRow rise;
    KernelRow slope;
};

std::vector<KernelPhase> makePhases() {
    const std::vector<KernelRow> rows = makeKernel();
    std::vector<KernelPhase> phases(kPhases);
    for (std::size_t phase = 0; phase < phases.size(); ++phase) {
        phases[phase].rise = rows[phase];
        for (std::size_t k = 0; k < kTaps; ++k)
            phases[phase].slope[k] = rows[phase + 1][k] - rows[phase][k];
    }
    return phases;
}

const std::vector<KernelPhase>& kernel() {
    static const std::vector<KernelPhase> phases = makePhases();
    return phases;
}

// One-pole high-pass at 20 Hz: y[n] = x[n] - x[n-1] + pole * y[n-1], where x[n] - x[n-1] is
// exactly the stream of rises, so one recursion both builds the wave and blocks its DC.
constexpr double kPole = 1.0 - 2.0 * std::numbers::pi * 20.0 / kSampleRate_hz;
// Below this the decaying filter state is flushed to zero rather than left to go subnormal.
constexpr double kSilenceFloor = 1e-30;

}  // namespace

std::uint64_t samplesBefore(Ticks t) {
    const SamplePosition p = samplePosition(t);
    return p.index + (p.remainder != 0 ? 1 : 0);
}

void SpeakerSynth::addEvent(const SpeakerEvent& event) {
    SpeakerEvent queued = event;
    queued.at = std::max({event.at, lastEventAt_, renderedUntil_});
    queued.divisor = validDivisor(event.divisor);
    lastEventAt_ = queued.at;
    queue_.push_back(queued);
}

void SpeakerSynth::renderUntil(Ticks t, std::vector<std::int16_t>& out) {
    if (t <= renderedUntil_) return;
    // Every sample before `t` is written in place, in order.
    const std::size_t first = out.size();
    out.resize(first + static_cast<std::size_t>(samplesBefore(t) - emitted_));
    std::int16_t* next = out.data() + first;
    while (!queue_.empty() && queue_.front().at < t) {
        const SpeakerEvent event = queue_.front();
        queue_.pop_front();
        // The counter's own changes at the event's moment come first, whatever the chunking.
        runWaveUntil(event.at, true, next);
        apply(event, next);
    }
    runWaveUntil(t, false, next);
    emitBefore(samplesBefore(t), next);
    renderedUntil_ = t;
}

void SpeakerSynth::setVolume(double volume) {
    volume_ = volume > 0.0 ? std::min(volume, 1.0) : 0.0;  // NaN too, so that levels stay finite
}

void SpeakerSynth::runWaveUntil(Ticks limit, bool inclusive, std::int16_t*& out) {
    if (!gate_) return;
    if (limit == 0 && !inclusive) return;
    const Ticks last = inclusive ? limit : limit - 1;
    while (nextToggle_ <= last) {
        if (cycleDivisor_ == reloadDivisor_ && (!data_ || !audible(cycleDivisor_))) {
            // Nothing the output carries changes: skip whole cycles, keeping the phase.
            const Ticks period = 2 * halfPeriodTicks(cycleDivisor_);
            nextToggle_ += (last - nextToggle_) / period * period;
        }
        const Ticks at = nextToggle_;
        outputHigh_ = !outputHigh_;
        if (outputHigh_) cycleDivisor_ = reloadDivisor_;
        nextToggle_ = at + halfPeriodTicks(cycleDivisor_);
        setLevel(at, levelNow(), out);
    }
}

void SpeakerSynth::apply(const SpeakerEvent& event, std::int16_t*& out) {
    const bool gatedOn = event.timerGate && !gate_;
    gate_ = event.timerGate;
    data_ = event.speakerData;
    reloadDivisor_ = event.divisor;
    if (gatedOn) {
        outputHigh_ = true;
        cycleDivisor_ = event.divisor;
        nextToggle_ = event.at + halfPeriodTicks(cycleDivisor_);
    }
    setLevel(event.at, levelNow(), out);
}

int SpeakerSynth::levelNow() const {
    if (!gate_ || !data_ || !audible(cycleDivisor_)) return 0;
    return outputHigh_ ? 1 : -1;
}

void SpeakerSynth::setLevel(Ticks at, int level, std::int16_t*& out) {
    if (level == level_) return;
    const double step = level - level_;
    level_ = level;

    const SamplePosition p = samplePosition(at);
    // Samples up to p.index come before the step, and before every later one; the step's rises
    // start with the next sample to go out.
    emitBefore(p.index + 1, out);
    makeRoomForStep();

    const std::uint64_t scaled = p.remainder * kPhases;
    const KernelPhase& row = kernel()[static_cast<std::size_t>(scaled / kSampleTicksNum)];
    const double blend = static_cast<double>(scaled % kSampleTicksNum) / kSampleTicksNum;
    std::array<double, kTaps> rises;
    for (std::size_t k = 0; k < kTaps; ++k) rises[k] = step * (row.rise[k] + blend * row.slope[k]);
    double* const first = &pending_[static_cast<std::size_t>(emitted_ - pendingBase_)];
    for (std::size_t k = 0; k < kTaps; ++k) first[k] += rises[k];
    pendingEnd_ = emitted_ + kTaps;
}

void SpeakerSynth::makeRoomForStep() {
    // Both within the buffer's length, so a size_t on every target.
    const auto offset = static_cast<std::size_t>(emitted_ - pendingBase_);
    if (offset <= kPendingSize - kTaps) return;
    // What is still to go out moves to the front; the rest of the buffer, gone out, is cleared.
    const auto kept = static_cast<std::size_t>(pendingEnd_ > emitted_ ? pendingEnd_ - emitted_ : 0);
    if (kept > 0)
        std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(offset), kept, pending_.begin());
    std::fill(pending_.begin() + kept, pending_.end(), 0.0);
    pendingBase_ = emitted_;
}

void SpeakerSynth::emitBefore(std::uint64_t sample, std::int16_t*& out) {
    const double scale = volume_ * 32767.0;
    double filtered = filtered_;
    // Each sample costs its step of the filter's recursion, which no shortcut could round as it
    // does. The flush to zero is a branch, rarely taken, rather than a select, which would make
    // that chain from sample to sample longer.
    const std::uint64_t risesEnd = std::min(sample, pendingEnd_);
    for (; emitted_ < risesEnd; ++emitted_) {
        filtered = pending_[static_cast<std::size_t>(emitted_ - pendingBase_)] + kPole * filtered;
        if (std::abs(filtered) < kSilenceFloor) [[unlikely]] {
            filtered = 0.0;
            *out++ = 0;
            continue;
        }
        *out++ = pcmSample(filtered * scale);
    }
    // With no step pending the rises are zero, and adding zero changes no product: the filter
    // only decays, until it is flushed to zero, from which sample on the output is silence.
    for (; emitted_ < sample; ++emitted_) {
        filtered = kPole * filtered;
        if (std::abs(filtered) < kSilenceFloor) {
            filtered = 0.0;
            break;
        }
        *out++ = pcmSample(filtered * scale);
    }
    if (emitted_ < sample) {
        out = std::fill_n(out, sample - emitted_, std::int16_t{0});
        emitted_ = sample;
    }
    filtered_ = filtered;
}

}  // namespace pc
