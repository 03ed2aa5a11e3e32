#include "host/web/page_keys.h"

#include <optional>

#include "host/web/page_imports.h"

namespace host {

namespace {

constexpr int kPageController = 0;  // the page merges every controller into one

std::optional<RawInput> rawInput(const PageInput& input) {
    switch (input.kind) {
        case PageInput::Kind::Key:
            return KeyInput{input.number, input.down, input.repeat, input.ctrl, input.alt};
        case PageInput::Kind::Button:
            return ButtonInput{kPageController, input.number, input.down};
        case PageInput::Kind::Axis:
            return AxisInput{kPageController, input.number, input.axisValue};
        case PageInput::Kind::FocusLost:
            return FocusLost{};
        case PageInput::Kind::Screen:
            break;
    }
    return std::nullopt;
}

}  // namespace

void PageKeys::take(const PageInput& input, std::vector<KeyChange>& changes) {
    const std::optional<RawInput> raw = rawInput(input);
    if (!raw) return;
    MappedInput mapped;
    mapping_.take(*raw, mapped);
    changes.insert(changes.end(), mapped.keys.begin(), mapped.keys.end());
    if (mapped.toggleFullscreen) page_toggle_fullscreen();
}

}  // namespace host
