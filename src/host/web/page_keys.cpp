#include "host/web/page_keys.h"

#include "host/input/gamepad_map.h"
#include "host/input/key_map.h"
#include "host/input/key_names.h"

namespace host {

namespace {

// Sources of held keys: the keyboard's by scan code, the controllers' buttons and stick
// directions above them (the page merges every controller into one).
constexpr HeldKeys::Source kButtonSources = 0x10000;
constexpr HeldKeys::Source kStickSources = 0x20000;

HeldKeys::Source stickSource(std::size_t axisIndex, int direction) {
    return kStickSources + static_cast<HeldKeys::Source>(axisIndex * 2 + (direction > 0));
}

}  // namespace

void PageKeys::take(const PageInput& input, std::vector<KeyChange>& changes) {
    switch (input.kind) {
        case PageInput::Kind::Key:
            key(input, changes);
            break;
        case PageInput::Kind::Button:
            button(input, changes);
            break;
        case PageInput::Kind::Axis:
            axis(input, changes);
            break;
        case PageInput::Kind::FocusLost:
            for (const KeyChange& change : held_.releaseAll()) changes.push_back(change);
            stick_.assign(stick_.size(), 0);
            break;
        case PageInput::Kind::Screen:
            break;
    }
}

void PageKeys::release(HeldKeys::Source source, std::vector<KeyChange>& changes) {
    if (const auto change = held_.release(source)) changes.push_back(*change);
}

// A browser marks a key's repeats; a key not held is pressed anew, whatever it says.
void PageKeys::key(const PageInput& input, std::vector<KeyChange>& changes) {
    const auto source = static_cast<HeldKeys::Source>(input.number);
    if (!input.down) {
        release(source, changes);
        return;
    }
    const auto code = makeCodeForPress(input.number, input.ctrl);
    const bool repeat = input.repeat && held_.holds(source);
    if (!code || (repeat && *code == kPauseKey)) return;  // Pause does not repeat
    changes.push_back(held_.press(source, *code));
}

void PageKeys::button(const PageInput& input, std::vector<KeyChange>& changes) {
    const HeldKeys::Source source = kButtonSources + static_cast<HeldKeys::Source>(input.number);
    if (!input.down) {
        release(source, changes);
        return;
    }
    if (const auto code = makeCodeForButton(input.number))
        changes.push_back(held_.press(source, *code));
}

void PageKeys::axis(const PageInput& input, std::vector<KeyChange>& changes) {
    const AxisKeys* keys = keysForAxis(input.number);
    if (!keys) return;
    const auto index = static_cast<std::size_t>(keys - axisKeys().data());
    if (index >= stick_.size()) return;
    int& direction = stick_[index];
    const int next = stickDirection(direction, input.axisValue);
    if (next == direction) return;
    if (direction != 0) release(stickSource(index, direction), changes);
    if (next != 0)
        changes.push_back(
            held_.press(stickSource(index, next), next < 0 ? keys->negative : keys->positive));
    direction = next;
}

}  // namespace host
