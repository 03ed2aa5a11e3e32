#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace host {

// A game controller's button (SDL_GameControllerButton) and the PC key it stands for.
struct ButtonKey {
    int button;
    std::uint8_t makeCode;
};

// A stick axis (SDL_GameControllerAxis) and the PC keys for its two directions.
struct AxisKeys {
    int axis;
    std::uint8_t negative;  // left, or up
    std::uint8_t positive;  // right, or down
};

inline constexpr std::size_t kStickAxes = 2;

std::span<const ButtonKey> buttonKeys();
std::span<const AxisKeys> axisKeys();

std::optional<std::uint8_t> makeCodeForButton(int button);
const AxisKeys* keysForAxis(int axis);

// Which way a stick axis points now, -1, 0 or +1, given where it pointed before: it must go
// well past the centre to count as pushed and come well back to count as let go, so that a
// stick resting near the threshold does not chatter.
int stickDirection(int previous, int axisValue);

inline constexpr int kStickPushed = 16384;
inline constexpr int kStickReleased = 8192;

}  // namespace host
