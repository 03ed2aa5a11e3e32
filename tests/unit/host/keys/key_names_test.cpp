/*
 * Checks the two-way mapping between key names and one-byte make codes, and the bytes a key press
 * or release gives. Fixed samples come first, then a walk over the whole table in both directions,
 * then a sweep of the 256 possible codes for those without a name.
 */
#include "host/keys/key_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace host {
namespace {

TEST(KeyNames, NamesGiveTheirMakeCodesInAnyCase) {
    const struct {
        std::string_view name;
        std::uint8_t code;
    } cases[] = {
        {"esc", 1},          {"1", 2},
        {"9", 10},           {"0", 11},
        {"backspace", 14},   {"tab", 15},
        {"q", 16},           {"p", 25},
        {"enter", 28},       {"ctrl", 29},
        {"a", 30},           {"l", 38},
        {"backquote", 41},   {"lshift", 42},
        {"z", 44},           {"m", 50},
        {"rshift", 54},      {"kpmultiply", 55},
        {"printscreen", 55}, {"alt", 56},
        {"space", 57},       {"f1", 59},
        {"f10", 68},         {"home", 71},
        {"kp7", 71},         {"up", 72},
        {"left", 75},        {"kp5", 76},
        {"right", 77},       {"down", 80},
        {"del", 83},         {"f11", 87},
        {"f12", 88},         {"pause", kPauseKey},
        {"ESC", 1},          {"LShift", 42},
        {"F12", 88},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeCodeForName(c.name), c.code) << c.name;
    }
    // Lookup takes the whole name: a trailing space, or a bare prefix such as "kp", finds nothing.
    for (std::string_view unknown : {"", "f13", "escape", "a ", "kp"}) {
        EXPECT_FALSE(makeCodeForName(unknown)) << unknown;
    }
}

TEST(KeyNames, TableIsConsistent) {
    std::set<std::string_view> seen;
    for (const KeyName& key : keyNames()) {
        EXPECT_TRUE(seen.insert(key.name).second) << "twice: " << key.name;
        for (char c : key.name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << key.name;
        EXPECT_EQ(makeCodeForName(key.name), key.makeCode) << key.name;
        // Two names may share a code, so the name read back can differ from key.name. The code is
        // what must survive the round trip.
        EXPECT_EQ(makeCodeForName(nameForMakeCode(key.makeCode)), key.makeCode) << key.name;
    }
    // For a shared code one name is preferred: 55 is also "printscreen" and 71 is also "kp7".
    EXPECT_EQ(nameForMakeCode(55), "kpmultiply");
    EXPECT_EQ(nameForMakeCode(71), "home");
    EXPECT_EQ(nameForMakeCode(kPauseKey), "pause");
}

TEST(KeyNames, EveryKeyOfTheKeyboardHasAName) {
    std::string unnamed;
    for (int code = 0; code < 256; ++code) {
        if (nameForMakeCode(static_cast<std::uint8_t>(code)).empty()) {
            unnamed += std::to_string(code) + " ";
        }
    }
    std::string expected = "0 85 86 ";
    for (int code = 89; code < 256; ++code) {
        if (code != kPauseKey) expected += std::to_string(code) + " ";
    }
    EXPECT_EQ(unnamed, expected);
}

TEST(KeyNames, BytesForKeyEvents) {
    using Bytes = std::vector<std::uint8_t>;
    // A release is the make code with bit 7 set: 30 + 128 = 158 and 127 + 128 = 255. Codes 0, 128
    // and 200 give no bytes either way round, while kPauseKey sends six on the press and none on
    // the release.
    const struct {
        std::uint8_t code;
        bool down;
        Bytes bytes;
    } cases[] = {
        {30, true, {30}},       {30, false, {158}},
        {1, false, {129}},      {127, true, {127}},
        {127, false, {255}},    {kPauseKey, true, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
        {kPauseKey, false, {}}, {0, true, {}},
        {128, true, {}},        {200, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytesForKeyEvent(c.code, c.down), c.bytes)
            << int(c.code) << (c.down ? " down" : " up");
    }
}

}  // namespace
}  // namespace host
