/*
 * Formats integers into a LegacyImage as strings with a length byte in front, and checks the text,
 * the length and the byte past them.
 */
#include "runtime/format_int.h"

#include <gtest/gtest.h>

#include "state/legacy_image.h"

namespace vortane {
namespace {

TEST(FormatInt, RightAlignedAndCutToCapacity) {
    const struct {
        std::int16_t value;
        std::uint16_t width;
        std::uint8_t capacity;
        const char* text;
    } cases[] = {
        {0, 5, 5, "    0"},  {123, 5, 5, "  123"}, {-45, 5, 5, "  -45"},   {-32768, 5, 5, "-3276"},
        {31072, 2, 2, "31"}, {7, 2, 2, " 7"},      {32767, 5, 5, "32767"}, {1000, 3, 3, "100"},
        {42, 0, 5, "42"},    {-7, 1, 5, "-7"},     {5, 300, 3, "   "},     {10, 5, 255, "   10"},
    };
    for (const auto& c : cases) {
        LegacyImage image;
        // The length is at 3980 and the text starts at 3981, so this is the seventh character's
        // place.
        image.setImageByte(3980 + 7, 0xAA);  // past the text: must stay
        // -32768 needs six characters; a capacity of 5 keeps the first five, "-3276".
        formatInt(image, c.value, c.width, 3980, c.capacity);
        EXPECT_EQ(image.get(TextVar<3980, 255>{}), c.text) << c.value << " width " << c.width;
        EXPECT_EQ(image.imageByte(3980), std::string(c.text).size());
        if (std::string(c.text).size() < 7) {
            EXPECT_EQ(image.imageByte(3980 + 7), 0xAA);
        }
    }
}

TEST(FormatInt, DestinationAtTheTopOfTheImageWraps) {
    LegacyImage image;
    formatInt(image, 12, 2, 0xFFFF, 2);
    // The length takes the last address, so the characters go on at 0 and 1.
    EXPECT_EQ(image.imageByte(0xFFFF), 2);
    EXPECT_EQ(image.imageByte(0), '1');
    EXPECT_EQ(image.imageByte(1), '2');
}

}  // namespace
}  // namespace vortane
