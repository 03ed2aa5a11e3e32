#include "host/cli/options.h"

#include <string_view>

#include "host/cli/option_messages.h"
#include "host/cli/option_table.h"
#include "host/cli/shared_file_path.h"
#include "host/text/shown_text.h"

namespace host {

namespace {

// The argument that ends the options on the command line.
constexpr std::string_view kEndOfOptionsMark = "--";

UsageError usageError(const std::string& problem) {
    return {std::string(kProgramName) + ": " + problem + " (see " + std::string(kProgramName) +
            " --help)"};
}

// Applies the option at args[next], and its value when that is the argument after it (then
// `next` moves on to the value). Returns what is wrong, if anything.
std::optional<std::string> applyOption(ParseResult& result, const std::vector<std::string>& args,
                                       std::size_t& next) {
    std::string_view arg = args[next];
    // A one-letter spelling is the whole argument: it takes no value.
    const HostOption* option = findShortOption(arg);
    std::size_t equals = option ? std::string_view::npos : arg.find('=');
    bool hasInlineValue = equals != std::string_view::npos;
    std::string_view name = arg.substr(0, equals);
    if (!option) option = findOption(name.substr(2));
    if (!option) return "unknown option " + quotedArgument(name);

    const bool takesValue = option->takesValue();
    const bool isSwitch = option->isSwitch();
    std::string_view value;
    if (!takesValue && !isSwitch && hasInlineValue)
        return "option " + quotedArgument(name) + " takes no value";
    if (hasInlineValue) {
        value = arg.substr(equals + 1);
    } else if (isSwitch) {
        value = kSwitchOn;
    } else if (takesValue && next + 1 < args.size() && !args[next + 1].starts_with("--")) {
        value = args[++next];
    }
    if (takesValue && value.empty()) {
        return "option " + quotedArgument(name) + " needs a value: " + shownText(name, 200) + " " +
               std::string(option->valueName);
    }
    if (!option->store(result, value)) return badValue(*option, value, name);
    if (option->setting) {
        result.settings.push_back(
            {std::string(option->name),
             isSwitch ? std::string(*parseSwitch(value) ? "yes" : "no") : std::string(value)});
    } else if (!result.firstNonSetting && option->name != kSaveSettings) {
        result.firstNonSetting = std::string(name);
    }
    return std::nullopt;
}

}  // namespace

ParseResult parseHostOptions(const std::vector<std::string>& args, const HostOptions& base) {
    ParseResult result;
    result.options = base;
    for (std::size_t next = 0; next < args.size(); ++next) {
        if (args[next] == kEndOfOptionsMark) {
            // The usual convention: a bare `--` ends the options, and all after it is the game's.
            result.options.gameArgs.insert(result.options.gameArgs.end(),
                                           args.begin() + static_cast<std::ptrdiff_t>(next) + 1,
                                           args.end());
            break;
        }
        if (!args[next].starts_with("--") && !findShortOption(args[next])) {
            result.options.gameArgs.push_back(args[next]);
        } else if (std::optional<std::string> problem = applyOption(result, args, next)) {
            result.error = usageError(*problem);
            return result;
        }
    }
    if (std::optional<std::string> problem = sharedFilePath(result.options))
        result.error = usageError(*problem);
    return result;
}

ParseResult parseHostOptions(int argc, char** argv, const HostOptions& base) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseHostOptions(args, base);
}

}  // namespace host
