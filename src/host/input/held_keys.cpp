/*
 * Tracks which source holds which key code and turns presses and releases into key changes. Each
 * source has one entry in bySource_, while several may share a code, so release() reports a key up
 * only when no other source holds it.
 */
#include "host/input/held_keys.h"

#include <algorithm>
#include <set>

namespace host {

KeyChange HeldKeys::press(Source source, std::uint8_t code) {
    // A later press replaces the source's code, and release() goes by the latest.
    bySource_[source] = code;
    return {code, true};
}

bool HeldKeys::heldByAnother(Source source, std::uint8_t code) const {
    return std::ranges::any_of(
        bySource_, [&](const auto& held) { return held.first != source && held.second == code; });
}

std::optional<KeyChange> HeldKeys::release(Source source) {
    const auto found = bySource_.find(source);
    if (found == bySource_.end()) return std::nullopt;
    const std::uint8_t code = found->second;
    const bool stillHeld = heldByAnother(source, code);
    bySource_.erase(found);
    if (stillHeld) return std::nullopt;
    return KeyChange{code, false};
}

std::vector<KeyChange> HeldKeys::releaseAll() {
    // The set merges sources sharing a code and yields the codes in ascending order.
    std::set<std::uint8_t> codes;
    for (const auto& held : bySource_) codes.insert(held.second);
    bySource_.clear();
    std::vector<KeyChange> changes;
    for (std::uint8_t code : codes) changes.push_back({code, false});
    return changes;
}

std::vector<std::uint8_t> HeldKeys::codes() const {
    std::vector<std::uint8_t> codes;
    for (const auto& [source, code] : bySource_) codes.push_back(code);
    std::ranges::sort(codes);
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

}  // namespace host
