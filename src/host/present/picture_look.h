#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/present/picture_layout.h"
#include "pc/renderer.h"

namespace host {

// How the picture's lines are shown: plain, or with scanlines, the dark gap a CRT's beam left
// between one line and the next. Only how the host shows the picture: the game's picture itself,
// and what dumps and headless screenshots are made of, stays plain.
enum class PictureLook { Plain, Scanlines };

// "plain" or "scanlines"; nothing for any other name.
std::optional<PictureLook> parsePictureLook(std::string_view name);
std::string_view pictureLookName(PictureLook look);

// Of the output rows [top, bottom) that show one line of the picture, the one `look` draws dark:
// with scanlines the last, when the line has two rows or more (a line of one row has no room for
// a gap); -1 for none.
int darkRowOfLine(int top, int bottom, PictureLook look);

// A dot of a dark row: half as bright, so that a gap still shows the line's colour faintly, as
// the glow of a CRT's phosphor did.
constexpr std::uint32_t darkenedDot(std::uint32_t rgb) {
    return (rgb >> 1) & 0x7F7F7F;
}
// The alpha of black laid over a dark row by a renderer that blends: the same half.
inline constexpr std::uint8_t kDarkRowAlpha = 128;

// `count` dots of `from` darkened into `to` (which may be `from` itself).
void darkenDots(const std::uint32_t* from, std::size_t count, std::uint32_t* to);

// A framed picture (the picture inside its border, as pc::renderFramedPicture draws it) scaled to
// `size`, nearest dot, as the window shows it filling its size, its lines as `look` shows them
// (the border stays plain).
pc::Picture scaledFramedPicture(const pc::Picture& framed, ScreenSize size, PictureLook look);

}  // namespace host
