#pragma once

#include <exception>
#include <iostream>
#include <new>

#include "host/cli/exit_status.h"

namespace host {

// Runs the native program's `body` and returns its exit status; a standard exception that
// nothing below caught (memory that ran out while the machine was made, say) ends the program
// with one line on standard error and the failure status, instead of an abort and a core dump.
template <typename Body>
int exitStatusCatchingAll(Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        std::cerr << "vortane: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
    }
    return kExitFailure;
}

}  // namespace host
