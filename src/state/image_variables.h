#pragma once

#include "state/legacy_image.h"

// The variables of start-up, the machine services and the run-time error report, at their image
// offsets. The game's own variables are in game_state_variables.h.
namespace vortane::var {

inline constexpr ByteVar<0> normAttr;
inline constexpr ByteVar<4> windowLeft;
inline constexpr ByteVar<5> windowTop;
inline constexpr ByteVar<6> textMode;
inline constexpr ByteVar<8> textAttr;
inline constexpr WordVar<18> delayUnit;
inline constexpr WordVar<390> legacyPc;
inline constexpr WordVar<398> savedDivideVectorOffset;
inline constexpr WordVar<400> savedDivideVectorSegment;
inline constexpr ByteVar<402> pendingScanCode;
inline constexpr ByteVar<404> breakCheck;
inline constexpr WordVar<508> randSeedLow;
inline constexpr WordVar<510> randSeedHigh;
// The screens compare it with 127 as a signed 16-bit word.
inline constexpr SignedWordVar<3998> keyLatch;
inline constexpr WordVar<4000> savedKeyboardVectorOffset;
inline constexpr WordVar<4002> savedKeyboardVectorSegment;

// Areas of the image.
inline constexpr Area<608, 1000> enemies;
inline constexpr Area<1608, 210> enemyShots;
inline constexpr Area<1818, 700> debris;
inline constexpr Area<2518, 16> enemyIcons;
inline constexpr Area<2534, 488> enemyIconData;
inline constexpr Area<3188, 720> statusIconEntries;
inline constexpr Area<3908, 72> statusIcons;
inline constexpr Area<4004, 4096> fontMasks;
inline constexpr TextVar<8100, 80> bannerText;
inline constexpr Area<8181, 4> creditBannerRef;
inline constexpr Area<8185, 4> statsBannerRef;
inline constexpr Area<8189, 4> productBannerRef;
inline constexpr Area<8193, 16000> savedScreen;
inline constexpr Area<24193, 16000> frameImage;
inline constexpr Area<40195, 5120> creditBanner;
inline constexpr Area<45315, 5120> statsBanner;
inline constexpr Area<50435, 5120> productBanner;

}  // namespace vortane::var
