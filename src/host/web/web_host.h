#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/cli/options.h"
#include "host/recording/key_script.h"
#include "host/run/run_host.h"
#include "host/web/page_travel.h"

namespace host {

// The back end of the browser build: the page's worker runs the program, the picture goes to the
// page's canvas and the speaker to its sound output, and keys come from the page. Virtual time
// keeps in step with performance.now(), as the window's keeps with its wall clock, by sleeping
// the worker (Atomics.wait) where the window waits for its events. With --headless it runs as fast
// as it can and shows nothing, as the native headless host does. Dumps and the key record are
// written at their exact virtual times, into the files the worker keeps for the page.
//
// Time travel is the window's, with the same keys and decisions (time_controls.h): saves go to
// the page's store, and a travel ends the instance, handing on what the next one goes on from
// (page_travel.h), since the program cannot unwind to main here. `handedOn`: what the instance
// before this one handed on, when it travelled.
std::unique_ptr<RunHost> makeWebHost(const HostOptions& options, Recording replayed,
                                     std::optional<PageTravel> handedOn);

}  // namespace host
