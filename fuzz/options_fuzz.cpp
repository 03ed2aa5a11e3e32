// The host's options on any command line (the input's NUL-separated arguments): a usage error
// is one line, and what a successful parse keeps is within its ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "host/cli/options.h"

using vortane::fuzz::check;

namespace {

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    return args;
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = argumentsOf(data, size);
    const host::ParseResult parsed = host::parseHostOptions(args);
    if (parsed.error) {
        check(!parsed.error->message.empty(), "an empty usage error");
        check(!hasLineBreak(parsed.error->message), "a usage error of more than one line");
        return 0;
    }
    const host::HostOptions& o = parsed.options;
    check(
        !o.startRound || (*o.startRound >= host::kFirstRound && *o.startRound <= host::kLastRound),
        "a start round out of range");
    check(o.volume >= 0 && o.volume <= 100, "a volume out of range");
    check(!o.scale || (*o.scale >= 1 && *o.scale <= 16), "a scale out of range");
    return 0;
}
