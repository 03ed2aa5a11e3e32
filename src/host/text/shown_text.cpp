/*
 * Makes text printable for messages, byte by byte.
 */
#include "host/text/shown_text.h"

namespace host {

std::string shownText(std::string_view text, std::size_t longest) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The limit counts input bytes; escapes can make the output longer.
    const bool cut = text.size() > longest;
    std::string out;
    for (const char c : text.substr(0, longest)) {
        // A signed char above 0x7F would give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace host
