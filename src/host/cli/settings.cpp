/*
 * Finds a setting's row in the option table and has that row's own store function read the value,
 * so the table decides both which names are settings and what each accepts.
 */
#include "host/cli/settings.h"

#include <utility>

#include "host/cli/option_messages.h"
#include "host/cli/option_table.h"

namespace host {

std::optional<std::string> applySetting(HostOptions& options, std::string_view name,
                                        std::string_view value) {
    const HostOption* option = findOption(name);
    if (!option) return "unknown setting " + quotedArgument(name);
    if (!option->setting)
        return quotedArgument(name) + " is not a setting (it is given on the command line only)";
    if (value.empty()) {
        const std::string_view form = option->takesValue() ? option->valueName : kSwitchForm;
        return "setting " + quotedArgument(name) + " needs a value: " + std::string(name) + " = " +
               std::string(form);
    }
    // The table's functions store into a parse's result; a setting stores into its options only.
    ParseResult result;
    // The options are moved into the result and back again whether or not store takes the value;
    // returning before the move back would leave the caller with moved-from options.
    result.options = std::move(options);
    const bool stored = option->store(result, value);
    options = std::move(result.options);
    if (!stored) return badValue(*option, value, name);
    return std::nullopt;
}

std::vector<std::string_view> settingNames() {
    std::vector<std::string_view> names;
    for (const HostOption& option : hostOptions())
        if (option.setting) names.push_back(option.name);
    return names;
}

}  // namespace host
