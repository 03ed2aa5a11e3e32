/*
 * Checks the helpers behind save slots, film seeking, speed changes and held keys as plain calls,
 * with no window or running machine. Seeks and speeds answer an empty optional for an action that
 * isn't theirs, while loading a slot pairs its optional save with a note saying what happened.
 * Only the slot loading touches the disk, through small record files written to the test's
 * temporary directory. The tests share no state, so their order doesn't matter.
 */
#include "host/travel/time_controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/cli/options.h"
#include "host/keys/key_names.h"

namespace host {
namespace {

constexpr pc::Ticks kSecond = pc::kTicksPerSecond;

TEST(TimeControls, SaveSlotsGoRoundOneToNine) {
    EXPECT_EQ(nextSaveSlot(1), 2);
    EXPECT_EQ(nextSaveSlot(8), 9);
    EXPECT_EQ(nextSaveSlot(9), 1);
    EXPECT_EQ(saveSlotFileName(3), "slot-3.rec");
    EXPECT_EQ(saveSlotName(3), "slot 3");
}

TEST(TimeControls, FilmSeeksStayInsideTheFilm) {
    struct Case {
        HostAction action;
        pc::Ticks at;
        std::optional<pc::Ticks> to;
    };
    const pc::Ticks length = 45 * kSecond;
    // A seek moves 10 seconds and is clamped at both ends: back from 4 s would be -6 s and gives
    // 0, forward from 40 s would be 50 s and gives the length, 45 s.
    const Case cases[] = {
        {HostAction::Back, 25 * kSecond, 15 * kSecond},
        {HostAction::Back, 4 * kSecond, 0},
        {HostAction::Forward, 25 * kSecond, 35 * kSecond},
        {HostAction::Forward, 40 * kSecond, length},
        {HostAction::ToStart, 25 * kSecond, 0},
        {HostAction::ToEnd, 25 * kSecond, length},
        {HostAction::Pause, 25 * kSecond, std::nullopt},
        {HostAction::Faster, 25 * kSecond, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filmSeekTarget(c.action, c.at, length), c.to) << static_cast<int>(c.action);
}

TEST(TimeControls, SpeedsHalveAndDoubleWithinTheirLimits) {
    EXPECT_EQ(speedAfter(HostAction::Slower, 1), 0.5);
    EXPECT_EQ(speedAfter(HostAction::Slower, kSlowestSpeed), kSlowestSpeed);
    EXPECT_EQ(speedAfter(HostAction::Faster, 2), 4);
    EXPECT_EQ(speedAfter(HostAction::Faster, kFastestSpeed), kFastestSpeed);
    EXPECT_EQ(speedAfter(HostAction::Rewind, 1), std::nullopt);
    EXPECT_EQ(speedNote(0.5), "x0.5");
}

// Where a travel goes on, the PC's keys come to be those the player holds.
TEST(TimeControls, KeysToHoldReleaseWhatIsLetGoAndPressWhatIsHeld) {
    const std::uint8_t left = *makeCodeForName("left");
    const std::uint8_t right = *makeCodeForName("right");
    const std::uint8_t f1 = *makeCodeForName("f1");
    Recording record;
    record.events = {{10, left, true},  {20, f1, true},        {30, left, false},
                     {40, right, true}, {50, kPauseKey, true}, {60, left, true}};
    // Left and right down, f1 down, the pause key a press alone.
    EXPECT_EQ(keysToHold(record, {}),
              (std::vector<KeyChange>{{f1, false}, {left, false}, {right, false}}));
    EXPECT_EQ(keysToHold(record, {f1, left, right}), std::vector<KeyChange>{});
    const std::uint8_t up = *makeCodeForName("up");
    // Releases come before presses: up's make code, 0x48, is below left's, 0x4B, yet its press is
    // last.
    EXPECT_EQ(keysToHold(record, {f1, up}),
              (std::vector<KeyChange>{{left, false}, {right, false}, {up, true}}));
}

TEST(TimeControls, ASlotIsLoadedOnlyWhenItHoldsASave) {
    const std::filesystem::path dir = ::testing::TempDir();
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed back.
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string save = write("time_controls_save.rec",
                                   "1000 down f1\n2000.000000 travel save\n2000.000000 end saved "
                                   "xxh64 0000000000000001 0000000000000002 0000000000000003\n");
    // This one parses but has no end line, so it is refused as a save, not as a bad file.
    const std::string notSave = write("time_controls_record.rec", "1000 down f1\n");
    const std::string bad = write("time_controls_bad.rec", "1000 sideways f1\n");

    const SlotSave loaded = readSlotSave(save, 4);
    ASSERT_TRUE(loaded.save);
    EXPECT_EQ(loaded.save->end->at, 2 * kSecond);
    EXPECT_EQ(loaded.note, "loading slot 4");
    EXPECT_EQ(readSlotSave((dir / "time_controls_none.rec").string(), 4).note, "slot 4 is empty");
    EXPECT_EQ(readSlotSave(notSave, 4).note, "slot 4: not loaded: " + notSave + " is no save");
    const SlotSave unreadable = readSlotSave(bad, 4);
    EXPECT_FALSE(unreadable.save);
    // Searching back from position 0 matches only a prefix, which pins the file and line but
    // leaves the parser's own wording free.
    EXPECT_EQ(unreadable.note.rfind("slot 4: not loaded: " + bad + ":1: ", 0), 0u)
        << unreadable.note;
}

}  // namespace
}  // namespace host
