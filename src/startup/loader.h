#pragma once

namespace vortane {

struct Context;

// Finds VORTANE.EXE in the program's directory or the current one, reads the data block and
// verifies its checksum against ctx.expectedChecksum; on failure the program ends here.
void loadDataBlock(Context& ctx);

}  // namespace vortane
