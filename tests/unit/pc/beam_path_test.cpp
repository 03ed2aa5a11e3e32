// The beam path answers the status port exactly as the beam's arithmetic does, for any register
// values and any order of questions: the arithmetic below is the plain definition, one division
// per question and a scan along the edges for the next change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>

#include "pc/beam.h"
#include "pc/cga_registers.h"

namespace pc {
namespace {

std::uint8_t statusByArithmetic(const BeamTiming& t, Ticks now) {
    const Ticks inFrame = now % t.frameTicks();
    const auto line = static_cast<std::uint32_t>(inFrame / t.lineTicks);
    const Ticks inLine = inFrame % t.lineTicks;
    std::uint8_t value = 0;
    if (line >= t.activeLines || inLine >= t.activeTicks) value |= status::kDisplayInactive;
    if (line >= t.vsyncStart && line < t.vsyncStart + t.vsyncLines) value |= status::kVerticalSync;
    return value;
}

Ticks nextChangeByScan(const BeamTiming& t, Ticks now, std::uint8_t mask) {
    const std::uint8_t before = statusByArithmetic(t, now) & mask;
    const Ticks frame = t.frameTicks();
    Ticks lineStart = now - now % t.lineTicks;
    for (Ticks scanned = 0; scanned <= 2 * frame; scanned += t.lineTicks) {
        for (Ticks edge : {lineStart + t.activeTicks, lineStart + t.lineTicks}) {
            if (edge > now && (statusByArithmetic(t, edge) & mask) != before) return edge;
        }
        lineStart += t.lineTicks;
    }
    return now + frame;
}

// A wait that lets any retrace in progress end and then polls for the next to begin.
Ticks retraceStartByScan(const BeamTiming& t, Ticks now) {
    if ((statusByArithmetic(t, now) & status::kDisplayInactive) != 0)
        now = nextChangeByScan(t, now, status::kDisplayInactive);
    return nextChangeByScan(t, now, status::kDisplayInactive);
}

CrtcRegisters registers(std::initializer_list<std::uint8_t> values) {
    CrtcRegisters r{};
    std::copy(values.begin(), values.end(), r.begin());
    return r;
}

CrtcRegisters textRegisters() {
    CrtcRegisters r{};
    std::copy(kTextCrtc.begin(), kTextCrtc.end(), r.begin());
    return r;
}

TEST(BeamPath, AnswersAsTheArithmeticForAnyRegistersAndAnyOrderOfQuestions) {
    // R0 R1 R2 R3 R4 R5 R6 R7 R8 R9
    const CrtcRegisters setUps[] = {
        textRegisters(),
        registers({0x71, 0x50, 0x5A, 0x0A, 0x7F, 0x06, 0x64, 0x70, 0x02, 0x01}),  // 160 x 100
        registers({0x38, 0x28, 0x2D, 0x0A, 0x1F, 0x06, 0x19, 0x1C, 0x02, 0x07}),  // 40 x 25
        registers({0x10, 0x00, 0, 0, 0x03, 0x00, 0x02, 0x01, 0, 0x00}),  // no displayed columns
        registers({0x10, 0xFF, 0, 0, 0x03, 0x02, 0x7F, 0x03, 0, 0x01}),  // all columns displayed
        registers({0x00, 0x00, 0, 0, 0x00, 0x00, 0x00, 0x00, 0, 0x00}),  // one line of one clock
        registers({0x05, 0x02, 0, 0, 0x02, 0x1F, 0x01, 0x7F, 0, 0x1F}),  // sync beyond the frame
        registers({0x05, 0x02, 0, 0, 0x01, 0x00, 0x01, 0x00, 0, 0x00}),  // sync from line 0 on
    };
    std::mt19937_64 random(7);
    for (std::size_t s = 0; s < std::size(setUps); ++s) {
        const BeamTiming timing = BeamTiming::from(setUps[s]);
        BeamPath path(BeamTiming::from(setUps[(s + 1) % std::size(setUps)]));
        path.retime(timing);
        const Ticks frame = timing.frameTicks();
        Ticks now = 3 * frame + 5;
        for (int i = 0; i < 4000; ++i) {
            // Mostly onwards to the next change, as polling loops go; sometimes a jump either way.
            const auto mask = static_cast<std::uint8_t>(random() % 16);
            switch (random() % 5) {
                case 0:
                    now = random() % (50 * frame);
                    break;
                case 1:
                    now += random() % 3;
                    break;
                case 2: {
                    // The display turns on and off, or never: then there is no retrace to wait for.
                    const Ticks start = path.nextRetraceStart(now);
                    if (!path.changes(status::kDisplayInactive)) {
                        ASSERT_EQ(start, kNever) << s << " at " << now;
                        break;
                    }
                    ASSERT_EQ(start, retraceStartByScan(timing, now)) << s << " at " << now;
                    now = start;
                    break;
                }
                default:
                    now = path.nextChange(now, mask);
                    break;
            }
            ASSERT_EQ(path.status(now), statusByArithmetic(timing, now)) << s << " at " << now;
            ASSERT_EQ(path.nextChange(now, mask), nextChangeByScan(timing, now, mask))
                << s << " at " << now << " mask " << int{mask};
        }
    }
}

}  // namespace
}  // namespace pc
