/*
 * Writes each host note as one line to standard error.
 */
#include "pc/host.h"

#include <iostream>

namespace pc {

void Host::onHostNote(std::string_view note) {
    std::cerr << "vortane: " << note << '\n';
}

}  // namespace pc
