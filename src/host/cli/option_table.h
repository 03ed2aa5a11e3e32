#pragma once

// The host's options, one row each: the name, the form of its value, what --help says of it and
// the function that stores the value. The command line, the settings file and --help all read
// this one table.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/cli/options.h"

namespace host {

// Reads an option's value into the result; false when the value is malformed.
using StoreOption = bool (*)(ParseResult&, std::string_view value);

struct HostOption {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for an option that takes no value
    std::string_view expected;   // what a good value looks like, for the error message
    std::string_view help;
    StoreOption store;
    // A setting may also be given in the settings file, and --save-settings writes it there. A
    // setting that takes no value is a switch: `--NAME` or `--NAME=yes|no` (as the file has it).
    bool setting = false;
    // A one-letter spelling on the command line, with its single dash (`-h`); empty for none.
    std::string_view shortName = {};

    bool takesValue() const { return !valueName.empty(); }
    bool isSwitch() const { return !takesValue() && setting; }
};

// Options that --help (and the manual page) list together under a heading.
struct OptionGroup {
    std::string_view heading;
    std::span<const HostOption> options;
};

// Every option, in the order of --help.
std::span<const HostOption> hostOptions();
// The same options, group by group.
std::vector<OptionGroup> optionGroups();
// The option called `name` (without "--"), or nullptr.
const HostOption* findOption(std::string_view name);
// The option whose one-letter spelling is `arg` (with its dash), or nullptr.
const HostOption* findShortOption(std::string_view arg);

inline constexpr std::string_view kSaveSettings = "save-settings";

// A switch's value: yes, true, on or 1, or no, false, off or 0; nullopt for anything else.
std::optional<bool> parseSwitch(std::string_view value);
inline constexpr std::string_view kSwitchForm = "yes or no";
// What a bare switch on the command line stands for.
inline constexpr std::string_view kSwitchOn = "yes";

}  // namespace host
