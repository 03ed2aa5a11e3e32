// Key scripts: any text either reads into events or is refused with one message. Events read
// are in time order, and their formatted lines read back into the same events.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "host/key_script.h"
#include "pc/ticks.h"

using vortane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    host::KeyScript script = host::parseKeyScript(in, "fuzz.keys");
    const auto* events = std::get_if<std::vector<host::KeyEvent>>(&script);
    if (!events) {
        check(!std::get<host::KeyScriptError>(script).message.empty(), "an empty error message");
        return 0;
    }
    std::string lines;
    for (std::size_t i = 0; i < events->size(); ++i) {
        if (i > 0) check((*events)[i - 1].at <= (*events)[i].at, "events out of time order");
        lines += host::formatKeyEvent((*events)[i]) + "\n";
    }
    std::istringstream again(lines);
    host::KeyScript reread = host::parseKeyScript(again, "formatted.keys");
    const auto* rereadEvents = std::get_if<std::vector<host::KeyEvent>>(&reread);
    check(rereadEvents != nullptr, "formatted events do not read");
    check(*rereadEvents == *events, "formatted events read back differently");
    return 0;
}
