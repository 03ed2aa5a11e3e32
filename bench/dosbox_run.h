#pragma once

#include <optional>
#include <string>

// DOSBox (Debian's `dosbox`, what a player of a DOS game would otherwise use) running one of the
// benchmark's DOS programs in a window on `display`, for the window benchmark's side by side.
struct DosboxRun {
    double cpu_share = 0;      // of one core, over the measured time
    double display_share = 0;  // the display server's meanwhile, or -1 when not known
};

// Whether DOSBox is installed and the DOS programs were assembled.
bool dosboxAvailable();

// Runs `program` (a file of the assembled programs' folder) in DOSBox with the CGA machine and a
// window at twice the size, with its sound (the PC speaker, mixed as DOSBox mixes it by default)
// or none, and measures its CPU from `settle_s` after its start for `seconds`; `displayServer`
// is the display server's process, or 0. Nothing when DOSBox did not run for the time.
std::optional<DosboxRun> runDosbox(const std::string& display, const std::string& program,
                                   bool sound, double settle_s, double seconds, int displayServer);
