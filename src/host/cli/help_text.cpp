/*
 * Builds the help and version texts as strings and leaves printing to the caller. helpText fills
 * one string from top to bottom: prose goes through appendWrapped, while examples and file formats
 * are raw strings that keep their line breaks. Options, settings, buttons, host actions and key
 * names come from their tables, so a new entry there appears without a change here; the rest is
 * fixed text to be kept in step by hand.
 */
#include "host/cli/help_text.h"

#include <charconv>
#include <vector>
#include <string_view>

#include "host/cli/option_messages.h"
#include "host/cli/option_table.h"
#include "host/cli/settings.h"
#include "host/keys/host_action.h"
#include "host/keys/key_names.h"

namespace host {

namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kHelpColumn = 26;

// Adds `text` to `out` as lines of words no wider than kHelpWidth, each starting at `indent`
// (the first line continues whatever `out` already holds on its last line).
void appendWrapped(std::string& out, std::string_view text, std::size_t indent) {
    std::size_t lineStart = out.rfind('\n') + 1;  // 0 when out holds no line break
    // Text already past the indent counts as a word, so the next one is parted from it by a space
    // or a line break. Text that ends before the indent is padded; text that ends exactly at it
    // would get no space, which callers have to avoid.
    bool lineHasWord = out.size() - lineStart > indent;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(pos, end - pos);
        pos = end + 1;
        // A leading or doubled space gives an empty word, so runs of spaces shrink to one. Only
        // spaces part words: a line break inside text would go out within a word without moving
        // lineStart, and the width would be miscounted.
        if (word.empty()) continue;
        // The 1 is the space before the word: after 70 characters a word of 8 still fits, as 70 +
        // 1 + 8 = 79, and one of 9 moves down. A word too long for any line stands alone and
        // sticks out.
        if (lineHasWord && out.size() - lineStart + 1 + word.size() > kHelpWidth) {
            out += '\n';
            lineStart = out.size();
            lineHasWord = false;
        }
        // A fresh line gets the whole indent, a line begun by the caller only what it lacks: 16
        // spaces after a usage of 10 characters when the indent is 26.
        if (out.size() - lineStart < indent)
            out.append(indent - (out.size() - lineStart), ' ');
        else if (lineHasWord)
            out += ' ';
        out += word;
        lineHasWord = true;
    }
    out += '\n';
}

// The group's heading, then each option's usage with its help from kHelpColumn on (from the next
// line when the usage reaches that far).
void appendOptions(std::string& out, const OptionGroup& group) {
    out += '\n';
    out += group.heading;
    out += ":\n";
    for (const HostOption& option : group.options) {
        std::string usage = "  --" + std::string(option.name);
        if (option.takesValue()) usage += " " + std::string(option.valueName);
        // The dashes of the long name are added above, but the short name is taken as it stands
        // and has to bring its own.
        if (!option.shortName.empty()) usage += ", " + std::string(option.shortName);
        out += usage;
        // The 1 keeps at least two spaces between usage and help: a usage of 24 characters is
        // padded to 26, while one of 25 leaves the help to the next line.
        if (usage.size() + 1 >= kHelpColumn) out += '\n';
        appendWrapped(out, option.help, kHelpColumn);
    }
}

std::string formatSeconds(double seconds) {
    char text[32];
    // to_chars writes the shortest digits that read back as the same value, so 60.0 becomes 60,
    // whatever the locale. That takes at most 24 characters. It adds no closing zero, hence the
    // two pointers below; a failure gives an empty string.
    auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, ec == std::errc{} ? end : text);
}

// The names, separated by commas.
template <typename Names, typename Name>
std::string commaList(Names&& names, Name name) {
    std::string list;
    // The comma goes before each name but the first, which is known by the list still being empty.
    // No names give an empty string.
    for (const auto& entry : names) list += (list.empty() ? "" : ", ") + std::string(name(entry));
    return list;
}

std::string settingList() {
    return commaList(settingNames(), [](std::string_view name) { return name; });
}

std::string padButtonList() {
    return commaList(padButtonNames(), [](const PadButtonName& b) { return b.name; });
}

// The host actions of play, or the film controls.
std::string hostActionList(bool film) {
    // These are views, so hostActionNames has to give names that outlive the loop below; commaList
    // then copies them into the string it returns.
    std::vector<std::string_view> names;
    for (const HostActionName& action : hostActionNames())
        if (action.film == film) names.push_back(action.name);
    return commaList(names, [](std::string_view name) { return name; });
}

// Each key's own name, then the second names as `second=own`.
std::string keyNameList() {
    std::string own;
    std::string second = "Second names:";
    for (const KeyName& key : keyNames()) {
        // Names can share a make code, and nameForMakeCode settles which one is the key's own. If
        // a and b stand for one code and a is its own name, the first list gains a and the second
        // b=a.
        std::string_view ownName = nameForMakeCode(key.makeCode);
        if (ownName == key.name) {
            own += " " + std::string(key.name);
        } else {
            second += " " + std::string(key.name) + "=" + std::string(ownName);
        }
    }
    // own starts with a space, which appendWrapped drops as an empty word. A second=own pair
    // without spaces in its names is not split between lines.
    return own + ". " + second + ".";
}

}  // namespace

std::string helpText() {
    std::string out = "Usage: vortane [OPTION]... [DIGIT] [-- ARGUMENT...]\n\nPlaying:\n";
    // Neighbouring literals are joined with nothing between them, so a space has to stand at the
    // end of one piece or the start of the next, or two words run together.
    appendWrapped(out,
                  "The digit 1, 2 or 3 chooses the difficulty: Easy, Medium (the default) or "
                  "Original; vortane 3 plays Original.",
                  2);
    appendWrapped(out,
                  "Keys: on the attract screen any key starts a game and Esc leaves the program. "
                  "In play the arrow keys steer, F1 fires (hold it to keep firing), F2 fires a "
                  "phasor charge, space pauses until the next key, F9 turns the sound off and F10 "
                  "on, Backspace destroys the ship (for a penalty) and Esc ends the game. In the "
                  "warp rounds steer with left and right.",
                  2);
    appendWrapped(out,
                  "Window: Alt+Enter or F11 switches full screen, F12 saves a screenshot; closing "
                  "the window quits. Ctrl+C is the PC's Ctrl-Break, which the game ignores: press "
                  "it twice within two seconds to quit. Settings and key bindings are kept in "
                  "~/.config/vortane/vortane.conf (see Settings).",
                  2);
    // The folder, the 90 s of rewind, the speed of 4 and the 10 s steps are typed in here, so a
    // change to any of them has to be repeated in this text.
    appendWrapped(
        out,
        "Time travel (window and page): F3 chooses the save slot, F4 saves to it "
        "(~/.local/share/vortane/saves/; the page's browser keeps it), F5 loads it, F6 "
        "held rewinds up to 90 s, F7 held plays at 4 times the speed. Watching "
        "(--watch): space pauses, left and right seek 10 s, Home and End go to the ends, - and = "
        "halve and double the speed. None reach the game or a recording; keys and "
        "buttons can be bound to them (see Key bindings).",
        2);
    appendWrapped(out,
                  "Data file: the game reads VORTANE.EXE (60416 bytes) from the program's own "
                  "directory, or else from the current directory. The build puts a free stand-in "
                  "made from data/standin/ beside the program; nothing needs to be fetched.",
                  2);
    out += "\nOptions:\n";
    appendWrapped(out,
                  "Arguments that begin with -- are options for vortane itself and are taken out "
                  "first (and so is -h, the same as --help); all other arguments go to the game's "
                  "command line untouched and in "
                  "their order, and so does everything after a bare --. An option's value "
                  "follows it as the next argument or after '=': --until 30 or --until=30. Where "
                  "an option that is not repeatable is given twice, the later one counts.",
                  2);
    for (const OptionGroup& group : optionGroups()) appendOptions(out, group);
    out += "\nSettings (--save-settings):\n";
    // The joined text is a temporary string that lives until appendWrapped returns, long enough
    // for the view it takes. As the list is wrapped with the prose, more settings only add lines.
    appendWrapped(
        out,
        "A window run first reads the settings file $XDG_CONFIG_HOME/vortane/vortane.conf "
        "(by default ~/.config/vortane/vortane.conf); the command line wins over it. "
        "Headless runs do not read it. One setting a line, NAME = VALUE, NAME one of: " +
            settingList() +
            "; a switch's VALUE is yes or no, and the command line turns off what the "
            "file turns on with =no (--fullscreen=no). Lines that begin with # are "
            "comments. A bad line stops the program before it starts, with FILE:LINE: "
            "and what is wrong (exit status 2).",
        2);
    appendWrapped(
        out,
        "vortane --save-settings OPTION... writes the settings it is given into the file, "
        "each in place of its line (a binding in place of the one for the same KEY), "
        "leaves the other lines as they are, and exits; it is the only time the program "
        "writes the file. For example:",
        2);
    // Each setting needs a line of its own, which appendWrapped would run together. The closing
    // delimiter stands at the start of a line so that the text ends with a line break.
    out += R"(    scale = 3
    pause-when-inactive = yes
    screenshot-folder = /home/me/Pictures/vortane
    bind = rshift f1
)";
    out += "\nHall of fame (--scores, --verify, --watch best):\n";
    appendWrapped(out,
                  "At the end of every game in the window (lost, or ended with Esc) the game is "
                  "kept as a recording in $XDG_DATA_HOME/vortane/games/ (by default "
                  "~/.local/share/vortane/games/), private to the user and named by date, "
                  "difficulty and score; the best 10 of each difficulty and the last 20 stay. "
                  "keep-games = no turns it off. --scores lists the best 10 of each difficulty "
                  "whose recordings, re-run headless, prove their score, and apart those played "
                  "with save, load, rewind or another speed; --watch best and --watch with a "
                  "number play one of them.",
                  2);
    out += "\nKey bindings (bind = KEY PCKEY, --bind KEY:PCKEY; or ACTION for PCKEY):\n";
    appendWrapped(out,
                  "KEY is a key of the host's keyboard, named by the PC key in its place (see Key "
                  "names; the separate arrow and editing keys are the keypad's), or a controller "
                  "button: " +
                      padButtonList() +
                      ". It then gives the PC key PCKEY instead of its own; other keys are not "
                      "changed. F11 and F12 are the window's own and cannot be bound, and "
                      "Alt+Enter stays the full-screen switch. For the left hand, and a keyboard "
                      "without F-keys:",
                  2);
    out += R"(    bind = a left
    bind = d right
    bind = z f1
    bind = x f2
)";
    // The action names come from the table but the keys in brackets are typed in, so a new action
    // also needs its key added here, on the play or the film side.
    appendWrapped(
        out,
        "Instead of a PC key, KEY can do one of the host's actions: " + hostActionList(false) +
            " (F3 to F7, in play) or, watching a recording, " + hostActionList(true) +
            " (space, left, right, Home, End, - and =). A key or button bound to an "
            "action does only that and never reaches the game or a recording; rewind "
            "and fast-forward last while it is held. The action's own key keeps it, "
            "unless in play that key is itself bound to a PC key. For a controller:",
        2);
    out += R"(    bind = pad-leftshoulder rewind
    bind = pad-rightshoulder fast-forward
    bind = pad-y film-pause
)";
    // A raw string lets the quotes and the backslash stand unescaped. The text must not hold a
    // closing bracket directly followed by a double quote, because that would end the string.
    out += R"(
Key scripts (--keys, --record):
  One event a line: TIME down|up KEY
    TIME  virtual milliseconds since the program started; decimals allowed;
          never decreasing
    KEY   a key name (below) or a set-1 make code in decimal (1..127); a
          single digit is that digit's key
  # starts a comment, also after an event; blank lines are ignored. A bad line
  stops the run before the program starts, with FILE:LINE: and what is wrong.
  For example:
    1000 down enter
    1080.5 up enter    # a short press of Enter one second after the start

Recordings (--record) are key scripts with two more kinds of line:
  args --round N ARG...   first: the run's round and game arguments (a space,
                          '"', '#', '\' or a byte outside printable ASCII is
                          \xNN; an empty argument is "")
  version VERSION, data CHECKSUM
                          after it: the program's version and its data's
                          checksum (8 hex digits); older recordings lack them
  TIME check xxh64 IMAGE DISPLAY SOUND
                          at each whole virtual second: XXH64 hashes, in hex,
                          of the program's 64 KiB data area, of the display
                          memory and registers, and of the speaker's timer
                          channel and port 61h (recordings from before XXH64
                          hold FNV-1a hashes, without the xxh64, and still
                          replay)
  --keys of a recording plays its round and arguments, unless the command
  line gives its own --round or any game argument (then those count). At the
  first second whose state differs, the run stops with one line, such as
  "vortane: replay differs at second 12: display", and exit status 3.
)";
    // The number comes from the constant in the settings, so the help follows when it changes.
    appendWrapped(out,
                  "Without --until, a headless run ends " + formatSeconds(kHeadlessRunOn_s) +
                      " virtual seconds after its last scripted event.",
                  2);
    out += "\nKey names (upper or lower case):\n";
    appendWrapped(out, keyNameList(), 2);
    appendWrapped(out,
                  "pause sends E1 1D 45 E1 9D C5 when pressed and nothing when released; every "
                  "other key sends its make code when pressed and make code + 128 when released.",
                  2);
    // These formats and numbers are typed in and have to follow the code that produces them. The
    // exit statuses are those of exit_status.h, where a signal's status is kExitSignalBase plus
    // its number: SIGTERM is 15, so 128 + 15 = 143, SIGHUP 1 gives 129 and SIGINT 2 gives 130. The
    // 12 hours of sound follow from 48000 samples of 2 bytes, 96000 bytes a second, in 4 GB.
    out += R"(
Dumps (--dump): a text file of the screen:
    time SECONDS
    crtc rows R cols C scanlines S
    display on|off blink on|off border N
    cursor COL ROW shown|hidden
    chars
    R lines of C characters, as UTF-8 (code page 437)
    attrs
    R lines of 2 x C hex digits, one attribute byte a character

Screenshots (--screenshot): a PNG of the picture, 640 x 200 dots.

Traces (--trace): one event a line, at virtual microseconds:
    MICROSECONDS out PORT VALUE      a port write, PORT and VALUE in hex
    MICROSECONDS key CODE            a key byte delivered to the keyboard port
    MICROSECONDS vector N SEG:OFF    an interrupt vector set to SEG:OFF
    MICROSECONDS exit CODE           the program's end and its exit code

Sound (--wav): the speaker as a WAV file, 48 kHz, 16-bit, mono. A WAV file
holds at most 4 GB (about 12 hours): the sound ends there, with a message.

An output file that cannot be written is reported before the program starts,
and so is one file named for two outputs. A dump or screenshot file is made
only when its time comes; one whose time never comes (after --until, or after
the program's end) is named on standard error. A write that fails during the
run (a full disk) is told in one line naming the file, and the run goes on.
--trace, --wav, --dump and --screenshot are for headless runs only.

Signals: SIGTERM and SIGHUP end the run with every output finished (the sound's
header, the record, the trace's last line). SIGINT (Ctrl-C) is the PC's
Ctrl-Break, which the game ignores; a second SIGINT within two seconds ends
the run as SIGTERM does. The key record is written as each event is
delivered, so even a killed run leaves one that replays.

Exit status:
    0    normal end
    1    loader failure or run-time error
    2    bad usage: an unknown option, a bad value, a bad key script, an
         output file that cannot be written, or one file for two outputs
    3    a replayed recording differs from the run it recorded (Key scripts)
    4    an output (a file or standard output) could not be written in full
    124  time limit reached (--until)
    128+N  ended by signal N: 143 SIGTERM, 129 SIGHUP, 130 a repeated SIGINT

The manual page vortane(6) holds all of this, once installed: man 6 vortane.
)";
    return out;
}

std::string versionText() {
    // The name is made a std::string first so that + joins texts. Unlike helpText, the result has
    // no line break at its end, so the caller has to add one.
    return std::string(kProgramName) + " " + VORTANE_VERSION;
}

}  // namespace host
