// The CRT controller's registers R0..R9 of the program's two screens, each value as the switch
// between them writes it: the 160 × 100 screen of the game and the 80 × 25 text of the console.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "machine/video_modes.h"
#include "pc/pc.h"
#include "recording_host.h"
#include "state/context.h"

namespace vortane {
namespace {

constexpr std::uint16_t kCrtcIndex = 0x3D4;
constexpr std::uint16_t kCrtcData = 0x3D5;
constexpr std::uint16_t kModeControl = 0x3D8;
constexpr std::uint8_t kDisplayOff = 1;        // 80-column text, display off
constexpr std::uint8_t kLowResDisplayOn = 9;   // 80-column text, display on, blinking off
constexpr std::uint8_t kTextDisplayOn = 0x29;  // 80-column text, display on, blinking on
// A mode-control write among the CRTC writes, as if it were this register.
constexpr std::uint8_t kModeControlMark = 0xFF;

using CrtcColumn = std::array<std::uint8_t, 10>;

// clang-format off
//                                 R0   R1  R2  R3  R4   R5  R6   R7   R8  R9
constexpr CrtcColumn kLowRes   = {113,  80, 90, 10, 127,  6, 100, 112,  2,  1};
constexpr CrtcColumn kTextMode = {113,  80, 90, 10,  31,  6,  25,  28,  2,  7};
// clang-format on

// The (register, value) pairs of the CRTC writes, each index write followed by its data write.
struct CrtcWrite {
    std::uint8_t reg;
    std::uint8_t value;
    bool operator==(const CrtcWrite&) const = default;
};
void PrintTo(const CrtcWrite& w, std::ostream* os) {
    *os << (w.reg == kModeControlMark ? std::string("mode") : "R" + std::to_string(w.reg)) << '='
        << int{w.value};
}

std::vector<CrtcWrite> columnWrites(const CrtcColumn& column) {
    std::vector<CrtcWrite> writes;
    for (std::uint8_t reg = 0; reg < column.size(); ++reg) writes.push_back({reg, column[reg]});
    return writes;
}

// The writes from `from` on: the mode-control writes as register 0xFF, the CRTC writes paired.
std::vector<CrtcWrite> adapterWrites(const std::vector<RecordingHost::PortWrite>& all,
                                     std::size_t from) {
    std::vector<CrtcWrite> writes;
    std::uint8_t index = 0;
    for (std::size_t i = from; i < all.size(); ++i) {
        if (all[i].port == kCrtcIndex) index = all[i].value;
        if (all[i].port == kCrtcData) writes.push_back({index, all[i].value});
        if (all[i].port == kModeControl) writes.push_back({kModeControlMark, all[i].value});
    }
    return writes;
}

std::vector<CrtcWrite> framedByModeControl(std::uint8_t before, const CrtcColumn& column) {
    std::vector<CrtcWrite> writes{{kModeControlMark, before}};
    const std::vector<CrtcWrite> registers = columnWrites(column);
    writes.insert(writes.end(), registers.begin(), registers.end());
    return writes;
}

CrtcColumn shownRegisters(const Context& ctx) {
    CrtcColumn shown{};
    for (std::size_t reg = 0; reg < shown.size(); ++reg)
        shown[reg] = ctx.pc.cga().state().crtc[reg];
    return shown;
}

// Entering the 160 × 100 screen writes its column of R0..R9 in order with the display off, then
// turns the display on with blinking off; nothing else reaches the adapter in between.
TEST(CrtcSetups, EnterLowResWritesItsColumnInOrderWithTheDisplayOff) {
    RecordingHost host;
    Context ctx(host);
    const std::size_t from = host.writes.size();
    enterLowRes(ctx);
    // The clear before it turns the display off and on around its fill.
    std::vector<CrtcWrite> expected{{kModeControlMark, kDisplayOff},
                                    {kModeControlMark, kLowResDisplayOn}};
    const std::vector<CrtcWrite> column = framedByModeControl(kDisplayOff, kLowRes);
    expected.insert(expected.end(), column.begin(), column.end());
    expected.push_back({kModeControlMark, kLowResDisplayOn});
    EXPECT_EQ(adapterWrites(host.writes, from), expected);
    EXPECT_EQ(shownRegisters(ctx), kLowRes);
}

// Leaving it writes the text column of R0..R9 in order with the display off; the clear that
// follows turns the display on with the text mode's own value, blinking on.
TEST(CrtcSetups, LeaveLowResWritesTheTextColumnInOrderThenShowsText) {
    RecordingHost host;
    Context ctx(host);
    enterLowRes(ctx);
    const std::size_t from = host.writes.size();
    leaveLowRes(ctx);
    const std::vector<CrtcWrite> writes = adapterWrites(host.writes, from);
    const std::vector<CrtcWrite> expected = framedByModeControl(kDisplayOff, kTextMode);
    ASSERT_GE(writes.size(), expected.size());
    EXPECT_EQ(std::vector<CrtcWrite>(writes.begin(),
                                     writes.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(shownRegisters(ctx), kTextMode);
    EXPECT_EQ(ctx.pc.cga().state().modeControl, kTextDisplayOn);
    EXPECT_FALSE(lowResShowing(ctx));
}

}  // namespace
}  // namespace vortane
