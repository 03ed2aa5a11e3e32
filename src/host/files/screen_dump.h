#pragma once

#include <filesystem>
#include <string>

#include "pc/cga.h"
#include "pc/ticks.h"

namespace host {

// The text picture of the screen:
//   time SECONDS
//   crtc rows R cols C scanlines S
//   display on|off blink on|off border N
//   cursor COL ROW shown|hidden
//   chars, then R lines of C characters (code page 437 as UTF-8)
//   attrs, then R lines of 2 × C hex digits
std::string formatScreenDump(const pc::VideoState& video, pc::Ticks now);

// The text picture as the whole content of the file at `path` (writeWholeFile: throws
// std::runtime_error "dump file PATH: REASON" when it cannot).
void writeScreenDump(const std::filesystem::path& path, const pc::VideoState& video, pc::Ticks now);

}  // namespace host
