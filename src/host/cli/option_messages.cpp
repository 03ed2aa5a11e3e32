/*
 * Builds the wording for rejected option values, with quoted text passed through shownText first.
 */
#include "host/cli/option_messages.h"

#include "host/text/shown_text.h"

namespace host {

std::string quotedArgument(std::string_view text) {
    return "'" + shownText(text, 200) + "'";
}

std::string badValue(const HostOption& option, std::string_view value, std::string_view name) {
    std::string problem = "bad value " + quotedArgument(value) + " for " + quotedArgument(name);
    // An empty expected adds nothing, so the message ends after the name.
    if (!option.expected.empty()) problem += ": expected " + std::string(option.expected);
    return problem;
}

}  // namespace host
