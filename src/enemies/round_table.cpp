/*
 * Turns a round number into game state: setUpRound looks up the round's letter, fetches that
 * letter's row of data and hands it to runSetUp. A formation row has its icons and type tables
 * copied from the data block into the image, while a warp row draws the warp path instead; both
 * then write their parameters. Settings and slots that a row leaves out keep what earlier rounds
 * put there, so the state after a set-up depends on the rounds run before it as well as on the
 * row.
 */
#include "enemies/round_table.h"

#include <array>
#include <string_view>

#include "enemies/formation_setups.h"
#include "enemies/warp_path.h"
#include "graphics/icons.h"
#include "pc/far_address.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

// The set-up of round n is character n - 1.
constexpr std::string_view kRoundTable = "ABCWDEFWGHIWJEFWKLIWGMNWCFIWBMCWGAWWWDWWWO";
// Within the first 32 rounds every fourth is a warp; later the warps come in runs, rounds 35 to 37
// and 39 to 41, and round 42 uses O.
static_assert(kRoundTable.size() == 42);

constexpr std::uint16_t kSlots = 4;
// The four buffers lie back to back, 61 words each, so a SlotCopy of more than 61 words would run
// into the next slot.
constexpr std::uint16_t kSlotBytes = 122;
// The data block's iconRowOffset word of icon slot 1; the words of slots 2..4 follow it.
constexpr std::uint16_t kIconRowOffsetOfSlot1 = 11694;

// The image byte of each further parameter, indexed by Param; iconRowOffset lies in the data
// block instead.
constexpr std::array<std::uint16_t, 15> kFurtherOffsets{
    0,  // Param::none
    var::frameCount.offset,
    var::survivorThreshold.offset,
    var::lastPathStep.offset,
    var::hitsToEndRound.offset,
    var::fallerVariant.offset,
    var::styleFlag.offset,
    var::patternFlag.offset,
    var::wideRowFlag.offset,
    var::teleportFlag.offset,
    var::aimedFire.offset,
    var::enemyCount.offset,
    var::warbleOn.offset,
    var::warpDone.offset,
    0,  // Param::iconRowOffset
};
// This catches a parameter added before iconRowOffset without an offset here, but not two offsets
// in the wrong order: the rows must follow the order of Param.
static_assert(kFurtherOffsets.size() == static_cast<std::size_t>(Param::iconRowOffset) + 1);

std::uint16_t slotBuffer(std::uint16_t k) {  // k = 0..3 for slots 1..4
    // For example, slot 3 is k = 2 and starts 244 bytes after enemyIconData.
    return static_cast<std::uint16_t>(var::enemyIconData.offset + kSlotBytes * k);
}

// hardMode is read as it is when the set-up runs: before the round loop's update for this round.
std::int16_t valueOf(const Context& ctx, const Setting& setting, std::uint8_t round) {
    switch (setting.source) {
        case Setting::Source::hardMode:
            return ctx.image.get(var::hardMode) != 0 ? setting.value : setting.otherwise;
        case Setting::Source::firstRound:
            return round == 1 ? setting.value : setting.otherwise;
        case Setting::Source::constant:
        case Setting::Source::notSet:
            break;
    }
    // Constants end up here; setImageByte has already held back settings that are not set.
    return setting.value;
}

// Only the low byte of the 16-bit value is stored, so -1 is written as 255.
void setImageByte(Context& ctx, std::uint16_t offset, const Setting& setting, std::uint8_t round) {
    if (setting.isSet())
        ctx.image.setImageByte(offset, static_cast<std::uint8_t>(valueOf(ctx, setting, round)));
}

// Slot 1 first; a slot without a copy keeps the previous formation's icon.
void copySlots(Context& ctx, const SetUp& s) {
    for (std::uint16_t k = 0; k < kSlots; ++k) {
        const SlotCopy& c = s.slots[k];
        // Addresses count bytes, hence 2 * i for word i; with 0 words the loop does not run and
        // the slot is untouched.
        for (std::uint16_t i = 0; i < c.words; ++i) {
            const std::int16_t word =
                ctx.block.blockWord(static_cast<std::uint16_t>(c.blockAddress + 2 * i));
            ctx.image.setImageWord(static_cast<std::uint16_t>(slotBuffer(k) + 2 * i),
                                   static_cast<std::uint16_t>(word));
        }
    }
}

void copyTypeTables(Context& ctx, const TypeTables& t) {
    // The address of entry i in a table of words or bytes: in a path, step 3 lies 6 bytes into the
    // column and row tables but 3 bytes into the icon table.
    const auto entry = [](std::uint16_t table, std::uint16_t bytes, std::uint16_t i) {
        return static_cast<std::uint16_t>(table + bytes * i);
    };
    for (std::uint16_t i = 0; i < t.count; ++i) {
        switch (t.kind) {
            case TypeTables::Kind::path:  // entry by entry: column step, row step, icon slot
                ctx.image.setImageWord(
                    entry(var::pathDx.offset, 2, i),
                    static_cast<std::uint16_t>(ctx.block.blockWord(entry(t.pathDxFrom, 2, i))));
                ctx.image.setImageWord(
                    entry(var::pathDy.offset, 2, i),
                    static_cast<std::uint16_t>(ctx.block.blockWord(entry(t.pathDyFrom, 2, i))));
                ctx.image.setImageByte(entry(var::pathIcon.offset, 1, i),
                                       ctx.block.blockByte(entry(t.pathIconFrom, 1, i)));
                break;
            case TypeTables::Kind::frameIcons:
                ctx.image.setImageByte(entry(var::frameIcons.offset, 1, i),
                                       ctx.block.blockByte(entry(t.frameIconsFrom, 1, i)));
                break;
            case TypeTables::Kind::none:
                break;
        }
    }
}

void setParameters(Context& ctx, const SetUp& s, std::uint8_t round) {
    setImageByte(ctx, var::roundType.offset, s.roundType, round);
    setImageByte(ctx, var::hitBoxWidth.offset, s.hitBoxWidth, round);
    setImageByte(ctx, var::hitBoxHeight.offset, s.hitBoxHeight, round);
    setImageByte(ctx, var::enemyShotBase.offset, s.enemyShotBase, round);
    setImageByte(ctx, var::passColour.offset, s.passColour, round);
    setImageByte(ctx, var::rowLimit.offset, s.rowLimit, round);
    for (const ParamSetting& f : s.further) {
        // The list has a fixed length and its unused tail defaults to none, so an entry placed
        // after a none would be ignored.
        if (f.param == Param::none) break;
        if (f.param == Param::iconRowOffset) {
            // The icon offset is read from the data block itself, so the set-up rewrites it there.
            ctx.block.writeBlockWord(kIconRowOffsetOfSlot1,
                                     static_cast<std::uint16_t>(valueOf(ctx, f.setting, round)));
        } else {
            // The two zero placeholders in kFurtherOffsets are not used as addresses: none has
            // ended the loop and iconRowOffset took the branch above.
            setImageByte(ctx, kFurtherOffsets[static_cast<std::size_t>(f.param)], f.setting, round);
        }
    }
}

void runSetUp(Context& ctx, const SetUp& s, std::uint8_t round) {
    if (s.kind == SetUp::Kind::warp) {
        // The path is drawn before this row's parameters are written, so it is built from the
        // values already in the image. The enemy icon slots keep the last formation's icons.
        buildWarpPath(ctx);
    } else {
        copySlots(ctx, s);
        pointEnemyIcons(ctx);
        copyTypeTables(ctx, s.tables);
    }
    setParameters(ctx, s, round);
}

}  // namespace

char roundSetUpLetter(std::uint8_t round) {
    // Rounds count from 1 and the string from 0, so round 4 reads character 3, a W. Without the
    // lower bound, round 0 would wrap to a huge index.
    if (round < 1 || round > kRoundTable.size()) return 0;
    return kRoundTable[round - 1u];
}

void setUpRound(Context& ctx, std::uint8_t round) {
    const SetUp* s = setUpOf(roundSetUpLetter(round));
    // A round outside the table gives letter 0, for which setUpOf returns null, and the state
    // stays as it was.
    if (s != nullptr) runSetUp(ctx, *s, round);
}

void pointEnemyIcons(Context& ctx) {
    // The references depend on k alone, so every call writes the same four; a new formation
    // changes the contents of the buffers, not their places.
    for (std::uint16_t k = 0; k < kSlots; ++k)
        setIconRefAt(ctx.image, var::enemyIcons.offset, kSlots, k,
                     {pc::segment::kLegacyImage, slotBuffer(k)});
}

}  // namespace vortane
