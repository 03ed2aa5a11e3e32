/*
 * Drives the PC speaker through timer channel 2 and the system control port, and steps a
 * background sound through tables in the data block. Each warble call moves one step on, works out
 * a tone from the table and the current scale, and sends it through playTone. Step, scale and
 * direction live in the image between calls.
 */
#include "machine/speaker.h"

#include <cstdlib>

#include "pc/pc.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kSpeakerBits =
    pc::system_control::kTimerGate | pc::system_control::kSpeakerData;
constexpr std::uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3, binary
constexpr std::uint16_t kWarbleTones = 11481;
constexpr std::uint16_t kWarbleToneIndex = 11494;
constexpr std::uint16_t kWarbleColours = 11526;
constexpr std::uint8_t kWarbleSteps = 32;
// Where the old program divided by the warble's scale; a division fault reports it.
constexpr std::uint16_t kWarbleDivideOffset = 0x0E5B;

}  // namespace

void playTone(Context& ctx, std::uint16_t value) {
    // The timer's divisor has 16 bits: 1193181 / 18 = 66287 would not fit, while 1193181 / 19 =
    // 62799 does.
    if (value <= 18) return;
    const auto divisor = static_cast<std::uint16_t>(kTimerInput_hz / value);
    const std::uint8_t control = ctx.pc.in(pc::Port::SystemControl);
    // The channel is programmed only when the speaker is off; a sounding one just gets a new
    // divisor. For 1000 that is 1193 = 0x04A9, sent as 0xA9, then 0x04.
    if ((control & kSpeakerBits) == 0) {
        ctx.pc.out(pc::Port::SystemControl, control | kSpeakerBits);
        ctx.pc.out(pc::Port::PitControl, kChannel2SquareWave);
    }
    ctx.pc.out(pc::Port::PitChannel2, static_cast<std::uint8_t>(divisor));
    ctx.pc.out(pc::Port::PitChannel2, static_cast<std::uint8_t>(divisor >> 8));
}

// Clears the gate and data bits, so the next playTone programs the channel again.
void speakerOff(Context& ctx) {
    ctx.pc.out(pc::Port::SystemControl, ctx.pc.in(pc::Port::SystemControl)&0xFC);
}

void warble(Context& ctx) {
    LegacyImage& image = ctx.image;
    image.set(var::warbleStep, static_cast<std::uint8_t>(image.get(var::warbleStep) + 1));
    if (image.get(var::warbleStep) == kWarbleSteps + 1) {
        image.set(var::warbleStep, 1);
        const std::int16_t scale = image.get(var::warbleScale);
        if (scale >= 2)
            image.set(var::warbleDirection,
                      static_cast<std::int16_t>(-image.get(var::warbleDirection)));
        if (scale <= -2)
            image.set(var::warbleDirection,
                      static_cast<std::int16_t>(-image.get(var::warbleDirection)));
        // A positive scale multiplies the tone and a negative one divides it, so -1 leaves it as
        // it is and 0 and 1 are skipped. With a direction of one, the scale goes 2, -1, -2, -1, 2:
        // a base of 400 sounds as 800, 400, 200, 400, 800.
        do {
            image.set(var::warbleScale, static_cast<std::int16_t>(image.get(var::warbleScale) +
                                                                  image.get(var::warbleDirection)));
        } while (image.get(var::warbleScale) == 0 || image.get(var::warbleScale) == 1);
    }

    const std::uint8_t step = image.get(var::warbleStep);
    // The step picks a byte, and that byte picks a two-byte tone. Steps count from 1, so the first
    // index byte read is at 11495.
    const std::int16_t base = ctx.block.blockWord(static_cast<std::uint16_t>(
        kWarbleTones +
        2 * ctx.block.blockByte(static_cast<std::uint16_t>(kWarbleToneIndex + step))));
    const std::int16_t scale = image.get(var::warbleScale);
    if (scale > 0) {
        image.set(var::backgroundTone,
                  static_cast<std::uint16_t>(static_cast<std::uint16_t>(base) *
                                             static_cast<std::uint32_t>(scale)));
    } else {
        const auto magnitude = static_cast<std::int16_t>(-static_cast<std::int32_t>(scale));
        const auto quotient = ctx.pc.divideSigned(base, magnitude, kWarbleDivideOffset);
        image.set(var::backgroundTone,
                  static_cast<std::uint16_t>(quotient ? quotient->quotient : 0));
    }
    // The mask 0x7FFF lifts a tone to at least 32767, a divisor of 36 or less and so about 33 kHz
    // or more. With a mask of 0, a tone of 18 or less is ignored and the previous one goes on
    // sounding.
    playTone(ctx, image.get(var::backgroundTone) | image.get(var::soundMask));
    if (image.get(var::gameStartPending) != 0)
        ctx.pc.out(pc::Port::ColourSelect,
                   ctx.block.blockByte(static_cast<std::uint16_t>(kWarbleColours + step)));
}

}  // namespace vortane
