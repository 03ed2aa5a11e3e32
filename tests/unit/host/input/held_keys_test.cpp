/*
 * Checks the record of which host keys and controller inputs, known by number, hold down which PC
 * key codes. Press and release return the change to pass on, or none when the PC should notice
 * nothing. Several sources may hold one code, which goes up only with the last of them.
 */
#include "host/input/held_keys.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr std::uint8_t kA = 30, kCtrl = 29, kUp = 72;

TEST(HeldKeys, PressAndReleaseGiveMakeAndBreak) {
    HeldKeys keys;
    EXPECT_EQ(keys.press(4, kA), (KeyChange{kA, true}));
    EXPECT_TRUE(keys.holds(4));
    EXPECT_FALSE(keys.holds(5));
    EXPECT_EQ(keys.release(4), (KeyChange{kA, false}));
    EXPECT_FALSE(keys.holds(4));
    EXPECT_TRUE(keys.empty());
}

TEST(HeldKeys, AHeldKeyPressedAgainRepeatsItsMakeCode) {
    HeldKeys keys;
    keys.press(4, kA);
    EXPECT_EQ(keys.press(4, kA), (KeyChange{kA, true}));
    EXPECT_EQ(keys.release(4), (KeyChange{kA, false}));
    // Repeated presses are not counted: one release was enough, and the second finds nothing held.
    EXPECT_EQ(keys.release(4), std::nullopt);
}

TEST(HeldKeys, ReleasingWhatWasNeverPressedGivesNothing) {
    HeldKeys keys;
    EXPECT_EQ(keys.release(4), std::nullopt);
}

TEST(HeldKeys, AKeyHeldByTwoSourcesIsReleasedByTheLast) {
    HeldKeys keys;
    keys.press(82, kUp);          // the host's cursor key
    keys.press(0x80000000, kUp);  // a controller's pad
    EXPECT_EQ(keys.release(82), std::nullopt);
    EXPECT_EQ(keys.release(0x80000000), (KeyChange{kUp, false}));
}

TEST(HeldKeys, LosingFocusReleasesEveryHeldKeyOnce) {
    HeldKeys keys;
    keys.press(4, kA);
    keys.press(224, kCtrl);
    keys.press(228, kCtrl);  // both Ctrl keys
    keys.press(82, kUp);
    keys.press(7, kA + 2);
    keys.release(7);
    // The order is that of the codes (29, 30, 72), not of the presses. Ctrl comes once for its two
    // keys, and the key already released is absent.
    const std::vector<KeyChange> expected = {{kCtrl, false}, {kA, false}, {kUp, false}};
    EXPECT_EQ(keys.releaseAll(), expected);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(keys.release(4), std::nullopt);  // the host's own release, later, changes nothing
    EXPECT_TRUE(keys.releaseAll().empty());
}

}  // namespace
}  // namespace host
