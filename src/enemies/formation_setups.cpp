/*
 * Holds the set-up of each round as data: one row per letter, with the icons to copy, the tables
 * its type needs and the parameters it starts with. Letters A to O are formations of types 1 to 5,
 * and W is the warp. setUpOf finds a row by its letter; nothing here writes to the game state. The
 * values reach the enemy code through shared variables: roundType selects the entry in the table
 * of enemy types, rowLimit is where fallers enter again, and hitsToEndRound is what their hits
 * count down. A compile-time check ties table lengths to parameters.
 */
#include "enemies/formation_setups.h"

#include "state/game_state_variables.h"

namespace vortane {

namespace {

// Names an icon in the data block by its address and its length in 16-bit words. A formation's
// icons lie one after another, so a longer copy would run into the next: copy(12061, 42) takes 84
// bytes, 12061..12144, and the next icon starts at 12145. The type's code decides which slots must
// be filled. Divers use slots 1 to 3, and J gives slot 3, the dive, the same icon as slot 1, the
// left course. Plain fallers (F) need all four to show damage, the variant (I) only two.
constexpr SlotCopy copy(std::uint16_t blockAddress, std::uint8_t words) {
    return {blockAddress, words};
}

using enum Param;

// Block addresses 11559..14306 hold the formations' icons and tables, each read by the set-ups
// below; 11694..11701 (iconRowOffset) and 12059..12060 are read by none of them.
// clang-format off
constexpr std::array<SetUp, 16> kSetUps{{
    {.letter = 'A', .kind = SetUp::Kind::formation,
     .slots = {copy(11559, 16), copy(11591, 16), copy(11623, 16), copy(11655, 16)},
     .tables = frameIcons(7, 11687),
     .roundType = 1, .hitBoxWidth = 4, .hitBoxHeight = 2, .enemyShotBase = 4,
     .passColour = whenFirstRound(0, 102), .rowLimit = 95,
     .further = {{{frameCount, 6}, {survivorThreshold, 1}, {styleFlag, 0}, {patternFlag, 0},
                  {iconRowOffset, -1}}}},
    {.letter = 'B', .kind = SetUp::Kind::formation,
     .slots = {copy(12061, 42), copy(12145, 48), copy(12241, 54), kKeepSlot},
     .tables = path(13, 12349, 12375, 12401),
     .roundType = 4, .hitBoxWidth = 3, .hitBoxHeight = 8, .enemyShotBase = 4,
     .passColour = 204, .rowLimit = 70,
     .further = {{{lastPathStep, 12}, {styleFlag, 0}, {patternFlag, 0}, {wideRowFlag, 0},
                  {teleportFlag, 0}, {aimedFire, whenHardMode(1, 0)}}}},
    {.letter = 'C', .kind = SetUp::Kind::formation,
     .slots = {copy(13003, 16), copy(13035, 16), copy(13067, 16), copy(13099, 16)},
     .tables = path(12, 13131, 13155, 13179),
     .roundType = 4, .hitBoxWidth = 2, .hitBoxHeight = 4, .enemyShotBase = 4,
     .passColour = 204, .rowLimit = whenHardMode(86, 62),
     .further = {{{lastPathStep, 11}, {styleFlag, 1}, {patternFlag, 1}, {wideRowFlag, 0},
                  {teleportFlag, 0}, {aimedFire, 1}}}},
    {.letter = 'D', .kind = SetUp::Kind::formation,
     .slots = {copy(12774, 6), copy(12786, 8), copy(12802, 6), copy(12814, 6)},
     .tables = frameIcons(5, 12054),
     .roundType = 1, .hitBoxWidth = 2, .hitBoxHeight = 3, .enemyShotBase = 4,
     .passColour = 255, .rowLimit = 20,
     .further = {{{frameCount, 4}, {survivorThreshold, 1}, {styleFlag, 0}, {patternFlag, 0},
                  {iconRowOffset, 0}}}},
    {.letter = 'E', .kind = SetUp::Kind::formation,
     .slots = {copy(13879, 26), copy(13931, 26), copy(13983, 26), copy(14035, 26)},
     .tables = kNoTables,
     .roundType = 5, .hitBoxWidth = 3, .hitBoxHeight = 5, .enemyShotBase = 4,
     .passColour = 17, .rowLimit = kNotSet,
     .further = {{{styleFlag, 1}}}},
    {.letter = 'F', .kind = SetUp::Kind::formation,
     .slots = {copy(11814, 30), copy(11874, 30), copy(11934, 30), copy(11994, 30)},
     .tables = kNoTables,
     .roundType = 3, .hitBoxWidth = 3, .hitBoxHeight = 6, .enemyShotBase = 4,
     .passColour = 170, .rowLimit = 93,
     .further = {{{hitsToEndRound, 80}, {fallerVariant, 0}}}},
    {.letter = 'G', .kind = SetUp::Kind::formation,
     .slots = {copy(13667, 18), copy(13703, 18), copy(13739, 20), copy(13779, 20)},
     .tables = path(12, 13819, 13843, 13867),
     .roundType = 4, .hitBoxWidth = 2, .hitBoxHeight = 7, .enemyShotBase = 2,
     .passColour = 153, .rowLimit = 92,
     .further = {{{lastPathStep, 11}, {styleFlag, 1}, {patternFlag, 0}, {wideRowFlag, 1},
                  {teleportFlag, 0}, {aimedFire, 0}}}},
    {.letter = 'H', .kind = SetUp::Kind::formation,
     .slots = {copy(12526, 24), copy(12574, 24), copy(12622, 24), copy(12670, 24)},
     .tables = frameIcons(5, 12054),
     .roundType = 1, .hitBoxWidth = 2, .hitBoxHeight = 6, .enemyShotBase = 4,
     .passColour = 238, .rowLimit = 90,
     .further = {{{frameCount, 4}, {survivorThreshold, 1}, {styleFlag, 0},
                  {patternFlag, whenHardMode(1, 0)}, {iconRowOffset, 0}}}},
    {.letter = 'I', .kind = SetUp::Kind::formation,
     .slots = {copy(12718, 12), copy(12742, 16), kKeepSlot, kKeepSlot},
     .tables = kNoTables,
     .roundType = 3, .hitBoxWidth = 3, .hitBoxHeight = 5, .enemyShotBase = 4,
     .passColour = 0, .rowLimit = 93,
     .further = {{{hitsToEndRound, 70}, {fallerVariant, 1}, {enemyCount, 0}}}},
    {.letter = 'J', .kind = SetUp::Kind::formation,
     .slots = {copy(11702, 28), copy(11758, 28), copy(11702, 28), kKeepSlot},
     .tables = kNoTables,
     .roundType = 2, .hitBoxWidth = 2, .hitBoxHeight = 7, .enemyShotBase = 2,
     .passColour = 170, .rowLimit = kNotSet,
     .further = {{{styleFlag, 0}, {warbleOn, 1}}}},
    {.letter = 'K', .kind = SetUp::Kind::formation,
     .slots = {copy(13191, 30), copy(13251, 28), copy(13307, 30), copy(13367, 26)},
     .tables = path(12, 13419, 13443, 13467),
     .roundType = 4, .hitBoxWidth = 3, .hitBoxHeight = 6, .enemyShotBase = 4,
     .passColour = 204, .rowLimit = 92,
     .further = {{{lastPathStep, 11}, {styleFlag, 1}, {patternFlag, 0}, {wideRowFlag, 1},
                  {teleportFlag, 0}, {aimedFire, 1}}}},
    {.letter = 'L', .kind = SetUp::Kind::formation,
     .slots = {copy(12414, 12), copy(12438, 16), copy(12470, 12), copy(12494, 16)},
     .tables = kNoTables,
     .roundType = 5, .hitBoxWidth = 4, .hitBoxHeight = 5, .enemyShotBase = 4,
     .passColour = 238, .rowLimit = kNotSet,
     .further = {{{styleFlag, 0}}}},
    {.letter = 'M', .kind = SetUp::Kind::formation,
     .slots = {copy(12826, 28), copy(12882, 28), kKeepSlot, kKeepSlot},
     .tables = path(13, 12938, 12964, 12990),
     .roundType = 4, .hitBoxWidth = 4, .hitBoxHeight = 5, .enemyShotBase = 4,
     .passColour = 153, .rowLimit = 93,
     .further = {{{lastPathStep, 12}, {styleFlag, 1}, {patternFlag, 0}, {wideRowFlag, 0},
                  {teleportFlag, 0}, {aimedFire, 0}}}},
    {.letter = 'N', .kind = SetUp::Kind::formation,
     .slots = {copy(13479, 16), copy(13511, 16), copy(13543, 16), copy(13575, 16)},
     .tables = path(12, 13607, 13631, 13655),
     .roundType = 4, .hitBoxWidth = 2, .hitBoxHeight = 4, .enemyShotBase = 4,
     .passColour = 204, .rowLimit = 70,
     .further = {{{lastPathStep, 11}, {styleFlag, 0}, {patternFlag, 0}, {wideRowFlag, 0},
                  {teleportFlag, 1}, {aimedFire, 0}}}},
    {.letter = 'O', .kind = SetUp::Kind::formation,
     .slots = {copy(14087, 44), copy(14175, 42), copy(14259, 24), kKeepSlot},
     .tables = kNoTables,
     .roundType = 2, .hitBoxWidth = 3, .hitBoxHeight = 11, .enemyShotBase = 4,
     .passColour = 204, .rowLimit = kNotSet,
     .further = {{{styleFlag, 1}, {warbleOn, 1}}}},
    // The warp set-up copies nothing and leaves every other parameter as it was.
    {.letter = 'W', .kind = SetUp::Kind::warp,
     .slots = {kKeepSlot, kKeepSlot, kKeepSlot, kKeepSlot},
     .tables = kNoTables,
     .roundType = round_type::kWarp, .hitBoxWidth = kNotSet, .hitBoxHeight = kNotSet, .enemyShotBase = kNotSet,
     .passColour = kNotSet, .rowLimit = kNotSet,
     .further = {{{warpDone, 0}}}},
}};
// clang-format on

// The copies stay inside their tables (a path of at most 13 steps, at most 7 frameIcons bytes)
// and agree with the row's parameters: a path's last step is lastPathStep, and a frameIcons copy
// takes entries 0..frameCount.
constexpr bool typeTablesFit() {
    // Only table lengths are compared here. Addresses, icon sizes and repeated letters are not, so
    // check those by hand when a row changes.
    for (const SetUp& s : kSetUps) {
        // A table holds entries 0 up to the parameter's value, so its count is one more: B has 13
        // path steps and lastPathStep 12, A has 7 frame icons and frameCount 6.
        const auto countIsOneMore = [&s](Param p) {
            const Setting last = s.furtherSetting(p);
            // The parameter must be a constant; a value that depends on the state of the game
            // cannot be compared here and fails the check.
            return last.source == Setting::Source::constant && s.tables.count == last.value + 1;
        };
        switch (s.tables.kind) {
            case TypeTables::Kind::path:
                // The type 4 rows use paths. Their addresses leave two bytes a step in the first
                // two lists and one in the third: B's 13 steps start at 12349, 12375 and 12401,
                // and the next icon follows at 12414.
                if (s.tables.count > 13 || !countIsOneMore(lastPathStep)) return false;
                break;
            case TypeTables::Kind::frameIcons:
                // The type 1 rows use these. A's 7 bytes fill 11687..11693, right up to the row
                // offsets at 11694, while D and H share the 5 bytes at 12054.
                if (s.tables.count > 7 || !countIsOneMore(frameCount)) return false;
                break;
            // Types 2, 3 and 5 and the warp bring no table, so there is no count to compare.
            case TypeTables::Kind::none:
                break;
        }
    }
    return true;
}
// A row whose count and parameter disagree stops the build, so change the two together.
static_assert(typeTablesFit());

}  // namespace

// Letters are compared exactly, so 'a' finds nothing. The result points into the static table and
// stays valid for the whole run.
const SetUp* setUpOf(char letter) {
    // The first match wins: a repeated letter would hide the later row.
    for (const SetUp& s : kSetUps)
        if (s.letter == letter) return &s;
    // Callers have to test for null before they read the row.
    return nullptr;
}

}  // namespace vortane
