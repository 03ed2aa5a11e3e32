/*
 * Checks the settings file from text to options and back to disk. Lines are parsed into
 * HostOptions, the command line is then parsed on top of those, and the settings given there are
 * merged into the old text, which is written out as a whole file. Most tests are tables of input
 * and exact result, so a changed message or spelling shows up here. Failures come back as an
 * optional message, where nullopt means success. Tests that touch the disk work in a temporary
 * folder of their own.
 */
#include "host/desktop/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "file_size_limit.h"
#include "host/cli/help_text.h"
#include "host/cli/settings.h"
#include "host/desktop/settings_writer.h"
#include "host/keys/host_action.h"
#include "host/keys/key_bindings.h"
#include "host/keys/key_names.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Owns a new folder for one test and removes it with its contents when the test ends, also when an
// ASSERT returns early. If the folder cannot be made, path_ stays empty.
struct TemporaryDirectory {
    fs::path path_;
    TemporaryDirectory() {
        std::string name = (fs::temp_directory_path() / "vortane-settings-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~TemporaryDirectory() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
};

// Reads the bytes as they are. A file that cannot be opened reads as empty text, so a comparison
// with non-empty text also shows that the file is there.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the text is flushed and the file closed before this returns, and
// the caller can read it at once.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The name must be one that makeCodeForName knows, as the result is dereferenced unchecked.
std::uint8_t code(const char* name) {
    return *makeCodeForName(name);
}

TEST(SettingsFile, GoodLinesSetTheWindowsOptions) {
    const struct {
        const char* text;
        // Changes default options into what the text should give; an empty function means the text
        // sets nothing.
        std::function<void(HostOptions&)> expect;
    } cases[] = {
        {"", [](HostOptions&) {}},
        {"# a comment = not a setting\n\n   \n", [](HostOptions&) {}},
        {"scale = 3\nvolume=40\n", [](HostOptions& o) { o.scale = 3, o.volume = 40; }},
        {"speed = 0.5\n", [](HostOptions& o) { o.speed = 0.5; }},
        {"  fullscreen\t=  yes  \r\ninteger-scale = true\nnosound = on\npause-when-inactive = 1\n",
         [](HostOptions& o) {
             // The four lines use yes, true, on and 1, which all switch a setting on, and the
             // first also has blanks, a tab and a carriage return to be trimmed.
             o.fullscreen = o.integerScale = o.noSound = o.pauseWhenInactive = true;
         }},
        {"fullscreen = yes\nfullscreen = off", [](HostOptions& o) { o.fullscreen = false; }},
        {"keep-games = no\n", [](HostOptions& o) { o.keepGames = false; }},
        {"screenshot-folder = /home/me/My Pictures/#1 \n",
         [](HostOptions& o) { o.screenshotFolder = "/home/me/My Pictures/#1"; }},
        {"bind = a left\nbind = D:Right\nbind = pad-y  f2\nbind = a up\n",
         [](HostOptions& o) {
             // The text binds a to left and later to up, but only up is expected: a second binding
             // of one key must replace the first, or the tables would differ.
             o.bindings.bind(code("a"), code("up"));
             o.bindings.bind(code("d"), code("right"));
             o.bindings.bind(PadButton::Y, code("f2"));
         }},
    };
    for (const auto& c : cases) {
        HostOptions expected;
        c.expect(expected);
        HostOptions options;
        // The options are compared whole, so a line that also changes some other option fails as
        // well.
        EXPECT_EQ(applySettingsText(c.text, "f.conf", options), std::nullopt) << c.text;
        EXPECT_EQ(options, expected) << c.text;
    }
}

TEST(SettingsFile, ABadLineIsToldWithItsFileAndLineAsABadOptionIs) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"scale = 3\nscale 4\n", "f.conf:2: expected NAME = VALUE, such as 'scale = 3'"},
        {"scale = 0", "f.conf:1: bad value '0' for 'scale': expected a whole number from 1 to 16"},
        {"\n\nvolume = loud",
         "f.conf:3: bad value 'loud' for 'volume': expected a whole number from 0 to 100"},
        {"speed = 10",
         "f.conf:1: bad value '10' for 'speed': expected a number from 0.25 to 8, such as 0.5 or "
         "2"},
        {"fullscreen = maybe", "f.conf:1: bad value 'maybe' for 'fullscreen': expected yes or no"},
        {"scale =", "f.conf:1: setting 'scale' needs a value: scale = N"},
        {"nosound = ", "f.conf:1: setting 'nosound' needs a value: nosound = yes or no"},
        {"Scale = 2", "f.conf:1: unknown setting 'Scale'"},
        {"= 2", "f.conf:1: unknown setting ''"},
        {"headless = yes",
         "f.conf:1: 'headless' is not a setting (it is given on the command line only)"},
        {"save-settings = yes",
         "f.conf:1: 'save-settings' is not a setting (it is given on the command line only)"},
        {"bind = a",
         "f.conf:1: bad value 'a' for 'bind': expected KEY:PCKEY or KEY:ACTION, KEY a key name "
         "(see Key names in --help) or a pad- button (not f11 or f12, the window's own keys), "
         "PCKEY a key name and ACTION one of the host's: slot, save, load, rewind, fast-forward, "
         "film-pause, film-back, film-forward, film-start, film-end, film-slower, film-faster"},
    };
    for (const auto& c : cases) {
        HostOptions options;
        EXPECT_EQ(applySettingsText(c.text, "f.conf", options), c.message) << c.text;
    }
}

TEST(SettingsFile, BindingsNameHostKeysByPositionAndButtonsByPadNames) {
    const struct {
        const char* text;
        // The key or button expected, or nullopt where the text must be refused.
        std::optional<KeyBindings::Source> source;
        const char* target;
    } cases[] = {
        {"rshift f1", code("rshift"), "f1"},
        {"A:LEFT", code("a"), "left"},
        {" kp8 \t up ", code("up"), "up"},  // the keypad's second name, the same key
        {"pause f2", kPauseKey, "f2"},
        {"ctrl pause", code("ctrl"), "pause"},
        {"pad-leftshoulder space", PadButton::LeftShoulder, "space"},
        {"PAD-A esc", PadButton::A, "esc"},
        {"f10 f11", code("f10"), "f11"},  // F11 may be given to the PC
        {"f11 a", std::nullopt, ""},      // but the window's own keys cannot be bound
        {"f12 a", std::nullopt, ""},
        {"a", std::nullopt, ""},
        {"a b c", std::nullopt, ""},
        {"a:b:c", std::nullopt, ""},
        {"nokey f1", std::nullopt, ""},
        {"a pad-a", std::nullopt, ""},
        {"pad-z f1", std::nullopt, ""},
        {"7 59", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const std::optional<Binding> binding = parseBinding(c.text);
        // Stops the test if one side has a value and the other has not, so both can be
        // dereferenced below.
        ASSERT_EQ(binding.has_value(), c.source.has_value()) << c.text;
        // Refused rows end here, so code() is never called with their empty target.
        if (!binding) continue;
        EXPECT_EQ(binding->source, *c.source) << c.text;
        EXPECT_EQ(binding->target, KeyBindings::Target{code(c.target)}) << c.text;
    }

    KeyBindings bindings;
    bindings.bind(code("a"), code("b"));
    bindings.bind(code("b"), code("a"));  // a swap: each binding is taken once
    bindings.bind(PadButton::Y, code("f2"));
    // The target is not looked up again: a gives b, and b's own binding to a does not turn it
    // back.
    EXPECT_EQ(bindings.targetOf(code("a")), KeyBindings::Target{code("b")});
    EXPECT_EQ(bindings.targetOf(code("b")), KeyBindings::Target{code("a")});
    EXPECT_EQ(bindings.targetOf(code("c")), std::nullopt);
    EXPECT_EQ(bindings.targetOf(PadButton::Y), KeyBindings::Target{code("f2")});
    EXPECT_EQ(bindings.targetOf(PadButton::A), std::nullopt);
}

// A target is either a key code or a host action, and the separator may be a colon or blanks in
// both cases. Case is ignored in action names too. An action can stand only as the target, so
// 'rewind f8' is refused, and the window's own keys stay closed to actions as they are to keys.
TEST(SettingsFile, BindingsMayGiveAHostAction) {
    using enum HostAction;
    const struct {
        const char* text;
        std::optional<Binding> binding;
    } cases[] = {
        {"f8:rewind", Binding{code("f8"), Rewind}},
        {"PAD-LEFTSHOULDER Rewind", Binding{PadButton::LeftShoulder, Rewind}},
        {"f6 fast-forward", Binding{code("f6"), FastForward}},
        {"kp5:slot", Binding{code("kp5"), NextSlot}},
        {"s save", Binding{code("s"), Save}},
        {"l\tload", Binding{code("l"), Load}},
        {"space film-pause", Binding{code("space"), Pause}},
        {"pad-y FILM-BACK", Binding{PadButton::Y, Back}},
        {"a film-forward", Binding{code("a"), Forward}},
        {"b film-start", Binding{code("b"), ToStart}},
        {"c film-end", Binding{code("c"), ToEnd}},
        {"minus film-slower", Binding{code("minus"), Slower}},
        {"equals film-faster", Binding{code("equals"), Faster}},
        // The PC's keys of the same names as film controls stay keys.
        {"f8 pause", Binding{code("f8"), code("pause")}},
        {"f8 end", Binding{code("f8"), code("end")}},
        {"f8:nonsense", std::nullopt},
        {"f8 fastforward", std::nullopt},
        {"f11 rewind", std::nullopt},
        {"f12:save", std::nullopt},
        {"rewind f8", std::nullopt},
        {"rewind save", std::nullopt},
        {"f8 rewind save", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Binding> binding = parseBinding(c.text);
        ASSERT_EQ(binding.has_value(), c.binding.has_value()) << c.text;
        if (!binding) continue;
        EXPECT_EQ(binding->source, c.binding->source) << c.text;
        EXPECT_EQ(binding->target, c.binding->target) << c.text;
    }
}

// The names of the host's actions are apart from the key names and the pad- buttons, and the
// message of a bad binding names every one.
TEST(SettingsFile, HostActionNamesAreTheirOwnAndToldInABadBinding) {
    HostOptions options;
    const std::optional<std::string> message =
        applySettingsText("bind = f8 nonsense", "f.conf", options);
    ASSERT_TRUE(message);
    for (const HostActionName& action : hostActionNames()) {
        // An action that shared its name with a key would leave the target of a binding ambiguous.
        EXPECT_EQ(makeCodeForName(action.name), std::nullopt) << action.name;
        EXPECT_FALSE(std::ranges::any_of(padButtonNames(), [&](const PadButtonName& button) {
            return button.name == action.name;
        })) << action.name;
        EXPECT_EQ(hostActionNamed(action.name), action.action) << action.name;
        EXPECT_EQ(isFilmAction(action.action), action.film) << action.name;
        // The space in front keeps a name from being found as the tail of a longer word.
        EXPECT_NE(message->find(std::string(" ") + std::string(action.name)), std::string::npos)
            << action.name;
    }
}

// The options read from the file are passed to parseHostOptions as its starting values. What the
// command line names is replaced, and the rest must come through unchanged.
TEST(SettingsFile, TheCommandLineWinsOverTheFile) {
    HostOptions settings;
    ASSERT_EQ(applySettingsText("scale = 3\nfullscreen = yes\nnosound = yes\nvolume = 20\n"
                                "bind = a left\nbind = d right\n",
                                "f.conf", settings),
              std::nullopt);
    const ParseResult parsed = parseHostOptions(
        {"--scale", "2", "--fullscreen=no", "--bind", "a:f1", "--pause-when-inactive", "3"},
        settings);
    ASSERT_FALSE(parsed.error);
    // Starting from the file's options keeps d bound to right in the expected result, while a
    // moves from left to f1.
    HostOptions expected = settings;
    expected.scale = 2;
    expected.fullscreen = false;
    expected.pauseWhenInactive = true;
    expected.bindings.bind(code("a"), code("f1"));
    // --pause-when-inactive is a switch, so the 3 after it is left for the game.
    expected.gameArgs = {"3"};
    EXPECT_EQ(parsed.options, expected);
    EXPECT_TRUE(parsed.options.noSound);
    EXPECT_EQ(parsed.options.volume, 20);
}

// The settings are listed in command-line order with switches spelled yes or no: --nosound becomes
// yes and --fullscreen=off becomes no. --save-settings is not in the list and does not count as a
// non-setting either.
TEST(SettingsFile, TheCommandLineGivesTheSettingsToSaveAndNamesWhatIsNotOne) {
    const ParseResult parsed =
        parseHostOptions({"--save-settings", "--nosound", "--fullscreen=off", "--scale=2", "--bind",
                          "a:f1", "--screenshot-folder", "shots"});
    ASSERT_FALSE(parsed.error);
    EXPECT_TRUE(parsed.saveSettings);
    EXPECT_FALSE(parsed.firstNonSetting);
    EXPECT_EQ(parsed.settings, (std::vector<GivenSetting>{{"nosound", "yes"},
                                                          {"fullscreen", "no"},
                                                          {"scale", "2"},
                                                          {"bind", "a:f1"},
                                                          {"screenshot-folder", "shots"}}));
    // --scale is a setting and is passed over, so --round is the first to be named, though --stats
    // follows it.
    EXPECT_EQ(parseHostOptions({"--scale=2", "--round", "3", "--stats", "--save-settings"})
                  .firstNonSetting,
              "--round");

    // On the command line the same fault is told with the program's name, the option's dashes and
    // a pointer to --help, in place of a file and line.
    EXPECT_EQ(parseHostOptions({"--fullscreen=maybe"}).error->message,
              "vortane: bad value 'maybe' for '--fullscreen': expected yes or no (see vortane "
              "--help)");
    EXPECT_EQ(parseHostOptions({"--bind", "f12:a"}).error->message,
              "vortane: bad value 'f12:a' for '--bind': expected KEY:PCKEY or KEY:ACTION, KEY a "
              "key name (see Key names in --help) or a pad- button (not f11 or f12, the window's "
              "own keys), PCKEY a key name and ACTION one of the host's: slot, save, load, "
              "rewind, fast-forward, film-pause, film-back, film-forward, film-start, film-end, "
              "film-slower, film-faster (see vortane --help)");
    // A switch never takes the next argument as its value.
    EXPECT_EQ(parseHostOptions({"--nosound", "no"}).options.gameArgs,
              std::vector<std::string>{"no"});
}

// The new value goes where the setting's first line stood, and a setting without a line is added
// at the end. In the third row kp8 and UP are both the up key, so 'up s' takes the place of the
// first and the second is dropped, while the binding of s stays. A binding given with a colon is
// written with a space, and a missing final newline is added.
TEST(SettingsFile, SavingPutsEachSettingInPlaceOfItsLineAndKeepsTheRest) {
    const struct {
        const char* text;
        std::vector<GivenSetting> given;
        const char* merged;
    } cases[] = {
        {"", {{"scale", "3"}, {"nosound", "yes"}}, "scale = 3\nnosound = yes\n"},
        {"# mine\nscale = 2\nbind = a left\n\nvolume = 10",
         {{"scale", "4"}, {"bind", "d:right"}},
         "# mine\nscale = 4\nbind = a left\n\nvolume = 10\nbind = d right\n"},
        // A later line of the same setting would win, so it goes; a binding replaces the one for
        // its key, whatever name the key was given there.
        {"scale = 2\nbind = kp8 w\nbind = s down\nscale = 5\nbind = UP:x\n",
         {{"bind", "up s"}, {"scale", "1"}},
         "scale = 1\nbind = up s\nbind = s down\n"},
        {"fullscreen = yes\r\n", {{"fullscreen", "no"}}, "fullscreen = no\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(mergeSettings(c.text, c.given), c.merged) << c.text;
}

// Each setting's lines are found once: a file of many lines of one setting is saved in a moment
// (it took minutes), and every line of the others is kept in its place.
TEST(SettingsFile, SavingAFileOfManyLinesTakesOutTheOldOnesAndKeepsTheRest) {
    std::string text;
    // The first bind and scale lines follow note 0, so the new values belong there. The other 6999
    // pairs disappear and leave their notes in order.
    std::string merged = "# note 0\nbind = a f2\nscale = 3\n";
    for (int i = 0; i < 7000; ++i) {
        text += "# note " + std::to_string(i) + "\nbind = a f1\nscale = 2\n";
        if (i > 0) merged += "# note " + std::to_string(i) + "\n";
    }
    // The text has 21000 lines, enough for a search of the whole text per removed line to be felt.
    EXPECT_EQ(mergeSettings(text, {{"bind", "a:f2"}, {"scale", "3"}}), merged);
}

// Runs in steps on one path: a new file in new folders, a replacement, a write that fails, a write
// through a symlink, and a folder that cannot be made. Each step relies on the text left by the
// one before.
TEST(SettingsFile, WritingMakesTheFoldersAndReplacesTheFileWholeOrNotAtAll) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "a" / "b" / "vortane.conf";
    ASSERT_EQ(writeSettingsFile(path, "scale = 2\n"), std::nullopt);
    EXPECT_EQ(readFile(path), "scale = 2\n");
    struct stat folder {};
    ASSERT_EQ(::stat((dir.path() / "a").c_str(), &folder), 0);
    // Folders made on the way are for the owner alone; the mask leaves just the permission bits.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(writeSettingsFile(path, "scale = 3\n"), std::nullopt);
    EXPECT_EQ(readFile(path), "scale = 3\n");
    struct stat file {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);  // the replaced file's mode is kept

    {
        // The new text is ten characters long, more than the limit lets through. The limit lives
        // in this block, so the checks and writes below come after its end.
        const FileSizeLimit full(4);  // the new text cannot be written in full
        const std::optional<std::string> failure = writeSettingsFile(path, "scale = 4\n");
        ASSERT_TRUE(failure);
        // Position 0 means that the message starts with the path.
        EXPECT_EQ(failure->find(path.string() + ": "), 0u) << *failure;
    }
    EXPECT_EQ(readFile(path), "scale = 3\n");
    // The settings file must be the folder's one entry; a half-written file beside it would make
    // the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1);  // nothing left

    // A symlink to the file stays one: the file it names is replaced.
    const fs::path link = dir.path() / "link.conf";
    fs::create_symlink(path, link);
    ASSERT_EQ(writeSettingsFile(link, "scale = 5\n"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(path), "scale = 5\n");

    // A plain file stands where the folder should be, so the write has to report a failure.
    writeFile(dir.path() / "plain", "");
    EXPECT_TRUE(writeSettingsFile(dir.path() / "plain" / "vortane.conf", "scale = 2\n"));
}

TEST(SettingsFile, ReadingTakesAMissingFileAsNoSettings) {
    TemporaryDirectory dir;
    HostOptions options;
    // A missing file is no error and leaves the options at their defaults.
    EXPECT_EQ(readSettingsFile(dir.path() / "none.conf", options), std::nullopt);
    EXPECT_EQ(options, HostOptions{});
    writeFile(dir.path() / "v.conf", "volume = 5\nscale = x\n");
    EXPECT_EQ(readSettingsFile(dir.path() / "v.conf", options),
              (dir.path() / "v.conf").string() +
                  ":2: bad value 'x' for 'scale': expected a whole number from 1 to 16");
    // A path that exists but is a folder is an error, unlike a missing one.
    EXPECT_EQ(readSettingsFile(dir.path(), options), dir.path().string() + ": not a regular file");
}

TEST(SettingsFile, HelpNamesTheSettingsTheButtonsAndTheScreenshotKey) {
    const std::string help = helpText();
    // The names come from the parser's own list, so a setting added there without a help entry
    // fails here. The two blanks and dashes match the way the help text starts an entry, not a
    // mention inside a sentence.
    for (std::string_view name : settingNames())
        EXPECT_NE(help.find("  --" + std::string(name)), std::string::npos) << name;
    for (const PadButtonName& button : padButtonNames())
        EXPECT_NE(help.find(std::string(button.name)), std::string::npos) << button.name;
    for (const char* topic :
         {"--save-settings", "--bind KEY:PCKEY", "~/.config/vortane/vortane.conf",
          "F12 saves a screenshot", "XDG_PICTURES_DIR"})
        EXPECT_NE(help.find(topic), std::string::npos) << topic;
}

}  // namespace
}  // namespace host
