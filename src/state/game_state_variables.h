#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/image_variables.h"
#include "state/legacy_image.h"

// The game's own variables (the GameState) at their image offsets, in image order. Bytes and
// words lie in 3094..3187; the round's type tables just below them, the score and round texts
// in 3980..3997, and the two "picture saved" flags after the screen copies.
namespace vortane::var {

// Type tables filled by the round's set-up.
inline constexpr Area<3022, 7> frameIcons;  // bytes
inline constexpr Area<3029, 26> pathDx;     // 13 signed words
inline constexpr Area<3055, 26> pathDy;     // 13 signed words
inline constexpr Area<3081, 13> pathIcon;   // bytes

inline constexpr ByteVar<3095> enemyShotCursor;
inline constexpr ByteVar<3096> enemyCount;
inline constexpr ByteVar<3097> roundType;  // see round_type below
inline constexpr ByteVar<3099> enemyShotCount;
inline constexpr ByteVar<3102> shipX;
inline constexpr ByteVar<3103> shipY;
inline constexpr ByteVar<3111> enemyShotBase;
inline constexpr ByteVar<3114> enemyCursor;
inline constexpr ByteVar<3120> hitBoxWidth;
inline constexpr ByteVar<3121> hitBoxHeight;
inline constexpr ByteVar<3122> frameCount;
inline constexpr ByteVar<3123> passColour;
inline constexpr ByteVar<3124> hitsToEndRound;
inline constexpr ByteVar<3125> rowLimit;
inline constexpr ByteVar<3126> survivorThreshold;
inline constexpr ByteVar<3128> lastPathStep;
inline constexpr ByteVar<3129> warbleStep;
inline constexpr ByteVar<3132> warpStartX;
inline constexpr ByteVar<3133> warpStartY;
inline constexpr SignedWordVar<3139> shipExploding;  // a flag kept in a word
inline constexpr SignedWordVar<3141> score;          // hundreds of points
inline constexpr SignedWordVar<3147> warpSegmentRows;
inline constexpr WordVar<3149> backgroundTone;
inline constexpr SignedWordVar<3151> warbleScale;
inline constexpr SignedWordVar<3153> warbleDirection;
inline constexpr WordVar<3159> soundMask;  // ORed into every tone: 0 or 0x7FFF
inline constexpr ByteVar<3165> roundOver;
inline constexpr ByteVar<3166> gameStartPending;
inline constexpr ByteVar<3167> killLock;
inline constexpr ByteVar<3170> warbleOn;
inline constexpr ByteVar<3171> fallerVariant;
inline constexpr ByteVar<3175> styleFlag;
inline constexpr ByteVar<3176> patternFlag;
inline constexpr ByteVar<3177> wideRowFlag;
inline constexpr ByteVar<3178> teleportFlag;
inline constexpr ByteVar<3182> warpDone;
inline constexpr ByteVar<3183> aborted;
inline constexpr ByteVar<3186> hardMode;
inline constexpr ByteVar<3187> aimedFire;

// Variables whose place the old layout leaves open, placed in its free bytes of 3094..3187.
inline constexpr ByteVar<3094> round;
inline constexpr ByteVar<3098> gameOver;
inline constexpr ByteVar<3100> gameLost;
inline constexpr ByteVar<3101> quitRequested;
inline constexpr ByteVar<3104> enemyTick;
inline constexpr ByteVar<3105> enemyPeriod;
inline constexpr ByteVar<3106> shipTick;
inline constexpr ByteVar<3107> shipPeriod;
inline constexpr ByteVar<3108> enemyShotTick;
inline constexpr ByteVar<3109> enemyShotPeriod;
inline constexpr ByteVar<3110> warbleTick;
inline constexpr ByteVar<3112> newShipX;
inline constexpr ByteVar<3113> newShipY;
inline constexpr ByteVar<3115> leftHeld;
inline constexpr ByteVar<3116> rightHeld;
inline constexpr ByteVar<3117> upHeld;
inline constexpr ByteVar<3118> downHeld;
inline constexpr ByteVar<3119> fireHeld;
inline constexpr ByteVar<3127> previousKey;
inline constexpr ByteVar<3130> currentKey;
inline constexpr ByteVar<3131> bulletInFlight;
inline constexpr ByteVar<3134> bulletX;
inline constexpr ByteVar<3135> bulletY;
inline constexpr ByteVar<3136> bulletTone;
inline constexpr ByteVar<3137> selfDestruct;
inline constexpr ByteVar<3138> phasorCharges;
inline constexpr SignedWordVar<3143> reserveShips;
inline constexpr SignedWordVar<3145> awardThreshold;
inline constexpr SignedWordVar<3155> shots;
inline constexpr SignedWordVar<3157> hits;
inline constexpr ByteVar<3161> debrisCount;
inline constexpr ByteVar<3162> debrisCursor;

// Score and round digits: the text being drawn and the text now on the screen.
inline constexpr TextVar<3980, 5> newDigits;
inline constexpr TextVar<3986, 5> shownScore;
inline constexpr TextVar<3992, 2> newRoundDigits;
inline constexpr TextVar<3995, 2> shownRound;

inline constexpr ByteVar<40193> titleSaved;  // savedScreen holds the attract picture
inline constexpr ByteVar<40194> frameSaved;  // frameImage holds the empty playfield

// Where a variable lies: the bytes [offset, offset + width) of the image.
struct Placement {
    enum class Kind { byte, word, signedWord, text, area };
    std::string_view name;
    std::uint16_t offset;
    std::uint16_t width;
    Kind kind;
};

template <std::uint16_t O>
constexpr Placement placement(std::string_view name, ByteVar<O>) {
    return {name, O, 1, Placement::Kind::byte};
}
template <std::uint16_t O>
constexpr Placement placement(std::string_view name, WordVar<O>) {
    return {name, O, 2, Placement::Kind::word};
}
template <std::uint16_t O>
constexpr Placement placement(std::string_view name, SignedWordVar<O>) {
    return {name, O, 2, Placement::Kind::signedWord};
}
template <std::uint16_t O, std::uint8_t C>
constexpr Placement placement(std::string_view name, TextVar<O, C>) {
    return {name, O, static_cast<std::uint16_t>(C + 1), Placement::Kind::text};
}
template <std::uint16_t O, std::uint16_t S>
constexpr Placement placement(std::string_view name, Area<O, S>) {
    return {name, O, S, Placement::Kind::area};
}

// Every GameState variable with its place, taken from the constants above (and from the areas
// in image_variables.h that belong to the game), so that the layout can be checked as a whole.
inline constexpr std::array gameStateLayout{
    placement("enemies", enemies),
    placement("enemyShots", enemyShots),
    placement("debris", debris),
    placement("enemyIcons", enemyIcons),
    placement("enemyIconData", enemyIconData),
    placement("frameIcons", frameIcons),
    placement("pathDx", pathDx),
    placement("pathDy", pathDy),
    placement("pathIcon", pathIcon),
    placement("enemyShotCursor", enemyShotCursor),
    placement("enemyCount", enemyCount),
    placement("roundType", roundType),
    placement("enemyShotCount", enemyShotCount),
    placement("shipX", shipX),
    placement("shipY", shipY),
    placement("enemyShotBase", enemyShotBase),
    placement("enemyCursor", enemyCursor),
    placement("hitBoxWidth", hitBoxWidth),
    placement("hitBoxHeight", hitBoxHeight),
    placement("frameCount", frameCount),
    placement("passColour", passColour),
    placement("hitsToEndRound", hitsToEndRound),
    placement("rowLimit", rowLimit),
    placement("survivorThreshold", survivorThreshold),
    placement("lastPathStep", lastPathStep),
    placement("warbleStep", warbleStep),
    placement("warpStartX", warpStartX),
    placement("warpStartY", warpStartY),
    placement("shipExploding", shipExploding),
    placement("score", score),
    placement("warpSegmentRows", warpSegmentRows),
    placement("backgroundTone", backgroundTone),
    placement("warbleScale", warbleScale),
    placement("warbleDirection", warbleDirection),
    placement("soundMask", soundMask),
    placement("roundOver", roundOver),
    placement("gameStartPending", gameStartPending),
    placement("killLock", killLock),
    placement("warbleOn", warbleOn),
    placement("fallerVariant", fallerVariant),
    placement("styleFlag", styleFlag),
    placement("patternFlag", patternFlag),
    placement("wideRowFlag", wideRowFlag),
    placement("teleportFlag", teleportFlag),
    placement("warpDone", warpDone),
    placement("aborted", aborted),
    placement("hardMode", hardMode),
    placement("aimedFire", aimedFire),
    placement("round", round),
    placement("gameOver", gameOver),
    placement("gameLost", gameLost),
    placement("quitRequested", quitRequested),
    placement("enemyTick", enemyTick),
    placement("enemyPeriod", enemyPeriod),
    placement("shipTick", shipTick),
    placement("shipPeriod", shipPeriod),
    placement("enemyShotTick", enemyShotTick),
    placement("enemyShotPeriod", enemyShotPeriod),
    placement("warbleTick", warbleTick),
    placement("newShipX", newShipX),
    placement("newShipY", newShipY),
    placement("leftHeld", leftHeld),
    placement("rightHeld", rightHeld),
    placement("upHeld", upHeld),
    placement("downHeld", downHeld),
    placement("fireHeld", fireHeld),
    placement("previousKey", previousKey),
    placement("currentKey", currentKey),
    placement("bulletInFlight", bulletInFlight),
    placement("bulletX", bulletX),
    placement("bulletY", bulletY),
    placement("bulletTone", bulletTone),
    placement("selfDestruct", selfDestruct),
    placement("phasorCharges", phasorCharges),
    placement("reserveShips", reserveShips),
    placement("awardThreshold", awardThreshold),
    placement("shots", shots),
    placement("hits", hits),
    placement("debrisCount", debrisCount),
    placement("debrisCursor", debrisCursor),
    placement("statusIcons", statusIcons),
    placement("newDigits", newDigits),
    placement("shownScore", shownScore),
    placement("newRoundDigits", newRoundDigits),
    placement("shownRound", shownRound),
    placement("frameImage", frameImage),
    placement("titleSaved", titleSaved),
    placement("frameSaved", frameSaved),
};

}  // namespace vortane::var

// The values of var::roundType: 1..5 name the enemy type of a formation round, of which type 3
// plays the countdown round; the warp round has a type of its own.
namespace vortane::round_type {
inline constexpr std::uint8_t kCountdown = 3;
inline constexpr std::uint8_t kWarp = 6;
}  // namespace vortane::round_type
