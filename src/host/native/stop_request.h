#pragma once

namespace pc {
class Pc;
}  // namespace pc

namespace host {

// The signals that end a run early. SIGTERM and SIGHUP ask the run to stop: the back end ends it
// at its next deadline check, as the time limit does, so that every output is finished, and the
// exit status is 128 + the signal's number. SIGINT is the PC's Ctrl-Break; a second SIGINT within
// kInterruptRepeat_s of the first asks the run to stop as SIGTERM does.
inline constexpr double kInterruptRepeat_s = 2.0;

// Installs the handlers; `pc` receives Ctrl-Break until releaseBreakTarget(). The handlers stay
// after that, so that a signal while the outputs are being finished does not cut them short.
void installStopSignals(pc::Pc& pc);
void releaseBreakTarget();

// The number of the signal that asked the run to stop, or 0.
int stopSignal();

// Asks the run to stop as the signal `number` does (the handlers' one action; tests call it too).
void requestStop(int number);

}  // namespace host
