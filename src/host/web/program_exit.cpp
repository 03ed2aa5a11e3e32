#include "host/web/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "host/cli/options.h"
#include "pc/exit.h"

namespace host {

namespace {

ProgramExitHandler exitHandler = nullptr;

[[noreturn]] void endWith(int code) {
    if (exitHandler) exitHandler(code);
    std::fflush(stdout);
    std::_Exit(code);
}

}  // namespace

void setProgramExitHandler(ProgramExitHandler handler) {
    exitHandler = handler;
}

}  // namespace host

// The two entry points of the C++ run time that a throw expression calls. Nothing is unwound:
// the module ends where the throw is, and the page starts a fresh one to play again.
extern "C" void* __cxa_allocate_exception(std::size_t size) noexcept {
    void* object = std::calloc(1, size);
    if (!object) std::abort();
    return object;
}

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*)(void*)) {
    if (*type == typeid(pc::ProgramExit))
        host::endWith(static_cast<pc::ProgramExit*>(thrown)->code);
    if (*type == typeid(pc::CloseRequest)) host::endWith(host::kExitNormal);
    std::fprintf(stderr, "vortane: run-time error (%s)\n", type->name());
    host::endWith(host::kExitFailure);
}
