/*
 * Constructs the context and its PC, with the shorter constructors delegating to the fullest.
 */
#include "state/context.h"

#include "pc/pc.h"

namespace vortane {

Context::Context() : Context(nullHost()) {}

Context::Context(pc::Host& host) : Context(host, pc::DosSetup{}) {}

Context::Context(pc::Host& host, pc::DosSetup dos, std::uint32_t checksum)
    : machine_(std::make_unique<pc::Pc>(image.store(), host, std::move(dos))),
      pc(*machine_),
      expectedChecksum(checksum) {}

// Defined here because unique_ptr needs the complete pc::Pc to delete it.
Context::~Context() = default;

pc::Host& Context::nullHost() {
    static pc::Host host;
    return host;
}

}  // namespace vortane
