/*
 * Checks how a game controller's buttons and left stick stand for PC keys. Expected codes are
 * looked up by key name with makeCodeForName, so no code is spelled out here. A stick's value
 * becomes -1, 0 or 1, which picks the negative or positive key of its axis.
 */
#include "host/input/gamepad_map.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include "host/keys/key_names.h"

namespace host {
namespace {

TEST(GamepadMap, ButtonsStandForTheirKeys) {
    const struct {
        SDL_GameControllerButton button;
        const char* key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "f1"},
        {SDL_CONTROLLER_BUTTON_B, "f2"},
        {SDL_CONTROLLER_BUTTON_X, "space"},
        {SDL_CONTROLLER_BUTTON_START, "enter"},
        {SDL_CONTROLLER_BUTTON_BACK, "esc"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(makeCodeForButton(c.button), makeCodeForName(c.key)) << c.key;
    // The count catches a button that is added to the map without a row above.
    EXPECT_EQ(buttonKeys().size(), std::size(cases));
    for (auto button : {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_GUIDE,
                        SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_INVALID})
        EXPECT_EQ(makeCodeForButton(button), std::nullopt) << button;
}

TEST(GamepadMap, TheLeftStickIsTheArrowKeys) {
    const AxisKeys* x = keysForAxis(SDL_CONTROLLER_AXIS_LEFTX);
    const AxisKeys* y = keysForAxis(SDL_CONTROLLER_AXIS_LEFTY);
    // Both pointers are dereferenced below, so a missing axis has to end the test here.
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->negative, makeCodeForName("left"));
    EXPECT_EQ(x->positive, makeCodeForName("right"));
    EXPECT_EQ(y->negative, makeCodeForName("up"));
    EXPECT_EQ(y->positive, makeCodeForName("down"));
    EXPECT_EQ(keysForAxis(SDL_CONTROLLER_AXIS_RIGHTX), nullptr);
    EXPECT_EQ(keysForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), nullptr);
}

// The last direction decides which threshold applies: from rest the value must reach kStickPushed,
// while a pushed stick holds until it comes within kStickReleased of the centre, so jitter between
// the two changes nothing. A swing to the far side turns 1 into -1 with no 0 between.
TEST(GamepadMap, AStickCountsAsPushedFarFromTheCentreAndLetGoNearIt) {
    const struct {
        int previous;
        int value;
        int direction;
    } cases[] = {
        {0, 0, 0},
        {0, kStickPushed - 1, 0},
        {0, kStickPushed, 1},
        {0, 32767, 1},
        {0, -kStickPushed, -1},
        {0, -32768, -1},
        {1, kStickReleased + 1, 1},
        {1, kStickReleased, 0},
        {-1, -kStickReleased - 1, -1},
        {-1, -kStickReleased, 0},
        {1, -kStickPushed, -1},
        {-1, kStickReleased + 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stickDirection(c.previous, c.value), c.direction) << c.previous << " " << c.value;
}

}  // namespace
}  // namespace host
