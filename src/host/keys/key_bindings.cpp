/*
 * Turns the text of a binding into a source and a target, and looks up what a source is bound to.
 * parseBinding splits the text, resolves the right side to a PC key or a host action, then the
 * left side to a controller button or a PC key. A side that does not resolve yields nothing, so a
 * caller gets a complete binding or none. The lookups go through the name tables here, in
 * host_action and in key_names.
 */
#include "host/keys/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "host/keys/key_names.h"
#include "pc/scan_codes.h"

namespace host {

namespace {

constexpr PadButtonName kPadButtonNames[] = {
    {"pad-a", PadButton::A},
    {"pad-b", PadButton::B},
    {"pad-x", PadButton::X},
    {"pad-y", PadButton::Y},
    {"pad-back", PadButton::Back},
    {"pad-guide", PadButton::Guide},
    {"pad-start", PadButton::Start},
    {"pad-leftstick", PadButton::LeftStick},
    {"pad-rightstick", PadButton::RightStick},
    {"pad-leftshoulder", PadButton::LeftShoulder},
    {"pad-rightshoulder", PadButton::RightShoulder},
    {"pad-up", PadButton::Up},
    {"pad-down", PadButton::Down},
    {"pad-left", PadButton::Left},
    {"pad-right", PadButton::Right},
};

// The keys the window keeps for itself (full screen, screenshot), in the positions of these PC
// keys.
constexpr std::uint8_t kWindowKeys[] = {pc::scan_code::kF11, pc::scan_code::kF12};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<PadButton> padButtonForName(std::string_view name) {
    const std::string lower = lowerCase(name);
    const auto found = std::ranges::find(kPadButtonNames, lower, &PadButtonName::name);
    if (found == std::end(kPadButtonNames)) return std::nullopt;
    return found->button;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::span<const PadButtonName> padButtonNames() {
    return kPadButtonNames;
}

// The variant's alternative is part of the map key, so make code 1 and PadButton::B, whose value
// is also 1, stay separate sources.
std::optional<KeyBindings::Target> KeyBindings::targetOf(Source source) const {
    const auto found = targets_.find(source);
    if (found == targets_.end()) return std::nullopt;
    return found->second;
}

std::optional<Binding> parseBinding(std::string_view text) {
    text = trimmed(text);
    // A colon wins over a blank, so "a : save" splits at the colon and trimming drops the blanks
    // around it. Without a colon the first blank splits, and trimming removes further ones.
    std::size_t split = text.find(':');
    if (split == std::string_view::npos) split = text.find_first_of(" \t");
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view from = trimmed(text.substr(0, split));
    const std::string_view to = trimmed(text.substr(split + 1));

    // PC key names are tried before actions, so a name in both tables would mean the key.
    std::optional<KeyBindings::Target> target;
    if (const std::optional<std::uint8_t> key = makeCodeForName(to))
        target = *key;
    else if (const std::optional<HostAction> action = hostActionNamed(lowerCase(to)))
        target = *action;
    if (!target) return std::nullopt;
    if (const std::optional<PadButton> button = padButtonForName(from))
        return Binding{*button, *target};
    const std::optional<std::uint8_t> key = makeCodeForName(from);
    // Only the source is checked against the window's keys: "f11:a" is refused, while "a:f11"
    // gives the PC its F11.
    if (!key || std::ranges::find(kWindowKeys, *key) != std::end(kWindowKeys)) return std::nullopt;
    return Binding{*key, *target};
}

}  // namespace host
