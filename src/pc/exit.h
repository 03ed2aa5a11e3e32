#pragma once

namespace pc {

// Thrown to end the run: by DOS's terminate, and by a host ending a run at its time limit. It
// unwinds to main, which hands the code to the host; nothing deeper calls std::exit.
struct ProgramExit {
    int code;
};

}  // namespace pc
