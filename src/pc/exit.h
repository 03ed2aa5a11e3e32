#pragma once

namespace pc {

// Thrown to end the run: by DOS's terminate, and by a host ending a run at its time limit. It
// unwinds to main, which hands the code to the host; nothing deeper calls std::exit.
struct ProgramExit {
    int code;
};

// Thrown by a host whose user closed it (the window): main then leaves the program the way it
// leaves to DOS, from whatever screen it was on.
struct CloseRequest {};

}  // namespace pc
