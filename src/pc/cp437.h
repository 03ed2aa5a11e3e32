#pragma once

#include <cstdint>
#include <string>

namespace pc {

// The character a code of the adapter's character set (IBM code page 437) shows on screen. The
// control codes 0x01..0x1F and 0x7F are their graphic characters (☺ ☻ ♥ ... ⌂); 0x00, which the
// adapter shows as a blank, maps to U+0020 SPACE so that text dumps stay printable.
char32_t cp437ToUnicode(std::uint8_t c);

// The same character encoded as UTF-8.
std::string cp437ToUtf8(std::uint8_t c);

}  // namespace pc
