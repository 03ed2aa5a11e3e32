#include "host/headless/trace_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace host {
namespace {

// A trace line's time as printf made it before.
std::string printfTime(pc::Ticks at) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", pc::ticksToSeconds(at) * 1e6);
    return text;
}

std::string timeOf(pc::Ticks at) {
    const TraceLine line(at);
    const std::string_view text = line.line();
    return std::string(text.substr(0, text.size() - 2));  // without " \n"
}

TEST(TraceLineTest, TimesAtKnownMoments) {
    struct Case {
        pc::Ticks at;
        const char* time;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "0"},  // 0.49 us
        {8, "1"},  // 0.56 us
        {14318180, "1000000"},
        // 16550237494.4999993 us exactly, but a little over the half in floating point.
        {236969279489, "16550237495"},
        {UINT64_MAX, "1288344194144056832"},  // a double's whole value
    };
    for (const Case& c : cases) EXPECT_EQ(timeOf(c.at), c.time) << c.at;
}

TEST(TraceLineTest, TimesAreThoseOfPrintf) {
    // Every tick of the first 50 ms (715909 ticks): every fraction of a microsecond there is.
    for (pc::Ticks at = 0; at < 715909; ++at) ASSERT_EQ(timeOf(at), printfTime(at)) << at;

    // Ticks of every size.
    std::mt19937_64 random(1);
    for (int i = 0; i < 50000; ++i) {
        const pc::Ticks at = random() >> (random() % 64);
        ASSERT_EQ(timeOf(at), printfTime(at)) << at;
    }

    // The moments nearest a half microsecond, where the floating-point rounding can differ from
    // the exact one: their ticks times 50000 leave 357954 or 357955 over a multiple of 715909
    // (358112 is the inverse of 50000 modulo 715909).
    for (const pc::Ticks remainder : {357954u, 357955u}) {
        const pc::Ticks first = remainder * 358112 % 715909;
        for (pc::Ticks units = 1; units < UINT64_MAX / 715909 / 3; units = units * 3 + 1)
            for (pc::Ticks near = units; near < units + 1000; ++near) {
                const pc::Ticks at = first + near * 715909;
                ASSERT_EQ(timeOf(at), printfTime(at)) << at;
            }
    }
}

TEST(TraceLineTest, NumbersAreThoseOfPrintf) {
    auto printed = [](const char* format, auto... values) {
        char text[64];
        std::snprintf(text, sizeof text, format, values...);
        return std::string("0 ") + text + "\n";
    };
    for (const std::uint32_t value : {0u, 1u, 0xAu, 0x3D5u, 0xFFFFu, 0x10000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(TraceLine(0).hex(value).line(), printed("%X", value));
        EXPECT_EQ(TraceLine(0).hex(value, 2).line(), printed("%02X", value));
        EXPECT_EQ(TraceLine(0).hex(value, 4).line(), printed("%04X", value));
    }
    const std::int64_t decimals[] = {0, 7, 255, -1, -2147483648, INT64_MAX, INT64_MIN};
    for (const std::int64_t value : decimals)
        EXPECT_EQ(TraceLine(0).decimal(value).line(),
                  printed("%lld", static_cast<long long>(value)));
    // The first timer tick.
    EXPECT_EQ(TraceLine(65536 * 12)
                  .text("vector ")
                  .hex(0x1C, 2)
                  .text(" ")
                  .hex(0x800, 4)
                  .text(":")
                  .hex(0x50, 4)
                  .line(),
              "54925 vector 1C 0800:0050\n");
}

TEST(TraceLineTest, WhatDoesNotFitIsLeftOut) {
    TraceLine line(0);
    for (int i = 0; i < 200; ++i) line.text("word ").hex(0xABCDu, 8).decimal(-1);
    EXPECT_EQ(line.line().size(), 96u);
    EXPECT_EQ(line.line().back(), '\n');
}

}  // namespace
}  // namespace host
