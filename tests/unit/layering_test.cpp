// The floors of the source tree. Every place of src/, tools/, fuzz/, bench/ and tests/ names the
// places it stands on; a file may include headers of its own place and of any place it stands on,
// directly or through another, and of none above or beside it. The game's code reaches the PC only
// through its plain value headers, and only the host and the window's tests and bench include SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = VORTANE_SOURCE_DIR;

// The trees whose includes keep to the floors.
constexpr std::string_view kTrees[] = {"src/", "tools/", "fuzz/", "bench/", "tests/"};

// Where the build looks for an include after the including file's own folder: src/ for every
// library of the program, tools/ for the data tool's, and the tests' shared folders.
constexpr std::string_view kIncludeRoots[] = {"src/", "tools/", "tests/support/", "tests/scenario/",
                                              "tests/window/"};

struct Place {
    std::string_view path;  // a folder with its slash, a file, or a header's name without its
                            // extension (the header and its source); the longest match is a
                            // file's place
    std::vector<std::string_view> standsOn;  // places whose headers it may include, with theirs
    std::string_view why;
};

// The house, from the bottom. The game and the host stand side by side on the PC; the two
// programs stand on both; the tools, fuzzers, benchmarks and tests stand beside the programs.
// clang-format off
const Place kPlaces[] = {
    // The game's floors.
    {"src/pc/",                    {},
     "the emulated PC: its own headers only"},
    {"src/state/",                 {"src/pc/"},
     "the context owns the PC, the image and the block"},
    {"src/runtime/",               {"src/state/"},
     "reals, random numbers, integer forms"},
    {"src/machine/",               {"src/runtime/"},
     "keys, delays, speaker, video modes, console, DOS: drives the PC"},
    {"src/graphics/",              {"src/machine/"},
     "the low-resolution screen, icons, copies, lines: drives the PC"},
    {"src/frontend/",              {"src/graphics/"},
     "notice, menu, instructions, title and attract screen"},
    {"src/game/",                  {"src/frontend/", "src/enemies/"},
     "one floor with enemies/: rounds move enemies"},
    {"src/enemies/",               {"src/frontend/", "src/game/"},
     "one floor with game/: enemies score"},
    {"src/startup/",               {"src/game/"},
     "the game's top floor, host-free: the tools stand on the whole game without a host"},

    // The host, beside the game: it sees only the PC and itself.
    {"src/host/text/",             {},
     "number forms and shown text: the standard library only"},
    {"src/host/files/",            {"src/pc/", "src/host/text/"},
     "files written and read whole, output streams, screen dumps"},
    {"src/host/keys/",             {"src/pc/"},
     "the PC's key names and the player's key bindings"},
    {"src/host/input/",            {"src/host/keys/", "src/host/text/"},
     "key and controller tables, the mapping of the window's and the page's raw input"},
    {"src/host/present/",          {"src/pc/"},
     "picture layout and sound queue level, shared by the window and the page"},
    {"src/host/recording/",        {"src/host/files/", "src/host/keys/"},
     "the recording format"},
    {"src/host/cli/",              {"src/host/recording/", "src/host/present/"},
     "options, help and the exit statuses; the options name how the picture is shown"},
    {"src/host/media_files/",      {"src/host/files/"},
     "the PNG and WAV writers"},
    {"src/host/desktop/",          {"src/host/cli/", "src/host/media_files/"},
     "the settings file, user folders, screenshot names"},
    {"src/host/run/",              {"src/host/cli/", "src/host/present/"},
     "the run core of all three back ends: nothing the browser build lacks"},
    {"src/host/travel/",           {"src/host/run/", "src/host/input/"},
     "what the time-travel keys decide, shared by the window and the page"},
    {"src/host/native/",           {"src/host/cli/", "src/host/present/"},
     "signal handlers, the monotonic clock, --stats figures: below run/, for the native back ends"},
    {"src/host/headless/",         {"src/host/run/", "src/host/native/", "src/host/desktop/"},
     "a back end: no other back end"},
    {"src/host/scores/",           {"src/host/run/"},
     "the hall of fame's table and the proof of recordings, as the window and the page make them"},
    {"src/host/fame/",             {"src/host/headless/", "src/host/scores/"},
     "the hall of fame's table and the proof of recordings: runs them headless"},
    {"src/host/window/",           {"src/host/travel/", "src/host/native/",
                                    "src/host/desktop/"},
     "a back end: no other back end"},
    {"src/host/web/",              {"src/host/travel/", "src/host/scores/"},
     "a back end: the browser build has no native/, desktop/ or media_files/"},

    // The two programs: only they choose a host.
    {"src/main.cpp",               {"src/startup/", "src/host/fame/", "src/host/window/"},
     "the native program: every host folder but the page's"},
    {"src/web_main.cpp",           {"src/startup/", "src/host/web/"},
     "the browser's program, the only one that uses host/web/"},

    // Beside the programs: nothing in src/ stands on these, nor anything in tools/ on tests/.
    {"tools/vortane-data/",        {"src/startup/", "src/host/media_files/"},
     "builds the stand-in data file: the game and the host's files, no back end"},
    {"tools/vortane-soak/",        {"src/startup/", "src/host/run/"},
     "runs the program in-process on a host of its own: no back end"},
    {"fuzz/",                      {"tools/vortane-data/", "tools/vortane-soak/",
                                    "src/host/fame/"},
     "the program and its tools, without the window or the page"},
    {"tests/support/",             {"tools/vortane-data/", "tools/vortane-soak/",
                                    "src/host/fame/"},
     "the tests' shared helpers: as fuzz/"},
    {"tests/window/xvfb_display",  {"src/pc/"},
     "a private X server, for the window's tests and bench and the installed icon's test"},
    {"tests/window/",              {"tests/support/", "tests/window/xvfb_display",
                                    "src/host/window/"},
     "the window back end's tests"},
    {"tests/unit/host/input/",     {"tests/support/", "src/host/input/"},
     "the input mapping's tests, built where the window is"},
    {"tests/unit/host/travel/",    {"tests/support/", "src/host/travel/"},
     "the time-travel keys' tests, built where the window is"},
    {"tests/",                     {"tests/support/", "tests/window/xvfb_display"},
     "every other test: as fuzz/, with the tests' helpers"},
    {"bench/",                     {"tests/window/"},
     "speed measures, the window's pacing among them, on the window tests' helpers"},
};
// clang-format on

// The game's own code, which never drives the PC.
constexpr std::string_view kGameFolders[] = {"src/frontend/", "src/game/", "src/enemies/",
                                             "src/runtime/"};

// Plain value types of the PC that any floor may name.
constexpr std::string_view kValueHeaders[] = {"src/pc/far_address.h", "src/pc/store64k.h",
                                              "src/pc/scan_codes.h", "src/pc/cga_registers.h"};

// Who includes SDL's headers: the host (the window drives SDL; the input tables number keys and
// buttons as SDL does) and the window's tests and bench.
constexpr std::string_view kSdlIncluders[] = {"src/host/", "tests/window/", "bench/"};

bool startsWithAny(std::string_view text, const auto& prefixes) {
    return std::ranges::any_of(prefixes, [&](std::string_view p) { return text.starts_with(p); });
}

const Place* placeOf(std::string_view path) {
    const Place* best = nullptr;
    for (const Place& place : kPlaces)
        if (path.starts_with(place.path) && (!best || place.path.size() > best->path.size()))
            best = &place;
    return best;
}

const Place* placeNamed(std::string_view path) {
    const auto found = std::ranges::find(kPlaces, path, &Place::path);
    return found == std::end(kPlaces) ? nullptr : &*found;
}

// Whether `from` is `to` or stands on it, directly or through the places below.
bool reaches(const Place& from, const Place& to) {
    std::vector<const Place*> reached{&from};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (reached[i] == &to) return true;
        for (std::string_view below : reached[i]->standsOn)
            if (const Place* next = placeNamed(below);
                next && std::ranges::find(reached, next) == reached.end())
                reached.push_back(next);
    }
    return false;
}

// What is wrong with `file` including `header` (both from the root, or `header` as written for a
// system or library header), or nullopt when the include keeps to the floors.
std::optional<std::string> floorFault(std::string_view file, std::string_view header) {
    const Place* to = placeOf(header);
    if (!to) return std::nullopt;  // a system or library header
    const Place* from = placeOf(file);
    if (!from) return "the including file has no place in the house";
    if (startsWithAny(file, kGameFolders) && header.starts_with("src/pc/") &&
        std::ranges::find(kValueHeaders, header) == std::end(kValueHeaders))
        return "game code reaches the PC only through machine/ and graphics/";
    if (reaches(*from, *to)) return std::nullopt;
    std::string fault = std::string(from->path) + " (" + std::string(from->why) + ") stands on";
    for (std::string_view below : from->standsOn) fault += " " + std::string(below);
    return fault + ", not on " + std::string(to->path);
}

std::optional<std::string> sdlFault(std::string_view file, std::string_view header) {
    if (!header.starts_with("SDL") || startsWithAny(file, kSdlIncluders)) return std::nullopt;
    return "only the host and the window's tests and bench include SDL";
}

// Where an include leads, from the root, as the build finds it: a quoted include first beside the
// including file, then under each include root; nullopt for a system or library header.
std::optional<std::string> resolveInclude(std::string_view file, std::string_view written,
                                          bool quoted) {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back(fs::path(file).parent_path() / written);
    for (std::string_view root : kIncludeRoots) candidates.push_back(fs::path(root) / written);
    for (const fs::path& candidate : candidates) {
        const fs::path path = candidate.lexically_normal();
        if (path.empty() || *path.begin() == "..") continue;
        if (fs::is_regular_file(kRoot / path)) return path.generic_string();
    }
    return std::nullopt;
}

bool isSourceFile(const fs::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}

template <typename Visit>
void forEachSourceFile(Visit visit) {
    for (std::string_view tree : kTrees) {
        for (auto it = fs::recursive_directory_iterator(kRoot / tree);
             it != fs::recursive_directory_iterator(); ++it) {
            // the page tests' packages, when installed, are not the project's code
            if (it->is_directory() && it->path().filename() == "node_modules")
                it.disable_recursion_pending();
            if (it->is_regular_file() && isSourceFile(it->path()))
                visit(fs::relative(it->path(), kRoot).generic_string());
        }
    }
}

struct Include {
    std::string file;
    std::string header;  // from the root where it is one of the tree's, as written where it is not
    bool quoted;
};

std::vector<Include> readIncludes() {
    const std::regex include("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]");
    std::vector<Include> includes;
    forEachSourceFile([&](const std::string& file) {
        std::ifstream in(kRoot / file);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (line.find("include") == std::string::npos) continue;  // spares the regex
            if (!std::regex_search(line, m, include)) continue;
            const std::string written = m[2].str();
            const bool quoted = m[1] == "\"";
            includes.push_back(
                {file, resolveInclude(file, written, quoted).value_or(written), quoted});
        }
    });
    return includes;
}

// Every include of every source file, read once for the tests that walk them.
const std::vector<Include>& everyInclude() {
    static const std::vector<Include> includes = readIncludes();
    return includes;
}

TEST(Layering, AnIncludeLeadsWhereTheBuildFindsIt) {
    const struct {
        std::string_view file, written;
        bool quoted;
        std::optional<std::string_view> leadsTo;
    } cases[] = {
        {"src/frontend/menu.cpp", "pc/pc.h", true, "src/pc/pc.h"},
        {"src/frontend/menu.cpp", "../pc/pc.h", true, "src/pc/pc.h"},
        {"src/pc/memory.cpp", "pc.h", true, "src/pc/pc.h"},
        {"src/pc/memory.cpp", "./pc.h", true, "src/pc/pc.h"},
        {"src/pc/memory.cpp", "pc.h", false, std::nullopt},  // <> looks only under the roots
        {"tests/unit/game/any_test.cpp", "../../../src/state/context.h", true,
         "src/state/context.h"},
        {"tests/unit/game/any_test.cpp", "program_run.h", true, "tests/support/program_run.h"},
        {"tests/install/any_test.cpp", "xvfb_display.h", true, "tests/window/xvfb_display.h"},
        {"src/main.cpp", "../tests/support/program_run.h", true, "tests/support/program_run.h"},
        {"src/main.cpp", "vector", false, std::nullopt},
        {"src/main.cpp", "../../outside.h", true, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> leadsTo = resolveInclude(c.file, c.written, c.quoted);
        EXPECT_EQ(leadsTo, c.leadsTo) << c.file << " includes " << c.written;
    }
}

TEST(Layering, TheRulesOfTheFloors) {
    const struct {
        std::string_view file, header;
        bool allowed;
    } cases[] = {
        // The game's floors, and the game reaching the PC.
        {"src/frontend/menu.cpp", "src/machine/key_latch.h", true},
        {"src/frontend/menu.cpp", "src/pc/far_address.h", true},
        {"src/game/read_keys.cpp", "src/pc/scan_codes.h", true},
        {"src/game/read_keys.cpp", "src/pc/cga.h", false},
        {"src/frontend/menu.cpp", "src/pc/pc.h", false},
        {"src/runtime/random.cpp", "src/pc/pc.h", false},
        {"src/machine/console.cpp", "src/pc/pc.h", true},
        {"src/machine/console.cpp", "src/startup/run_time_error.h", false},
        {"src/machine/console.cpp", "src/runtime/fault.h", true},
        {"src/runtime/fault.cpp", "src/machine/console.h", false},
        {"src/graphics/icons.cpp", "src/frontend/menu.h", false},
        {"src/game/hits.cpp", "src/enemies/formation.h", true},
        {"src/enemies/formation.cpp", "src/game/scoring.h", true},
        {"src/state/context.cpp", "src/pc/pc.h", true},
        {"src/state/context.h", "src/machine/console.h", false},
        {"src/pc/pc.cpp", "src/state/context.h", false},
        {"src/startup/entry.cpp", "src/game/game_session.h", true},
        {"src/main.cpp", "vector", true},
        // The host beside the game, and who chooses it.
        {"src/pc/pc.cpp", "src/host/cli/options.h", false},
        {"src/machine/console.cpp", "src/host/cli/options.h", false},
        {"src/startup/entry.cpp", "src/host/run/run_host.h", false},
        {"src/host/headless/headless_host.cpp", "src/pc/pc.h", true},
        {"src/host/headless/headless_host.cpp", "src/state/context.h", false},
        {"src/main.cpp", "src/host/cli/options.h", true},
        {"src/main.cpp", "src/host/window/window_host.h", true},
        {"src/main.cpp", "src/host/web/web_host.h", false},
        {"src/web_main.cpp", "src/host/web/web_host.h", true},
        {"src/web_main.cpp", "src/host/input/key_positions.h", true},
        {"src/web_main.cpp", "src/host/native/stop_request.h", false},
        // The host's folders, from the bottom.
        {"src/host/text/decimal_text.cpp", "src/pc/ticks.h", false},
        {"src/host/files/screen_dump.h", "src/pc/cga.h", true},
        {"src/host/files/whole_file.cpp", "src/host/text/shown_text.h", true},
        {"src/host/files/whole_file.cpp", "src/host/keys/key_names.h", false},
        {"src/host/input/key_map.cpp", "src/host/text/shown_text.h", true},
        {"src/host/present/picture_layout.cpp", "src/host/text/decimal_text.h", false},
        {"src/host/recording/key_script.cpp", "src/host/keys/key_names.h", true},
        {"src/host/recording/key_script.cpp", "src/host/input/input_mapping.h", false},
        {"src/host/recording/key_script.cpp", "src/host/text/decimal_text.h", true},
        {"src/host/recording/key_script.cpp", "src/host/cli/options.h", false},
        {"src/host/cli/options.h", "src/host/recording/recorded_game.h", true},
        {"src/host/cli/options.h", "src/host/cli/exit_status.h", true},
        {"src/host/cli/options.h", "src/host/run/scheduled_run.h", false},
        {"src/host/cli/options.cpp", "src/host/run/pacing.h", false},
        {"src/host/media_files/png_writer.cpp", "src/host/files/whole_file.h", true},
        {"src/host/media_files/png_writer.cpp", "src/host/keys/key_names.h", false},
        {"src/host/desktop/settings_file.h", "src/host/cli/options.h", true},
        {"src/host/desktop/screenshot_file.cpp", "src/host/media_files/png_writer.h", true},
        {"src/host/run/run_recording.cpp", "src/host/cli/options.h", true},
        {"src/host/run/pacing.cpp", "src/host/present/sound_queue_level.h", true},
        {"src/host/run/run_host.h", "src/host/native/stop_request.h", false},
        {"src/host/run/run_recording.cpp", "src/host/desktop/settings_file.h", false},
        {"src/host/run/run_recording.cpp", "src/host/media_files/png_writer.h", false},
        {"src/host/native/run_stats.cpp", "src/host/native/monotonic_clock.h", true},
        {"src/host/native/stop_request.cpp", "src/host/run/run_host.h", false},
        {"src/host/headless/headless_host.cpp", "src/host/media_files/wav_writer.h", true},
        {"src/host/headless/headless_host.cpp", "src/host/window/window_host.h", false},
        {"src/host/window/window_host.cpp", "src/host/desktop/settings_file.h", true},
        {"src/host/window/window_host.cpp", "src/host/native/monotonic_clock.h", true},
        {"src/host/window/window_host.cpp", "src/host/headless/headless_host.h", false},
        {"src/host/web/web_host.cpp", "src/host/present/picture_layout.h", true},
        {"src/host/web/web_host.cpp", "src/host/native/stop_request.h", false},
        {"src/host/web/web_host.cpp", "src/host/media_files/png_writer.h", false},
        // The tools, fuzzers, benchmarks and tests beside the programs.
        {"src/startup/loader.cpp", "tools/vortane-data/block_layout.h", false},
        {"src/host/files/whole_file.cpp", "tests/support/program_run.h", false},
        {"tools/vortane-data/commands.cpp", "src/startup/loader.h", true},
        {"tools/vortane-data/commands.cpp", "src/host/media_files/png_writer.h", true},
        {"tools/vortane-data/source_parser.cpp", "src/host/text/shown_text.h", true},
        {"tools/vortane-data/commands.cpp", "src/host/run/run_host.h", false},
        {"tools/vortane-data/commands.cpp", "src/host/headless/headless_host.h", false},
        {"tools/vortane-data/commands.cpp", "tests/support/program_run.h", false},
        {"tools/vortane-soak/soak_host.cpp", "src/host/run/run_host.h", true},
        {"tools/vortane-soak/soak_run.cpp", "src/startup/entry.h", true},
        {"tools/vortane-soak/soak_run.cpp", "src/host/headless/headless_host.h", false},
        {"tools/vortane-soak/soak_run.cpp", "src/host/window/window_host.h", false},
        {"tools/vortane-soak/soak_run.cpp", "tools/vortane-data/block_layout.h", false},
        {"fuzz/key_script_fuzz.cpp", "src/host/recording/key_script.h", true},
        {"fuzz/data_block_fuzz.cpp", "tools/vortane-data/block_decoder.h", true},
        {"fuzz/options_fuzz.cpp", "src/host/window/window_host.h", false},
        {"fuzz/options_fuzz.cpp", "src/host/web/web_host.h", false},
        {"bench/window_pacing_bench.cpp", "src/host/window/window_host.h", true},
        {"bench/window_pacing_bench.cpp", "tests/window/observed_host.h", true},
        {"bench/headless_speed_bench.cpp", "src/host/web/web_host.h", false},
        {"tests/unit/host/desktop/settings_file_test.cpp", "src/host/desktop/settings_file.h",
         true},
        {"tests/unit/game/any_test.cpp", "tools/vortane-soak/invariants.h", true},
        {"tests/unit/host/any_test.cpp", "src/host/window/window_host.h", false},
        {"tests/scenario/any_test.cpp", "src/host/web/web_host.h", false},
        {"tests/window/key_map_test.cpp", "src/host/window/input_events.h", true},
        {"tests/window/key_map_test.cpp", "src/host/web/page_keys.h", false},
        {"tests/install/window_icon_test.cpp", "tests/window/xvfb_display.h", true},
        {"tests/install/window_icon_test.cpp", "tests/window/observed_host.h", false},
        {"tests/support/png_file.h", "src/host/media_files/png_writer.h", true},
        // SDL.
        {"src/host/window/video_presenter.h", "SDL_render.h", true},
        {"src/host/input/key_map.cpp", "SDL_scancode.h", true},
        {"tests/window/key_map_test.cpp", "SDL_keyboard.h", true},
        {"bench/window_pacing_bench.cpp", "SDL.h", true},
        {"src/game/read_keys.cpp", "SDL.h", false},
        {"src/startup/entry.cpp", "SDL2/SDL.h", false},
        {"tools/vortane-data/commands.cpp", "SDL_video.h", false},
        {"tests/unit/host/keys/key_names_test.cpp", "SDL_scancode.h", false},
        {"fuzz/options_fuzz.cpp", "SDL.h", false},
    };
    for (const auto& c : cases) {
        const bool allowed = !floorFault(c.file, c.header) && !sdlFault(c.file, c.header);
        EXPECT_EQ(allowed, c.allowed) << c.file << " includes " << c.header;
    }
}

TEST(Layering, EveryIncludeKeepsToTheFloors) {
    for (const Include& in : everyInclude())
        if (const std::optional<std::string> fault = floorFault(in.file, in.header))
            ADD_FAILURE() << in.file << " includes " << in.header << ": " << *fault;
}

TEST(Layering, OnlyTheHostIncludesSdl) {
    for (const Include& in : everyInclude())
        if (const std::optional<std::string> fault = sdlFault(in.file, in.header))
            ADD_FAILURE() << in.file << " includes " << in.header << ": " << *fault;
}

// A quoted include is one of the tree's; one the build finds elsewhere (a new include root, a
// folder without a place) would be taken for a library's and slip past the floors.
TEST(Layering, EveryQuotedIncludeIsFoundInAPlace) {
    for (const Include& in : everyInclude())
        EXPECT_TRUE(!in.quoted || placeOf(in.header)) << in.file << " includes " << in.header;
}

TEST(Layering, EverySourceFileHasAPlace) {
    forEachSourceFile([](const std::string& file) { EXPECT_TRUE(placeOf(file)) << file; });
}

// A place no file is in, or one that stands on a place the table does not hold, is a table that
// has fallen behind the tree.
TEST(Layering, EveryPlaceIsInTheTree) {
    std::vector<const Place*> occupied;
    forEachSourceFile([&](const std::string& file) { occupied.push_back(placeOf(file)); });
    for (const Place& place : kPlaces) {
        EXPECT_NE(std::ranges::find(occupied, &place), occupied.end()) << place.path;
        for (std::string_view below : place.standsOn)
            EXPECT_TRUE(placeNamed(below)) << place.path << " stands on " << below;
    }
}

}  // namespace
