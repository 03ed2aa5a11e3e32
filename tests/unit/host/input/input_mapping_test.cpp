/*
 * Plays lists of raw host inputs through an InputMapping and compares what comes out: key changes
 * for the PC, host actions, a full-screen switch and a count of screenshots. Small builders make
 * the inputs from key names, buttons and stick values, and each test hands a table of cases to
 * expectCases(). Order matters within a case, because the mapping remembers what is held, by which
 * source, and whether a lone Alt is still waiting. What a case leaves out is expected not to
 * happen.
 */
#include "host/input/input_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "host/input/key_positions.h"
#include "host/keys/key_names.h"

namespace host {
namespace {

// A key position by the browser's name for it (KeyboardEvent.code).
int position(std::string_view code) {
    const auto keys = keyPositions();
    const auto found = std::ranges::find(keys, code, &KeyPosition::code);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. An unknown
    // name therefore fails the test but goes on with position -1.
    EXPECT_NE(found, keys.end()) << code;
    return found == keys.end() ? -1 : found->scancode;
}

// Bits that say which modifiers the host reports along with a key. They are not worked out from
// earlier inputs, so a case that presses Alt and then Enter passes kAltHeld with the Enter itself.
enum Held : unsigned { kNothingHeld = 0, kCtrlHeld = 1, kAltHeld = 2 };

RawInput keyInput(std::string_view code, bool down, bool repeat, unsigned held) {
    return KeyInput{position(code), down, repeat, (held & kCtrlHeld) != 0, (held & kAltHeld) != 0};
}
RawInput press(std::string_view code, unsigned held = kNothingHeld) {
    return keyInput(code, true, false, held);
}
// A repeat is a key-down with the repeat flag set. Cases also send one for a key that is not held,
// as happens when the host lost the release in between.
RawInput repeat(std::string_view code, unsigned held = kNothingHeld) {
    return keyInput(code, true, true, held);
}
RawInput release(std::string_view code, unsigned held = kNothingHeld) {
    return keyInput(code, false, false, held);
}

RawInput buttonDown(PadButton button, int controller = 0) {
    return ButtonInput{controller, static_cast<int>(button), true};
}
RawInput buttonUp(PadButton button, int controller = 0) {
    return ButtonInput{controller, static_cast<int>(button), false};
}

// A controller's axes as SDL numbers them.
constexpr int kLeftX = 0, kLeftY = 1, kRightX = 2;

// SDL's stick values run from -32768 to 32767, negative to the left and upwards, so 30000 is
// nearly a full push to the right or down.
RawInput stick(int axis, int value, int controller = 0) {
    return AxisInput{controller, axis, value};
}

KeyChange down(const char* name) {
    // The name must be one that makeCodeForName() knows: the optional is read without a check.
    return {*makeCodeForName(name), true};
}
KeyChange up(const char* name) {
    return {*makeCodeForName(name), false};
}

// Bindings as the settings file writes them ("a left", "pad-a space").
KeyBindings bound(std::initializer_list<const char*> lines) {
    KeyBindings bindings;
    for (const char* line : lines) {
        const std::optional<Binding> binding = parseBinding(line);
        EXPECT_TRUE(binding) << line;
        // A line that does not parse has already failed the test and is left out. The others are
        // bound in the order given, which matters when two name the same source, as the later one
        // wins.
        if (binding) bindings.bind(binding->source, binding->target);
    }
    return bindings;
}

using Changes = std::vector<KeyChange>;
using Actions = std::vector<HostActionChange>;

// The order of the fields is part of the tables below: some cases fill them by position, and
// designated initializers must follow the order of declaration.
struct Case {
    const char* what;
    std::vector<RawInput> inputs;
    Changes keys = {};
    bool toggleFullscreen = false;
    int screenshots = 0;
    KeyBindings bindings = {};
    HostKeys hostKeys = {};
    Actions actions = {};
};

void expectCases(std::span<const Case> cases) {
    for (const Case& c : cases) {
        // A new mapping for each case, so no held key or waiting Alt carries over to the next.
        InputMapping mapping(c.bindings, c.hostKeys);
        // One result gathers the changes of all the case's inputs. Keys and actions go to separate
        // lists, so the order between a key and an action is not compared, and the full-screen
        // flag does not tell how many switches there were.
        MappedInput mapped;
        for (const RawInput& input : c.inputs) mapping.take(input, mapped);
        EXPECT_EQ(mapped.keys, c.keys) << c.what;
        EXPECT_EQ(mapped.toggleFullscreen, c.toggleFullscreen) << c.what;
        EXPECT_EQ(mapped.screenshots, c.screenshots) << c.what;
        EXPECT_EQ(mapped.actions, c.actions) << c.what;
    }
}

TEST(InputMapping, KeysGoByPosition) {
    // In the third case Space gives a down for the press and one for the repeat, then an up; the
    // last repeat finds nothing held and counts as a new press. Pause drops its repeat instead.
    // With Ctrl, Pause becomes Scroll Lock, the key that makes Ctrl-Break on older PC keyboards,
    // and its release must name that same key or it would stay down.
    const Case cases[] = {
        {"make and break",
         {press("KeyQ"), release("KeyQ"), press("ArrowUp"), release("ArrowUp")},
         {down("q"), up("q"), down("up"), up("up")}},
        {"the cursor keys and the keypad's are one",
         {press("Numpad8"), release("Numpad8"), press("NumpadEnter"), release("NumpadEnter")},
         {down("up"), up("up"), down("enter"), up("enter")}},
        {"a held key repeats its make code; a repeat of a key not held is a press",
         {press("Space"), repeat("Space"), release("Space"), repeat("Space")},
         {down("space"), down("space"), up("space"), down("space")}},
        {"Pause does not repeat",
         {press("Pause"), repeat("Pause"), release("Pause")},
         {{kPauseKey, true}, {kPauseKey, false}}},
        {"Ctrl with Pause is Ctrl-Break, Ctrl-C the PC's own",
         {press("ControlLeft"), press("Pause", kCtrlHeld), release("Pause", kCtrlHeld),
          press("KeyC", kCtrlHeld), release("KeyC", kCtrlHeld), release("ControlLeft")},
         {down("ctrl"), down("scrolllock"), up("scrolllock"), down("c"), up("c"), up("ctrl")}},
        {"a key the PC has not got does nothing",
         {KeyInput{227, true}, KeyInput{227, false}},  // the left Windows key
         {}},
    };
    expectCases(cases);
}

TEST(InputMapping, BindingsGiveTheirPcKeyAndTheOthersTheirOwn) {
    // Bindings apply once and do not chain: with "z x" and "x z", Z gives x and is not sent on to
    // z. Where A and S both give F1, the second press repeats the down, the release of A gives
    // nothing and that of S the up. The last case is the same with buttons: B goes up while the
    // shoulder still holds F2, so no up appears.
    const Case cases[] = {
        {.what = "a letter for an arrow",
         .inputs = {press("KeyA"), release("KeyA")},
         .keys = {down("left"), up("left")},
         .bindings = bound({"a left"})},
        {.what = "the key bound away keeps its own",
         .inputs = {press("ArrowLeft"), release("ArrowLeft")},
         .keys = {down("left"), up("left")},
         .bindings = bound({"a left"})},
        {.what = "a swap",
         .inputs = {press("KeyZ"), release("KeyZ"), press("KeyX"), release("KeyX")},
         .keys = {down("x"), up("x"), down("z"), up("z")},
         .bindings = bound({"z x", "x z"})},
        {.what = "Ctrl with a key bound to Pause is Ctrl-Break",
         .inputs = {press("KeyB", kCtrlHeld), release("KeyB", kCtrlHeld), press("KeyB"),
                    repeat("KeyB")},
         .keys = {down("scrolllock"), up("scrolllock"), {kPauseKey, true}},
         .bindings = bound({"b pause"})},
        {.what = "Alt bound to fire is held back as Alt is: tapped, it fires",
         .inputs = {press("AltLeft"), release("AltLeft")},
         .keys = {down("f1"), up("f1")},
         .bindings = bound({"alt f1"})},
        {.what = "Alt bound to fire, with Enter, switches full screen and fires nothing",
         .inputs = {press("AltLeft"), press("Enter", kAltHeld), release("Enter", kAltHeld),
                    release("AltLeft")},
         .keys = {},
         .toggleFullscreen = true,
         .bindings = bound({"alt f1"})},
        {.what = "two keys bound to one: it is up once both are",
         .inputs = {press("KeyA"), press("KeyS"), release("KeyA"), release("KeyS")},
         .keys = {down("f1"), down("f1"), up("f1")},
         .bindings = bound({"a f1", "s f1"})},
        {.what =
             "a key bound to Alt is held back as Alt is, and Enter with it switches full screen",
         .inputs = {press("CapsLock"), press("Enter"), release("Enter"), release("CapsLock")},
         .keys = {},
         .toggleFullscreen = true,
         .bindings = bound({"capslock alt"})},
        {.what = "controller buttons take theirs; one left unbound keeps its own key",
         .inputs = {buttonDown(PadButton::A), buttonUp(PadButton::A),
                    buttonDown(PadButton::LeftShoulder), buttonDown(PadButton::B),
                    buttonUp(PadButton::B)},
         // B's own key is F2, which the shoulder still holds
         .keys = {down("space"), up("space"), down("f2"), down("f2")},
         .bindings = bound({"pad-a space", "pad-leftshoulder f2"})},
    };
    expectCases(cases);
}

// A lone Alt waits for what comes next; whatever is not a full-screen switch lets it through
// first.
TEST(InputMapping, ALoneAltWaitsForTheNextInput) {
    // A pressed Alt gives nothing at first. Tapped, its release brings down and up together;
    // followed by X, its down comes just before x, and the repeats in between add nothing. The
    // release of A, pressed before the Alt, passes without ending the wait. When focus is lost the
    // waiting Alt is dropped, so the PC sees nothing of an Alt+Tab, not even the late release.
    const Case cases[] = {
        {"tapped alone", {press("AltLeft"), release("AltLeft")}, {down("alt"), up("alt")}},
        {"with another key; held, it repeats",
         {press("AltRight"), press("KeyX", kAltHeld), release("KeyX", kAltHeld), repeat("AltRight"),
          release("AltRight")},
         {down("alt"), down("x"), up("x"), down("alt"), up("alt")}},
        {"its repeats wait with it",
         {press("AltLeft"), repeat("AltLeft"), repeat("AltLeft"), press("KeyX", kAltHeld)},
         {down("alt"), down("x")}},
        {"before a controller's button",
         {press("AltLeft"), buttonDown(PadButton::A)},
         {down("alt"), down("f1")}},
        {"before a stick's push",
         {press("AltLeft"), stick(kLeftX, 30000)},
         {down("alt"), down("right")}},
        {"not by a release of another key",
         {press("KeyA"), press("AltLeft", kAltHeld), release("KeyA", kAltHeld)},
         {down("a"), up("a")}},
        {"switched away (Alt+Tab)", {press("AltLeft"), FocusLost{}, release("AltLeft")}, {}},
    };
    expectCases(cases);
}

TEST(InputMapping, AltEnterAndF11SwitchFullScreenWithoutReachingThePc) {
    // The switch uses up the waiting Alt, so neither its down nor its up is sent, and the Enter's
    // release is swallowed even when Alt is no longer reported. In the fourth case the Alt has
    // already gone out ahead of the up arrow; its release must then be sent too, or the PC would
    // think it still held.
    const Case cases[] = {
        {"Alt+Enter",
         {press("AltLeft"), repeat("AltLeft"), press("Enter", kAltHeld), release("Enter", kAltHeld),
          release("AltLeft")},
         {},
         true},
        {"Alt with the keypad's Enter",
         {press("AltRight"), press("NumpadEnter", kAltHeld), release("NumpadEnter"),
          release("AltRight")},
         {},
         true},
        {"Enter alone is the PC's",
         {press("Enter"), release("Enter")},
         {down("enter"), up("enter")}},
        {"an Alt already let through stays the PC's; the Enter does not",
         {press("AltLeft"), press("ArrowUp", kAltHeld), press("Enter", kAltHeld),
          release("ArrowUp", kAltHeld), release("AltLeft")},
         {down("alt"), down("up"), up("up"), up("alt")},
         true},
        {"after a switch, other keys come alone",
         {press("AltLeft"), press("Enter", kAltHeld), press("KeyA", kAltHeld),
          release("KeyA", kAltHeld), release("AltLeft")},
         {down("a"), up("a")},
         true},
        {"F11", {press("F11"), release("F11")}, {}, true},
        {"a repeat switches nothing", {repeat("F11"), repeat("Enter", kAltHeld)}, {}, false},
    };
    expectCases(cases);
}

TEST(InputMapping, F12TakesAScreenshotWhereTheHostTakesThem) {
    // The count of 3 in the second case is the first press, the repeat that comes when F12 is not
    // held, and the last press, which counts although no release came before it. Without the
    // screenshot key F12 is an ordinary key, repeats included.
    const Case cases[] = {
        {.what = "its repeats take none",
         .inputs = {press("F12"), repeat("F12"), repeat("F12"), release("F12")},
         .screenshots = 1},
        {.what = "a press after a lost release is a press, though called a repeat",
         .inputs = {press("F12"), release("F12"), repeat("F12"), press("F12")},
         .screenshots = 3},
        {.what = "the PC's own F12 comes from a key bound to it",
         .inputs = {press("F10"), release("F10")},
         .keys = {down("f12"), up("f12")},
         .bindings = bound({"f10 f12"})},
        {.what = "a host that takes none leaves F12 to the PC",
         .inputs = {press("F12"), repeat("F12"), release("F12")},
         .keys = {down("f12"), down("f12"), up("f12")},
         .hostKeys = HostKeys{.screenshot = false}},
    };
    expectCases(cases);
}

TEST(InputMapping, LosingFocusReleasesEverythingHeld) {
    // In the first case A is already up when focus goes, so only Ctrl and the left arrow are
    // released, and the arrow's own release afterwards gives no second up. The stick has to be
    // forgotten as well: its next value, -31000, is then a new push, where otherwise it would be
    // no change.
    const Case cases[] = {
        {"keys; the host's own release later changes nothing",
         {press("ControlLeft"), press("ArrowLeft"), press("KeyA"), release("KeyA"), FocusLost{},
          release("ArrowLeft")},
         {down("ctrl"), down("left"), down("a"), up("a"), up("ctrl"), up("left")}},
        {"controller buttons",
         {buttonDown(PadButton::A), buttonUp(PadButton::A), buttonDown(PadButton::Y),
          buttonDown(PadButton::X), FocusLost{}},
         {down("f1"), up("f1"), down("space"), up("space")}},  // Y gives nothing
        {"a stick, which still pushed presses again when it moves",
         {stick(kLeftX, -30000), FocusLost{}, stick(kLeftX, -31000)},
         {down("left"), up("left"), down("left")}},
    };
    expectCases(cases);
}

TEST(InputMapping, ControllersPlayAsTheirKeys) {
    // A push of -30000 presses left and -12000 already lets it go, so a stick need not return to
    // the centre. The down arrow of that case is still held at its end, and the right stick gives
    // nothing. In the last case controller 3 leaves: its F1 and down arrow go up, while the F2
    // held by controller 4 stays down.
    const Case cases[] = {
        {"buttons",
         {buttonDown(PadButton::Start), buttonUp(PadButton::Start), buttonDown(PadButton::Back),
          buttonUp(PadButton::Back), buttonDown(PadButton::Up), buttonUp(PadButton::Up)},
         {down("enter"), up("enter"), down("esc"), up("esc"), down("up"), up("up")}},
        {"the left stick is the arrow keys, pushed well past the centre and let well back",
         {stick(kLeftX, -30000), stick(kLeftX, -12000), stick(kLeftX, 30000), stick(kLeftY, 30000),
          stick(kLeftX, 0), stick(kRightX, 30000)},
         {down("left"), up("left"), down("right"), down("down"), up("right")}},
        {"two controllers hold one key until the last lets go",
         {buttonDown(PadButton::Left, 1), stick(kLeftX, -30000, 2), buttonUp(PadButton::Left, 1),
          stick(kLeftX, 0, 2)},
         {down("left"), down("left"), up("left")}},
        {"one that leaves lets go of what it held, and comes back afresh",
         {buttonDown(PadButton::A, 3), stick(kLeftY, 30000, 3), buttonDown(PadButton::B, 4),
          ControllerGone{3}, stick(kLeftY, 30000, 3)},
         {down("f1"), down("down"), down("f2"), up("f1"), up("down"), down("down")}},
    };
    expectCases(cases);
}

// Hosts for the action tests: this one has the time travel keys, the next the film controls. A
// case that names no host keys gets the defaults, which have neither but do take screenshots.
constexpr HostKeys kPlaying{.timeTravel = true};
constexpr HostKeys kWatching{.watching = true};

HostActionChange actionDown(HostAction action) {
    return {action, true};
}
HostActionChange actionUp(HostAction action) {
    return {action, false};
}

TEST(InputMapping, HostActionsComeFromTheirOwnKeysAndFromBoundOnes) {
    using enum HostAction;
    // A key's own repeats give no further action, but a second key for the same action gives a
    // second down, and the up waits for the last key. Of several bindings of one key the last
    // counts, whether it names a PC key or an action: Q ends as save, W as F2. In the last case R
    // rewinds without ending the Alt's wait, so the Alt is sent as a tap when it is let go.
    const Case cases[] = {
        {.what = "F6 rewinds while held; its repeats change nothing",
         .inputs = {press("F6"), repeat("F6"), release("F6")},
         .hostKeys = kPlaying,
         .actions = {actionDown(Rewind), actionUp(Rewind)}},
        {.what = "a key bound to rewind rewinds, and F6 still does",
         .inputs = {press("F8"), release("F8"), press("F6"), release("F6")},
         .bindings = bound({"f8:rewind"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(Rewind), actionUp(Rewind), actionDown(Rewind), actionUp(Rewind)}},
        {.what = "two keys held for one action hold it until both are let go",
         .inputs = {press("F6"), press("KeyR"), release("F6"), release("KeyR")},
         .bindings = bound({"r rewind"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(Rewind), actionDown(Rewind), actionUp(Rewind)}},
        {.what = "an action's own key bound to a PC key gives the PC key",
         .inputs = {press("F6"), release("F6")},
         .keys = {down("f1"), up("f1")},
         .bindings = bound({"f6 f1"}),
         .hostKeys = kPlaying},
        {.what = "the last binding of a key counts",
         .inputs = {press("KeyQ"), release("KeyQ"), press("KeyW"), release("KeyW")},
         .keys = {down("f2"), up("f2")},
         .bindings = bound({"q f1", "q save", "w save", "w f2"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(Save), actionUp(Save)}},
        {.what = "a controller button bound to fast-forward holds it; the others keep their keys",
         .inputs = {buttonDown(PadButton::RightShoulder), buttonUp(PadButton::RightShoulder),
                    buttonDown(PadButton::A), buttonUp(PadButton::A)},
         .keys = {down("f1"), up("f1")},
         .bindings = bound({"pad-rightshoulder fast-forward"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(FastForward), actionUp(FastForward)}},
        {.what = "a button bound to an action of its own default key",
         .inputs = {buttonDown(PadButton::A), buttonUp(PadButton::A)},
         .bindings = bound({"pad-a slot"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(NextSlot), actionUp(NextSlot)}},
        {.what = "a repeat of a key let go is a press: it does the action again",
         .inputs = {press("F4"), repeat("F4"), release("F4"), repeat("F4")},
         .hostKeys = kPlaying,
         .actions = {actionDown(Save), actionUp(Save), actionDown(Save)}},
        {.what = "losing focus lets go of a held action; the late release changes nothing",
         .inputs = {press("KeyR"), FocusLost{}, release("KeyR")},
         .bindings = bound({"r rewind"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(Rewind), actionUp(Rewind)}},
        {.what = "a controller leaving lets go of its held action",
         .inputs = {buttonDown(PadButton::LeftShoulder, 2), ControllerGone{2}},
         .bindings = bound({"pad-leftshoulder rewind"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(Rewind), actionUp(Rewind)}},
        {.what = "a lone Alt waits past a bound action's key",
         .inputs = {press("AltLeft"), press("KeyR", kAltHeld), release("KeyR", kAltHeld),
                    release("AltLeft")},
         .keys = {down("alt"), up("alt")},
         .bindings = bound({"r rewind"}),
         .hostKeys = kPlaying,
         .actions = {actionDown(Rewind), actionUp(Rewind)}},
    };
    expectCases(cases);
}

// A key or button bound to an action never reaches the PC, even where the host has not got the
// action: in play the film controls, watching the time travel, and in a host without either,
// all of them.
TEST(InputMapping, ActionsAreTheHostsOnlyWhereItHasThem) {
    using enum HostAction;
    // A binding to an action takes away the key's normal meaning even if the action is not to be
    // had: in play P gives neither a pause nor its letter, and without time travel the X button
    // loses its space. While watching, Space and Equal can be moved to another film control but
    // not to a PC key. The unbound A button, which gives F1 in play, gives nothing there.
    const Case cases[] = {
        {.what = "in play, a key bound to a film control does nothing",
         .inputs = {press("KeyP"), release("KeyP"), press("Space"), release("Space")},
         .keys = {down("space"), up("space")},
         .bindings = bound({"p film-pause"}),
         .hostKeys = kPlaying},
        {.what = "watching, a key bound to a film control does it",
         .inputs = {press("KeyP"), release("KeyP")},
         .bindings = bound({"p film-pause"}),
         .hostKeys = kWatching,
         .actions = {actionDown(Pause), actionUp(Pause)}},
        {.what = "watching, the film keys keep theirs whatever PC key they are bound to",
         .inputs = {press("Space"), release("Space"), press("Equal"), release("Equal")},
         .bindings = bound({"space f1", "equals f2"}),
         .hostKeys = kWatching,
         .actions = {actionDown(Pause), actionUp(Pause), actionDown(Faster), actionUp(Faster)}},
        {.what = "watching, a film key bound to another film control does that one",
         .inputs = {press("Space"), release("Space")},
         .bindings = bound({"space film-end"}),
         .hostKeys = kWatching,
         .actions = {actionDown(ToEnd), actionUp(ToEnd)}},
        {.what = "watching, the time travel keys and bound ones do nothing",
         .inputs = {press("F6"), release("F6"), press("KeyR"), release("KeyR")},
         .bindings = bound({"r rewind"}),
         .hostKeys = kWatching},
        {.what = "watching, a bound button does its film control and an unbound one nothing",
         .inputs = {buttonDown(PadButton::Y), buttonUp(PadButton::Y), buttonDown(PadButton::A),
                    buttonUp(PadButton::A)},
         .bindings = bound({"pad-y film-back"}),
         .hostKeys = kWatching,
         .actions = {actionDown(Back), actionUp(Back)}},
        {.what = "without time travel F6 is the PC's, and a key bound to rewind nobody's",
         .inputs = {press("F6"), release("F6"), press("KeyR"), release("KeyR"),
                    buttonDown(PadButton::X), buttonUp(PadButton::X)},
         .keys = {down("f6"), up("f6")},
         .bindings = bound({"r rewind", "pad-x load"})},
    };
    expectCases(cases);
}

}  // namespace
}  // namespace host
