/*
 * Checks how SDL events become the PC's key changes and the window's own actions, such as full
 * screen, screenshots and closing. Small builders make the events, feed passes them one by one to
 * InputEvents::handle, and the tests compare the Actions it has filled. InputEvents remembers held
 * keys and a held-back Alt between calls, so the order of events matters and each test starts with
 * a new one. The last test uses SDL's own queue and poll instead.
 */
#include "host/window/input_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

// After the test framework, whose names the X headers' macros (None, Bool) would hide.
#include <SDL_syswm.h>

#include "host/keys/key_names.h"

namespace host {
namespace {

// Dereferenced unchecked, so a test may pass only names that makeCodeForName knows.
std::uint8_t code(const char* name) {
    return *makeCodeForName(name);
}
KeyChange down(const char* name) {
    return {code(name), true};
}
KeyChange up(const char* name) {
    return {code(name), false};
}

// Nothing here tracks modifiers: `mod` is what SDL would report as held at that moment, so a test
// that holds Ctrl or Alt has to pass it with each event that should carry it.
SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDLK_UNKNOWN;  // the layout's meaning of the key plays no part
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event press(SDL_Scancode s, Uint16 mod = KMOD_NONE) {
    return keyEvent(SDL_KEYDOWN, s, mod);
}
SDL_Event release(SDL_Scancode s, Uint16 mod = KMOD_NONE) {
    return keyEvent(SDL_KEYUP, s, mod);
}
SDL_Event repeat(SDL_Scancode s) {
    return keyEvent(SDL_KEYDOWN, s, KMOD_NONE, 1);
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event buttonEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.cbutton.type = type;
    e.cbutton.which = 7;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// One Actions gathers the whole batch, with its key changes in order. A second call starts with an
// empty Actions, while `input` still knows which keys are held.
InputEvents::Actions feed(InputEvents& input, const std::vector<SDL_Event>& events) {
    InputEvents::Actions actions;
    for (const SDL_Event& e : events) input.handle(e, actions);
    return actions;
}

using Changes = std::vector<KeyChange>;

TEST(InputEvents, KeysGoByPositionAsMakeAndBreak) {
    InputEvents input;
    const auto actions = feed(input, {press(SDL_SCANCODE_Q), release(SDL_SCANCODE_Q),
                                      press(SDL_SCANCODE_UP), release(SDL_SCANCODE_UP)});
    EXPECT_EQ(actions.keys, (Changes{down("q"), up("q"), down("up"), up("up")}));
}

// A PC keyboard repeats the make code and sends one break at the end, so one press and two repeats
// give three downs and one up.
TEST(InputEvents, AHeldKeyRepeatsItsMakeCode) {
    InputEvents input;
    const auto actions = feed(input, {press(SDL_SCANCODE_SPACE), repeat(SDL_SCANCODE_SPACE),
                                      repeat(SDL_SCANCODE_SPACE), release(SDL_SCANCODE_SPACE)});
    EXPECT_EQ(actions.keys, (Changes{down("space"), down("space"), down("space"), up("space")}));
}

#if defined(SDL_VIDEO_DRIVER_X11)
// What SDL's X11 back end puts in its queue for keys typed in a burst: the X server's own press
// and release of each key, SDL's press after each X press, and SDL's release only where SDL did
// not take the release for autorepeat (it drops it when a press of that key is still queued).
struct X11Burst {
    // Filled in step with `events`: the nth SDL_SYSWMEVENT there belongs to the nth message here.
    std::vector<SDL_SysWMmsg> messages;
    std::vector<SDL_Event> events;

    // Adds an X event as SDL wraps it. Its message pointer stays unset until feedTo, because a
    // later emplace_back may move the messages and leave a pointer taken now dangling.
    void x11(int type, unsigned keycode) {
        SDL_SysWMmsg& m = messages.emplace_back();
        SDL_VERSION(&m.version);
        m.subsystem = SDL_SYSWM_X11;
        m.msg.x11.event.type = type;
        m.msg.x11.event.xkey.keycode = keycode;
        SDL_Event& e = events.emplace_back();
        e.type = SDL_SYSWMEVENT;
    }
    void sdl(const SDL_Event& e) { events.push_back(e); }

    InputEvents::Actions feedTo(InputEvents& input) {
        InputEvents::Actions actions;
        std::size_t message = 0;
        for (SDL_Event& e : events) {
            if (e.type == SDL_SYSWMEVENT) e.syswm.msg = &messages[message++];
            input.handle(e, actions);
        }
        return actions;
    }
};

// Left goes down and up twice although SDL reports two presses and one release: the first up comes
// from the X release, the press that SDL calls a repeat is the second down, and SDL's late release
// adds nothing as the key is already up. Pause follows the same path.
TEST(InputEvents, OnXEveryReleaseComesFromTheXServerEvenWhenSdlDropsIt) {
    constexpr unsigned kLeft = 113, kPause = 127;  // X key numbers
    X11Burst burst;
    burst.x11(KeyPress, kLeft);
    burst.sdl(press(SDL_SCANCODE_LEFT));
    burst.x11(KeyRelease, kLeft);  // SDL saw the next press queued and dropped this release
    burst.x11(KeyPress, kLeft);
    burst.sdl(repeat(SDL_SCANCODE_LEFT));  // and calls this press a repeat
    burst.x11(KeyRelease, kLeft);
    burst.sdl(release(SDL_SCANCODE_LEFT));  // SDL's release of a key already released
    burst.x11(KeyPress, kPause);
    burst.sdl(press(SDL_SCANCODE_PAUSE));
    burst.x11(KeyRelease, kPause);
    burst.x11(KeyPress, kPause);
    burst.sdl(repeat(SDL_SCANCODE_PAUSE));  // a new press of Pause, though SDL calls it a repeat
    burst.x11(KeyRelease, kPause);
    burst.sdl(release(SDL_SCANCODE_PAUSE));
    InputEvents input;
    EXPECT_EQ(burst.feedTo(input).keys, (Changes{down("left"),
                                                 up("left"),
                                                 down("left"),
                                                 up("left"),
                                                 {kPauseKey, true},
                                                 {kPauseKey, false},
                                                 {kPauseKey, true},
                                                 {kPauseKey, false}}));
}

// Three uses of Alt in one burst. With Enter it switches full screen and neither key shows, not
// even in SDL's releases after the X ones. Alone it comes as a down and an up. With Tab it is let
// through ahead of Tab's press, and both releases come from X alone.
TEST(InputEvents, OnXAltEnterReleasedByTheXServerStillReachesThePcNotAtAll) {
    constexpr unsigned kAlt = 64, kEnter = 36, kTab = 23;  // X key numbers
    X11Burst burst;
    burst.x11(KeyPress, kAlt);
    burst.sdl(press(SDL_SCANCODE_LALT));
    burst.x11(KeyPress, kEnter);
    burst.sdl(press(SDL_SCANCODE_RETURN, KMOD_LALT));
    burst.x11(KeyRelease, kEnter);
    burst.x11(KeyRelease, kAlt);
    burst.sdl(release(SDL_SCANCODE_RETURN));
    burst.sdl(release(SDL_SCANCODE_LALT));
    burst.x11(KeyPress, kAlt);  // and a lone Alt, then Alt+Tab
    burst.sdl(press(SDL_SCANCODE_LALT));
    burst.x11(KeyRelease, kAlt);
    burst.x11(KeyPress, kAlt);
    burst.sdl(repeat(SDL_SCANCODE_LALT));
    burst.x11(KeyPress, kTab);
    burst.sdl(press(SDL_SCANCODE_TAB, KMOD_LALT));
    burst.x11(KeyRelease, kTab);
    burst.x11(KeyRelease, kAlt);
    InputEvents input;
    const auto actions = burst.feedTo(input);
    EXPECT_TRUE(actions.toggleFullscreen);
    EXPECT_EQ(actions.keys,
              (Changes{down("alt"), up("alt"), down("alt"), down("tab"), up("tab"), up("alt")}));
}
#endif

// A key let go while another window has the focus may send no release here, so the loss itself
// must release Ctrl and Left. A is up already and gets no second release, and neither does Left
// when its own arrives late.
TEST(InputEvents, LosingFocusReleasesEveryHeldKey) {
    InputEvents input;
    const auto actions =
        feed(input, {press(SDL_SCANCODE_LCTRL), press(SDL_SCANCODE_LEFT), press(SDL_SCANCODE_A),
                     release(SDL_SCANCODE_A), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                     release(SDL_SCANCODE_LEFT)});  // let go of after the focus went
    EXPECT_EQ(actions.keys,
              (Changes{down("ctrl"), down("left"), down("a"), up("a"), up("ctrl"), up("left")}));
}

// Alt is held back through its press and its repeat, so Enter can still make a switch of it. Once
// it has, Alt's release is dropped too, or the PC would get a break without a make.
TEST(InputEvents, AltEnterAndF11SwitchFullScreenWithoutReachingThePc) {
    InputEvents input;
    const auto actions =
        feed(input, {press(SDL_SCANCODE_LALT), repeat(SDL_SCANCODE_LALT),
                     press(SDL_SCANCODE_RETURN, KMOD_LALT), release(SDL_SCANCODE_RETURN, KMOD_LALT),
                     release(SDL_SCANCODE_LALT)});
    EXPECT_TRUE(actions.toggleFullscreen);
    EXPECT_TRUE(actions.keys.empty());

    const auto f11 = feed(input, {press(SDL_SCANCODE_F11), release(SDL_SCANCODE_F11)});
    EXPECT_TRUE(f11.toggleFullscreen);
    EXPECT_TRUE(f11.keys.empty());
    // Without Alt, Enter is no switch, which also shows that the earlier Alt is forgotten.
    EXPECT_FALSE(feed(input, {press(SDL_SCANCODE_RETURN)}).toggleFullscreen);
}

// A lone Alt waits for what comes next; whatever is not a full-screen switch lets it through
// first. The Alt switched away by Alt+Tab never reaches the PC.
TEST(InputEvents, AHeldBackAltReachesThePcBeforeTheKeyThatFollows) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Changes keys;
    };
    // Once Alt has gone through, its repeats and its release must go through too. In the third
    // case Up has let Alt out before Enter comes, and Enter is still kept from the PC. After a
    // switch Alt was never sent, so A comes with no Alt around it. Left and right Alt give the
    // same PC code.
    const Case cases[] = {
        {"tapped alone",
         {press(SDL_SCANCODE_LALT), release(SDL_SCANCODE_LALT)},
         {down("alt"), up("alt")}},
        {"with another key",
         {press(SDL_SCANCODE_RALT), press(SDL_SCANCODE_X, KMOD_RALT),
          release(SDL_SCANCODE_X, KMOD_RALT), repeat(SDL_SCANCODE_RALT),
          release(SDL_SCANCODE_RALT)},
         {down("alt"), down("x"), up("x"), down("alt"), up("alt")}},
        {"before a switch's second press",
         {press(SDL_SCANCODE_LALT), press(SDL_SCANCODE_UP, KMOD_LALT),
          press(SDL_SCANCODE_RETURN, KMOD_LALT), release(SDL_SCANCODE_UP, KMOD_LALT),
          release(SDL_SCANCODE_LALT)},
         {down("alt"), down("up"), up("up"), up("alt")}},
        {"switched away",
         {press(SDL_SCANCODE_LALT), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          release(SDL_SCANCODE_LALT)},
         {}},
        {"after a switch, other keys come alone",
         {press(SDL_SCANCODE_LALT), press(SDL_SCANCODE_RETURN, KMOD_LALT),
          press(SDL_SCANCODE_A, KMOD_LALT), release(SDL_SCANCODE_A, KMOD_LALT),
          release(SDL_SCANCODE_LALT)},
         {down("a"), up("a")}},
    };
    for (const Case& c : cases) {
        InputEvents input;
        InputEvents::Actions actions;
        for (const SDL_Event& e : c.events) input.handle(e, actions);
        EXPECT_EQ(actions.keys, c.keys) << c.what;
    }
    // The held-back Alt outlasts the call that pressed it, and a controller button lets it out
    // just as a key does.
    InputEvents input;
    EXPECT_TRUE(feed(input, {press(SDL_SCANCODE_LALT)}).keys.empty());
    EXPECT_EQ(feed(input, {buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)}).keys,
              (Changes{down("alt"), down("f1")}));
}

// A PC keyboard sends Ctrl-Break with Scroll Lock's code and not Pause's. The release has to use
// that code as well, or the key would stay down on the PC. Ctrl+C passes as plain key changes.
TEST(InputEvents, CtrlBreakAndCtrlCAreThePcsOwnKeys) {
    InputEvents input;
    const auto actions =
        feed(input, {press(SDL_SCANCODE_LCTRL), press(SDL_SCANCODE_PAUSE, KMOD_LCTRL),
                     release(SDL_SCANCODE_PAUSE, KMOD_LCTRL), press(SDL_SCANCODE_C, KMOD_LCTRL),
                     release(SDL_SCANCODE_C, KMOD_LCTRL), release(SDL_SCANCODE_LCTRL)});
    EXPECT_EQ(actions.keys, (Changes{down("ctrl"), down("scrolllock"), up("scrolllock"), down("c"),
                                     up("c"), up("ctrl")}));
}

// Space repeats its make code while held, but Pause has no repeat on a PC keyboard, so the second
// key-down gives nothing.
TEST(InputEvents, PauseDoesNotRepeat) {
    InputEvents input;
    const auto actions = feed(input, {press(SDL_SCANCODE_PAUSE), repeat(SDL_SCANCODE_PAUSE),
                                      release(SDL_SCANCODE_PAUSE)});
    EXPECT_EQ(actions.keys, (Changes{{kPauseKey, true}, {kPauseKey, false}}));
}

// Y has no key, so its press adds nothing. A was let go before the focus went, which leaves only
// X's Space to release.
TEST(InputEvents, ControllerButtonsAreKeysThatFocusLossReleasesToo) {
    InputEvents input;
    const auto actions =
        feed(input, {buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                     buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
                     buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
                     buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
                     windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(actions.keys, (Changes{down("f1"), up("f1"), down("space"), up("space")}));
}

TEST(InputEvents, ClosingAndUncoveringTheWindow) {
    InputEvents input;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(feed(input, {quit}).quit);
    EXPECT_TRUE(feed(input, {windowEvent(SDL_WINDOWEVENT_EXPOSED)}).redraw);
    EXPECT_TRUE(feed(input, {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}).redraw);
}

// A press and a release of the key, with the modifiers held.
std::vector<SDL_Event> tap(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    return {press(scancode, mod), release(scancode, mod)};
}

// Each pair is the host key first, then the PC key it gives.
KeyBindings bindingsOf(std::initializer_list<std::pair<const char*, const char*>> keys) {
    KeyBindings bindings;
    for (const auto& [from, to] : keys) bindings.bind(code(from), code(to));
    return bindings;
}

TEST(InputEvents, ABoundKeyGivesItsPcKeyAndTheOthersTheirOwn) {
    // The Ctrl-Break case holds Ctrl only through the event's modifiers: the first tap gives
    // Scroll Lock's code, the press without Ctrl gives Pause, and its repeat nothing. In the last
    // case Enter carries no Alt modifier, so it is the bound Caps Lock being down that keeps Enter
    // from the PC.
    const struct {
        const char* what;
        KeyBindings bindings;
        std::vector<SDL_Event> events;
        Changes keys;
    } cases[] = {
        {"a letter for an arrow",
         bindingsOf({{"a", "left"}}),
         tap(SDL_SCANCODE_A),
         {{code("left"), true}, {code("left"), false}}},
        {"the key bound away keeps nothing of its own",
         bindingsOf({{"a", "left"}}),
         tap(SDL_SCANCODE_LEFT),
         {{code("left"), true}, {code("left"), false}}},
        {"a swap",
         bindingsOf({{"z", "x"}, {"x", "z"}}),
         [] {
             // A binding is applied once: Z gives X, which is not looked up again and turned back
             // into Z.
             auto events = tap(SDL_SCANCODE_Z);
             for (const SDL_Event& e : tap(SDL_SCANCODE_X)) events.push_back(e);
             return events;
         }(),
         {{code("x"), true}, {code("x"), false}, {code("z"), true}, {code("z"), false}}},
        {"both host keys in the PC key's position",
         bindingsOf({{"up", "w"}}),
         [] {
             // The up arrow and keypad 8 share one PC key position, so the one binding covers
             // both.
             auto events = tap(SDL_SCANCODE_UP);
             for (const SDL_Event& e : tap(SDL_SCANCODE_KP_8)) events.push_back(e);
             return events;
         }(),
         {{code("w"), true}, {code("w"), false}, {code("w"), true}, {code("w"), false}}},
        {"Ctrl with a key bound to Pause is Ctrl-Break",
         bindingsOf({{"b", "pause"}}),
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_LCTRL),
          keyEvent(SDL_KEYUP, SDL_SCANCODE_B, KMOD_LCTRL), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_B),
          keyEvent(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_NONE, 1)},
         {{code("scrolllock"), true}, {code("scrolllock"), false}, {kPauseKey, true}}},
        {"Alt bound to fire is not held back",
         bindingsOf({{"alt", "f1"}}),
         tap(SDL_SCANCODE_LALT),
         {{code("f1"), true}, {code("f1"), false}}},
        {"a key bound to Alt is held back as Alt is, and Enter with it switches full screen",
         bindingsOf({{"capslock", "alt"}}),
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN),
          keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN), keyEvent(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK)},
         {}},
    };
    for (const auto& c : cases) {
        InputEvents input(c.bindings);
        EXPECT_EQ(feed(input, c.events).keys, c.keys) << c.what;
    }
}

// LeftShoulder has no key by default and gets B's F2 here, so two buttons press one PC key. Each
// press gives a make, but letting go of one button must not break a key that the other still
// holds.
TEST(InputEvents, ControllerButtonsTakeTheirBindings) {
    KeyBindings bindings;
    bindings.bind(PadButton::A, code("space"));
    bindings.bind(PadButton::LeftShoulder, code("f2"));
    InputEvents input(bindings);
    const auto actions =
        feed(input, {buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                     buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
                     buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                     buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                     buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_EQ(actions.keys, (Changes{{code("space"), true},
                                     {code("space"), false},
                                     {code("f2"), true},
                                     {code("f2"), true}}));  // B keeps its own key, F2,
                                                             // which the shoulder still holds
}

// The second call gives 2: F12 is up when the press marked as a repeat comes, so that one counts,
// and the unmarked press after it counts although no release came between.
TEST(InputEvents, F12TakesAScreenshotThatThePcNeverSees) {
    InputEvents input(bindingsOf({{"f10", "f12"}}));
    std::vector<SDL_Event> events = tap(SDL_SCANCODE_F12);
    events.insert(events.begin() + 1, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, KMOD_NONE, 1));
    const auto actions = feed(input, events);
    EXPECT_EQ(actions.screenshots, 1);  // its repeats take none
    EXPECT_TRUE(actions.keys.empty());
    // SDL may call the press after a quick release a repeat: it is a press all the same.
    EXPECT_EQ(feed(input, {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, KMOD_NONE, 1),
                           keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12)})
                  .screenshots,
              2);
    // The PC's own F12 comes from a key bound to it.
    const auto bound = feed(input, tap(SDL_SCANCODE_F10));
    // F10 gives the code of F12 without a picture, since the screenshot goes by the host key and
    // not by the code it is bound to.
    EXPECT_EQ(bound.screenshots, 0);
    EXPECT_EQ(bound.keys, (Changes{{code("f12"), true}, {code("f12"), false}}));
}

// Focus and minimising are kept apart, and both must be right: gaining the focus while minimised
// gives false, and so does restoring after the focus was lost. A new InputEvents counts as
// focused, as minimising and restoring give true with no focus event. A batch reports the state it
// ends in, and `active` stays empty if nothing bears on it.
TEST(InputEvents, TheWindowIsInUseWhileFocusedAndNotMinimised) {
    const struct {
        std::vector<SDL_WindowEventID> events;
        std::optional<bool> active;
    } cases[] = {
        {{}, std::nullopt},
        {{SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {{SDL_WINDOWEVENT_FOCUS_LOST}, false},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {{SDL_WINDOWEVENT_MINIMIZED}, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
    };
    for (const auto& c : cases) {
        InputEvents input;
        std::vector<SDL_Event> events;
        for (SDL_WindowEventID id : c.events) events.push_back(windowEvent(id));
        EXPECT_EQ(feed(input, events).active, c.active) << testing::PrintToString(c.events);
    }
}

// A virtual controller, through SDL's own event queue: the stick works as the arrow keys.
TEST(InputEvents, AControllersStickIsTheArrowKeys) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    {
        // This scope ends before SDL_Quit, so whatever `input` still holds of SDL is let go while
        // SDL is running.
        InputEvents input;
        input.poll();  // opens the controller
        // SDL finds a joystick by its instance id only once it is open, so this must follow the
        // first poll.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr);
        // The value waits in the virtual device until SDL_JoystickUpdate turns it into an event
        // for poll to take.
        auto move = [&](int axis, Sint16 value) {
            SDL_JoystickSetVirtualAxis(stick, axis, value);
            SDL_JoystickUpdate();
            return input.poll().keys;
        };
        EXPECT_EQ(move(SDL_CONTROLLER_AXIS_LEFTX, -30000), (Changes{down("left")}));
        // Nearer the centre but not within kStickReleased, so Left stays held and no change is
        // due.
        EXPECT_EQ(move(SDL_CONTROLLER_AXIS_LEFTX, -12000), Changes{});
        // A swing across the centre in one step must release Left before it presses Right.
        EXPECT_EQ(move(SDL_CONTROLLER_AXIS_LEFTX, 30000), (Changes{up("left"), down("right")}));
        EXPECT_EQ(move(SDL_CONTROLLER_AXIS_LEFTY, 30000), (Changes{down("down")}));
        // Each axis keeps its own direction: Right is let go while Down stays held.
        EXPECT_EQ(move(SDL_CONTROLLER_AXIS_LEFTX, 0), (Changes{up("right")}));
        EXPECT_EQ(move(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Changes{});
        // Down is the one key still held here, so unplugging has only that to release.
        SDL_JoystickDetachVirtual(device);
        SDL_JoystickUpdate();
        EXPECT_EQ(input.poll().keys, (Changes{up("down")}));  // unplugged while pushed
    }
    SDL_Quit();
}

}  // namespace
}  // namespace host
