#pragma once

namespace host {

// In a sanitizer build, keeps the OpenGL driver modules now loaded (Mesa's *_dri.so) in memory to
// the end of the process. Mesa unloads its driver when the last OpenGL renderer closes (at exit,
// when the window draws through SDL's renderer; drawing on the window's surface never loads it),
// and the driver leaves behind a block of its own that it still points to; once the module is gone
// the leak checker sees that block as leaked, from a module it cannot name, and fails the run. With
// the module kept, the block is the driver's, still reachable, and the checker is satisfied.
// Elsewhere it does nothing.
void keepGraphicsDriverLoaded();

}  // namespace host
