#include "graphics/real_line.h"

#include <cstdlib>

#include "graphics/low_res_screen.h"
#include "machine/speaker.h"
#include "runtime/real6.h"
#include "runtime/real6_context.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

// The tone of a step: the product of the two coordinates, kept to 16 bits.
void playStepTone(Context& ctx, std::int16_t minor, std::uint8_t major) {
    const auto product = static_cast<std::uint16_t>(static_cast<std::uint16_t>(minor) * major);
    playTone(ctx, product | ctx.image.get(var::soundMask));
}

enum class MajorAxis { X, Y };

// Steps the major coordinate from `from` to `to` inclusive (a byte counter, so `to` may be 255),
// accumulating the minor one by repeated addition of the slope.
void stepAlong(Context& ctx, MajorAxis axis, std::uint8_t colour, std::uint8_t from,
               std::uint8_t to, std::uint8_t minorStart, const Real6& slopeIn) {
    ContextRealFaults faults(ctx);
    const Real6 slope = slopeIn;
    Real6 minor = real6FromInt(minorStart);
    if (to < from) return;
    for (std::uint8_t major = from;; ++major) {
        const auto cellMinor = static_cast<std::uint16_t>(real6ToInt(minor, faults));
        if (axis == MajorAxis::X) {
            xorCell(ctx, major, cellMinor, colour);
        } else {
            xorCell(ctx, cellMinor, major, colour);
        }
        minor = real6Add(minor, slope, faults);
        playStepTone(ctx, real6ToInt(minor, faults), major);
        if (major == to) return;
    }
}

void stepAlongX(Context& ctx, std::uint8_t colour, std::uint8_t xFrom, std::uint8_t xTo,
                std::uint8_t yStart, const Real6& slope) {
    stepAlong(ctx, MajorAxis::X, colour, xFrom, xTo, yStart, slope);
}

void stepAlongY(Context& ctx, std::uint8_t colour, std::uint8_t yFrom, std::uint8_t yTo,
                std::uint8_t xStart, const Real6& slope) {
    stepAlong(ctx, MajorAxis::Y, colour, yFrom, yTo, xStart, slope);
}

Real6 ratio(std::int16_t numerator, std::int16_t denominator, RealFaultSink& faults) {
    return real6Div(real6FromInt(numerator), real6FromInt(denominator), faults);
}

std::int16_t difference(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::int16_t>(a - b);
}

}  // namespace

void drawRealLine(Context& ctx, std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                  std::uint8_t colour) {
    ContextRealFaults faults(ctx);
    const std::int16_t dx = difference(x2, x1);
    const std::int16_t dy = difference(y2, y1);
    if (std::abs(dx) > std::abs(dy)) {
        // Both slopes are worked out before the direction is chosen, as the old program did.
        const Real6 slopeForward = ratio(dy, dx, faults);
        const Real6 slopeBackward = ratio(difference(y1, y2), difference(x1, x2), faults);
        if (x2 > x1) {
            stepAlongX(ctx, colour, x1, x2, y1, slopeForward);
        } else {
            stepAlongX(ctx, colour, x2, x1, y2, slopeBackward);
        }
    } else if (dy == 0) {
        return;
    } else {
        // Diagonals are y-major.
        const Real6 slopeForward = ratio(dx, dy, faults);
        const Real6 slopeBackward = ratio(difference(x1, x2), difference(y1, y2), faults);
        if (y2 > y1) {
            stepAlongY(ctx, colour, y1, y2, x1, slopeForward);
        } else {
            stepAlongY(ctx, colour, y2, y1, x2, slopeBackward);
        }
    }
}

}  // namespace vortane
