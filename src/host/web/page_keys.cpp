/*
 * Sorts the page's inputs into key changes and host actions, and remembers which keys and
 * controller buttons are down. The page's own action buttons go straight to the actions; device
 * inputs pass through mapping_, whose results are added to the caller's lists. What held() returns
 * can be given to holdAgain(), which presses it through take() like fresh input.
 */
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
        case PageInput::Kind::Action:
            break;
    }
    // Screen ends here and take() drops it; Action was dealt with before the call.
    return std::nullopt;
}

std::optional<HostAction> pageAction(int number) {
    const auto keys = hostActionKeys();
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (number < 0 || static_cast<std::size_t>(number) >= keys.size()) return std::nullopt;
    return keys[static_cast<std::size_t>(number)].action;
}

}  // namespace

void PageKeys::take(const PageInput& input, std::vector<KeyChange>& changes,
                    std::vector<HostActionChange>& actions) {
    if (input.kind == PageInput::Kind::Action) {
        if (const std::optional<HostAction> action = pageAction(input.number))
            actions.push_back({*action, input.down});
        return;
    }
    const std::optional<RawInput> raw = rawInput(input);
    if (!raw) return;
    if (input.kind == PageInput::Kind::FocusLost) held_.clear();
    // Kind and number together are the key, so key 4 and button 4 are held apart. Axes are not
    // remembered.
    if (input.kind == PageInput::Kind::Key || input.kind == PageInput::Kind::Button) {
        if (input.down)
            held_.insert_or_assign({input.kind, input.number}, input);
        else
            held_.erase({input.kind, input.number});
    }
    MappedInput mapped;
    mapping_.take(*raw, mapped);
    changes.insert(changes.end(), mapped.keys.begin(), mapped.keys.end());
    actions.insert(actions.end(), mapped.actions.begin(), mapped.actions.end());
    if (mapped.toggleFullscreen) page_toggle_fullscreen();
}

std::vector<PageInput> PageKeys::held() const {
    std::vector<PageInput> inputs;
    for (const auto& [source, input] : held_) inputs.push_back(input);
    return inputs;
}

void PageKeys::holdAgain(const std::vector<PageInput>& inputs, std::vector<KeyChange>& changes) {
    // Host actions set off by these presses are collected here and dropped, so a key still held
    // does not act a second time.
    std::vector<HostActionChange> started;
    for (PageInput input : inputs) {
        input.down = true;
        // The remembered input may be the browser's latest repeat; here it has to count as a first
        // press.
        input.repeat = false;
        take(input, changes, started);
    }
}

}  // namespace host
