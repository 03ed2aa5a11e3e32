#pragma once

#include <array>
#include <cstdint>

namespace vortane {

// The sixteen set-ups of the round table as data: the fifteen enemy formations A..O and the warp
// set-up W. One loop (runSetUp in round_table.cpp) reads a row.

// One value a set-up gives a variable, or none: a variable the set-up does not set keeps the
// previous round's value.
struct Setting {
    enum class Source : std::uint8_t {
        notSet,
        constant,    // `value`
        hardMode,    // `value` while hardMode is set, else `otherwise`
        firstRound,  // `value` in round 1, else `otherwise`
    };

    Source source = Source::notSet;
    std::int16_t value = 0;
    std::int16_t otherwise = 0;

    constexpr Setting() = default;
    // A plain number in the table is a constant.
    constexpr Setting(int v) : source(Source::constant), value(static_cast<std::int16_t>(v)) {}
    constexpr Setting(Source s, int v, int o)
        : source(s), value(static_cast<std::int16_t>(v)), otherwise(static_cast<std::int16_t>(o)) {}

    constexpr bool isSet() const { return source != Source::notSet; }
};

inline constexpr Setting kNotSet{};
constexpr Setting whenHardMode(int with, int without) {
    return {Setting::Source::hardMode, with, without};
}
constexpr Setting whenFirstRound(int inRoundOne, int otherwise) {
    return {Setting::Source::firstRound, inRoundOne, otherwise};
}

// `words` 16-bit words copied verbatim from `blockAddress` into words 0.. of an icon slot;
// 0 words leaves the slot as it was.
struct SlotCopy {
    std::uint16_t blockAddress = 0;
    std::uint8_t words = 0;
};
inline constexpr SlotCopy kKeepSlot{};

// The behaviour type's tables copied from the data block: nothing, the stepper path (`count`
// entries of pathDx, pathDy and pathIcon from the three addresses), or the bouncers' frameIcons
// (`count` bytes from `frameIconsFrom`: entries 0..frameCount).
struct TypeTables {
    enum class Kind : std::uint8_t { none, path, frameIcons };

    Kind kind = Kind::none;
    std::uint8_t count = 0;
    std::uint16_t pathDxFrom = 0;
    std::uint16_t pathDyFrom = 0;
    std::uint16_t pathIconFrom = 0;
    std::uint16_t frameIconsFrom = 0;
};
inline constexpr TypeTables kNoTables{};
constexpr TypeTables path(std::uint8_t steps, std::uint16_t dx, std::uint16_t dy,
                          std::uint16_t icon) {
    return {TypeTables::Kind::path, steps, dx, dy, icon, 0};
}
constexpr TypeTables frameIcons(std::uint8_t bytes, std::uint16_t blockAddress) {
    return {TypeTables::Kind::frameIcons, bytes, 0, 0, 0, blockAddress};
}

// The parameters a set-up may set beside its six main ones.
enum class Param : std::uint8_t {
    none,  // ends a row's list
    frameCount,
    survivorThreshold,
    lastPathStep,
    hitsToEndRound,
    fallerVariant,
    styleFlag,
    patternFlag,
    wideRowFlag,
    teleportFlag,
    aimedFire,
    enemyCount,
    warbleOn,
    warpDone,
    iconRowOffset,  // the data block's signed iconRowOffset word of icon slot 1
};
struct ParamSetting {
    Param param = Param::none;
    Setting setting;
};

struct SetUp {
    // A formation copies its icons and tables; the warp set-up builds the warp path instead.
    enum class Kind : std::uint8_t { formation, warp };

    char letter = 0;
    Kind kind = Kind::formation;
    std::array<SlotCopy, 4> slots{};  // slots 1..4
    TypeTables tables{};

    Setting roundType;
    Setting hitBoxWidth;
    Setting hitBoxHeight;
    Setting enemyShotBase;
    Setting passColour;
    Setting rowLimit;
    std::array<ParamSetting, 7> further{};  // in order, up to the first Param::none

    // The row's setting of `p`, or kNotSet.
    constexpr Setting furtherSetting(Param p) const {
        for (const ParamSetting& f : further)
            if (f.param == p) return f.setting;
        return kNotSet;
    }
};

// The set-up of a letter 'A'..'O' or 'W'; null for any other letter.
const SetUp* setUpOf(char letter);

}  // namespace vortane
