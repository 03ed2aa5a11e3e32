#pragma once

namespace host {

// The browser build's C++ library has no exceptions, so a throw cannot unwind to main. The
// program's throws end up here instead (program_exit.cpp supplies the library's throw): a
// pc::ProgramExit ends the run with its code through the handler, which finishes the back end and
// ends the module without returning; any other throw ends it as a run-time error, code 1.
using ProgramExitHandler = void (*)(int code);
void setProgramExitHandler(ProgramExitHandler handler);

}  // namespace host
