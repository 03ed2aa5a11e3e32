#pragma once

#include <cstdio>
#include <cstdlib>

namespace vortane::fuzz {

// A property of the code under test that the input broke: says which, then aborts, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void propertyBroken(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) propertyBroken(what);
}

}  // namespace vortane::fuzz
