/*
 * Drives the time-travel key logic with made-up key actions and checks which hooks it calls. A
 * recording subclass turns each hook call into a line of text, and the tests compare the whole
 * log, so a missing, extra or reordered call fails. One test covers play, the other a film, where
 * the position and length passed with each action decide the seeks.
 */
#include "host/travel/time_travel_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

constexpr pc::Ticks kSecond = pc::kTicksPerSecond;

// Says what each hook was asked, a line each; a rewind looks at whether it is still held.
struct Keys : TimeTravelKeys {
    using TimeTravelKeys::TimeTravelKeys;
    std::vector<std::string> asked;
    void saveToSlot(pc::Ticks at) override { asked.push_back("save " + std::to_string(at)); }
    void loadSlot() override { asked.push_back("load " + std::to_string(slot())); }
    void rewindFrom(pc::Ticks) override {
        asked.push_back(rewinding() ? "rewind held" : "rewind not held");
    }
    // Whole seconds only: the division drops any remainder, so 45 * kSecond logs as "seek 45".
    void seekTo(pc::Ticks to) override { asked.push_back("seek " + std::to_string(to / kSecond)); }
    // Reads speed() during the call, so the log shows that the new speed is set before the hook
    // runs.
    void speedChanged(pc::Ticks) override { asked.push_back("speed " + speedNote(speed())); }
    void note(const std::string& text) override { asked.push_back("note " + text); }

    void press(HostAction action, bool down = true) { takeAction({action, down}, kSecond, 0); }
};

TEST(TimeTravelKeys, PlayChoosesSlotsSavesLoadsRewindsAndChangesSpeed) {
    Keys keys(false, 1);
    keys.press(HostAction::NextSlot);
    keys.press(HostAction::NextSlot, false);
    keys.press(HostAction::Save);
    keys.press(HostAction::Load);
    keys.press(HostAction::Rewind);
    // No release was sent, yet the hold logged inside rewindFrom is over once takeAction returns.
    EXPECT_FALSE(keys.rewinding());
    keys.press(HostAction::FastForward);
    keys.press(HostAction::FastForward);  // a repeat changes nothing
    keys.press(HostAction::FastForward, false);
    keys.press(HostAction::Faster);
    keys.press(HostAction::Pause);  // a film's
    EXPECT_EQ(keys.asked, (std::vector<std::string>{
                              "note slot 2",
                              "save " + std::to_string(kSecond),
                              "load 2",
                              "rewind held",
                              "speed x4",
                              "note x4",
                              "speed x1",
                              "note x1",
                              "speed x2",
                              "note x2",
                          }));
    EXPECT_FALSE(keys.paused());
}

TEST(TimeTravelKeys, AFilmPausesSeeksAndChangesItsSpeedAndNothingElse) {
    Keys keys(true, 1);
    const pc::Ticks length = 45 * kSecond;
    // The release follows at the same position; it must add no line and leave a pause in force.
    const auto press = [&](HostAction action, pc::Ticks at) {
        keys.takeAction({action, true}, at, length);
        keys.takeAction({action, false}, at, length);
    };
    press(HostAction::Pause, 5 * kSecond);
    EXPECT_TRUE(keys.paused());
    // Back from second 5 lands on 0 and Forward from second 40 on 45, the film's two ends.
    press(HostAction::Back, 5 * kSecond);
    press(HostAction::Forward, 40 * kSecond);
    press(HostAction::ToEnd, 5 * kSecond);
    press(HostAction::Slower, 5 * kSecond);
    press(HostAction::Save, 5 * kSecond);
    press(HostAction::Rewind, 5 * kSecond);
    EXPECT_EQ(keys.asked, (std::vector<std::string>{"seek 0", "seek 45", "seek 45", "speed x0.5",
                                                    "note x0.5"}));
    // Still paused after the seeks and the speed change.
    EXPECT_EQ(keys.state(), (TimeTravelKeys::State{kFirstSaveSlot, 1, 0.5, true}));
}

}  // namespace
}  // namespace host
