/*
 * Checks how readKeys turns the value in the key latch into held flags, sound switching, a phasor
 * shot, an aborted game or a pause. Most tests write the latch directly, call readKeys and compare
 * the image. A value acts when it newly appears and is then remembered, so the order of latch
 * values matters as much as the values themselves. The pause test instead queues keyboard bytes at
 * set times, because the latch has to change while readKeys is still running.
 */
#include "game/read_keys.h"

#include <gtest/gtest.h>

#include "game/player_ship.h"
#include "machine/key_latch.h"
#include "pc/pc.h"
#include "play_setup.h"
#include "play_test_support.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

using play_setup::placeEnemies;
using play_setup::placeShip;
using play_test::divisorOf;
using play_test::Playfield;

// The tests go through this whole list after a key, so a change to a flag the key should leave
// alone is noticed too.
constexpr std::uint16_t kFlags[] = {var::leftHeld.offset, var::rightHeld.offset, var::upHeld.offset,
                                    var::downHeld.offset, var::fireHeld.offset};

void setAllFlags(Context& ctx, std::uint8_t value) {
    for (const std::uint16_t flag : kFlags) ctx.image.setImageByte(flag, value);
}

// Takes an int so that sums such as key::kLeft + key::kReleased, and values wider than a byte, can
// be passed without a cast.
void latch(Context& ctx, int value) {
    ctx.image.set(var::keyLatch, static_cast<std::int16_t>(value));
}

TEST(ReadKeys, MakeCodesSetTheirFlagAndClearTheOppositeOne) {
    const struct {
        std::uint8_t code;
        std::uint16_t set;
        std::uint16_t cleared;  // 0: none
    } cases[] = {
        {key::kUp, var::upHeld.offset, var::downHeld.offset},
        {key::kDown, var::downHeld.offset, var::upHeld.offset},
        {key::kLeft, var::leftHeld.offset, var::rightHeld.offset},
        {key::kRight, var::rightHeld.offset, var::leftHeld.offset},
        {key::kF1, var::fireHeld.offset, 0},
    };
    for (const auto& c : cases) {
        Context ctx;
        // The other flags are all set, or all clear when nothing is cleared, so that a change
        // to any of them shows.
        const std::uint8_t others = c.cleared == 0 ? 0 : 1;
        setAllFlags(ctx, others);
        ctx.image.setImageByte(c.set, 0);
        latch(ctx, c.code);
        readKeys(ctx);
        for (const std::uint16_t flag : kFlags) {
            // For kUp, upHeld goes from 0 to 1, downHeld from 1 to 0, and the other three stay 1.
            // For kF1 the four direction flags start at 0 and must stay there. The 0 for none
            // works only while no flag lies at offset 0.
            const int expected = flag == c.set ? 1 : flag == c.cleared ? 0 : others;
            EXPECT_EQ(ctx.image.imageByte(flag), expected) << int{c.code} << " flag " << flag;
        }
        EXPECT_EQ(ctx.image.get(var::currentKey), c.code);
        EXPECT_EQ(ctx.image.get(var::previousKey), c.code);
    }
}

TEST(ReadKeys, BreakCodesClearOnlyTheirOwnFlag) {
    const struct {
        std::uint8_t code;
        std::uint16_t cleared;
    } cases[] = {
        {key::kF1 + key::kReleased, var::fireHeld.offset},
        {key::kUp + key::kReleased, var::upHeld.offset},
        {key::kLeft + key::kReleased, var::leftHeld.offset},
        {key::kRight + key::kReleased, var::rightHeld.offset},
        {key::kDown + key::kReleased, var::downHeld.offset},
    };
    for (const auto& c : cases) {
        Context ctx;
        // Opposite flags are set together here, so a release that also cleared its opposite would
        // fail.
        setAllFlags(ctx, 1);
        latch(ctx, c.code);
        readKeys(ctx);
        for (const std::uint16_t flag : kFlags)
            EXPECT_EQ(ctx.image.imageByte(flag), flag == c.cleared ? 0 : 1) << int{c.code};
    }
}

TEST(ReadKeys, EscAbortsTheGameAndF9F10SwitchTheSound) {
    Context ctx;
    latch(ctx, key::kF9);
    readKeys(ctx);
    EXPECT_EQ(ctx.image.get(var::soundMask), 0x7FFF);
    latch(ctx, key::kF10);
    readKeys(ctx);
    EXPECT_EQ(ctx.image.get(var::soundMask), 0);
    // Read before Esc is latched, to show that the sound keys did not end the round.
    EXPECT_EQ(ctx.image.get(var::roundOver), 0);
    latch(ctx, key::kEsc);
    readKeys(ctx);
    EXPECT_EQ(ctx.image.get(var::roundOver), 1);
    EXPECT_EQ(ctx.image.get(var::aborted), 1);
}

TEST(ReadKeys, OtherValuesChangeNothingButAreRemembered) {
    // Only the low byte of the latch is taken as the key: 0x1234 is remembered as 0x34.
    for (const int value : {30, 158, 224, 0, 255, 0x1234}) {
        Context ctx;
        setAllFlags(ctx, 1);
        LegacyImage before = ctx.image;
        latch(ctx, value);
        readKeys(ctx);
        const auto low = static_cast<std::uint8_t>(value);
        EXPECT_EQ(ctx.image.get(var::currentKey), low);
        EXPECT_EQ(ctx.image.get(var::previousKey), low);
        // The snapshot receives the three expected writes, then every used byte must match. The
        // latch is expected to keep its full value, since readKeys does not clear it.
        before.set(var::keyLatch, static_cast<std::int16_t>(value));
        before.set(var::currentKey, low);
        before.set(var::previousKey, low);
        for (std::uint32_t offset = 0; offset < LegacyImage::kUsedBytes; ++offset)
            ASSERT_EQ(ctx.image.imageByte(static_cast<std::uint16_t>(offset)),
                      before.imageByte(static_cast<std::uint16_t>(offset)))
                << value << " at " << offset;
    }
}

TEST(ReadKeys, EachLatchValueActsOnce) {
    Context ctx;
    latch(ctx, key::kLeft);
    readKeys(ctx);
    // Cleared by hand, so that acting on the same latch value a second time would show as a 1.
    ctx.image.set(var::leftHeld, 0);
    readKeys(ctx);  // the repeats of a held key leave the latch as it was
    EXPECT_EQ(ctx.image.get(var::leftHeld), 0);

    // A release whose press was missed still clears its flag; the same value again does not.
    ctx.image.set(var::rightHeld, 1);
    latch(ctx, key::kRight + key::kReleased);
    readKeys(ctx);
    EXPECT_EQ(ctx.image.get(var::rightHeld), 0);
    ctx.image.set(var::rightHeld, 1);
    readKeys(ctx);
    EXPECT_EQ(ctx.image.get(var::rightHeld), 1);
}

TEST(ReadKeys, HeldF2FiresThePhasorOnce) {
    Playfield field;
    Context& ctx = field.ctx;
    // The phasor counts a shot only if it has a charge and an enemy is left; otherwise it just
    // clicks.
    placeEnemies(ctx, {{40, 20}});
    placeShip(ctx, 40, 90);
    ctx.image.set(var::phasorCharges, 3);
    latch(ctx, key::kF2);
    for (int frame = 0; frame < 5; ++frame) readKeys(ctx);
    EXPECT_EQ(ctx.image.get(var::shots), 1);
}

TEST(ReadKeys, LeftPressedWhileRightIsHeldTakesOverAndOutlivesRightsRelease) {
    Playfield field;
    Context& ctx = field.ctx;
    placeShip(ctx, 40, 50);
    // Right moves the ship from 40 to 41. Pressing left clears rightHeld, so it goes back to 40.
    // Releasing right leaves leftHeld set, giving 39, and releasing left stops it there.
    const struct {
        std::uint8_t code;
        std::uint8_t xAfterStep;
    } script[] = {
        {key::kRight, 41},
        {key::kLeft, 40},
        {key::kRight + key::kReleased, 39},
        {key::kLeft + key::kReleased, 39},
    };
    for (const auto& s : script) {
        latch(ctx, s.code);
        readKeys(ctx);
        moveShip(ctx);
        EXPECT_EQ(ctx.image.get(var::shipX), s.xAfterStep) << int{s.code};
    }
}

TEST(Pause, SpaceStandsStillUntilTheNextKeyPressWhichThenActs) {
    // In both cases the first release of space does not end the pause. In the second case the same
    // byte does end it, once space has been pressed again.
    const struct {
        std::vector<std::uint8_t> bytes;  // after space, one every 1000 ticks
        std::int16_t latchAtEnd;
    } cases[] = {
        {{key::kSpace + key::kReleased, key::kF1}, key::kF1},
        // Space pressed again ends the pause when it is let go.
        {{key::kSpace + key::kReleased, key::kSpace, key::kSpace, key::kSpace + key::kReleased},
         key::kSpace + key::kReleased},
    };
    for (const auto& c : cases) {
        Playfield field;
        Context& ctx = field.ctx;
        installKeyLatch(ctx);
        // Starts a sound before the pause, so that falling silent is a real change. The records
        // are cleared just before readKeys, which keeps this tone out of them.
        playTone(ctx, 1000);
        latch(ctx, key::kSpace);
        const pc::Ticks start = ctx.pc.now();
        // Byte i is due at start + 100000 * (i + 1), so the last one, which ends the pause, is due
        // at start + 100000 * size.
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            ctx.pc.keyboard().queue(start + 100000 * (i + 1), c.bytes[i]);
        field.forgetTones();
        field.host.speaker.clear();
        readKeys(ctx);
        const pc::Ticks lastKeyAt = start + 100000 * c.bytes.size();
        EXPECT_FALSE(ctx.pc.keyboard().hasQueued());
        EXPECT_GE(ctx.pc.now(), lastKeyAt);  // time passed while it stood
        EXPECT_EQ(ctx.image.get(var::keyLatch), c.latchAtEnd);
        // Silent from the press of space until the key that ended the pause, then the
        // background tone again.
        const auto& speaker = field.host.speaker;
        ASSERT_GE(speaker.size(), 2u);
        EXPECT_FALSE(speaker.front().sounding());
        // Silence has to come at the very tick readKeys was entered, before any waiting.
        EXPECT_EQ(speaker.front().at, start);
        EXPECT_TRUE(speaker.back().sounding());
        EXPECT_GE(speaker.back().at, lastKeyAt);
        EXPECT_EQ(field.tones(), std::vector<std::uint16_t>{divisorOf(Playfield::kBackgroundTone)});
        // The pause leaves the key that ended it in the latch without acting on it; this next call
        // does. F1 then sets fireHeld, while the release of space changes no flag.
        readKeys(ctx);
        EXPECT_EQ(ctx.image.get(var::fireHeld), c.latchAtEnd == key::kF1 ? 1 : 0);
    }
}

}  // namespace
}  // namespace vortane
