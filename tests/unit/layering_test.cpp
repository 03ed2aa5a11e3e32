// The floors of the source tree: nothing includes from a floor above its own, the game's code
// reaches the PC only through its plain value headers, and only the host includes SDL. An include
// is read as the build finds it, so one written relative to its file keeps to the floors too.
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

const fs::path kSource = fs::path(VORTANE_SOURCE_DIR) / "src";

struct Floor {
    std::string_view folder;  // a folder under src/ with its slash, or a file of src/
    int level;                // higher stands on lower
};

// clang-format off
constexpr Floor kFloors[] = {
    {"pc/",       0},
    {"host/",     0},  // beside the PC: sees only pc/ and itself
    {"state/",    1},
    {"runtime/",  2}, {"machine/",  2},
    {"graphics/", 3},
    {"frontend/", 4},
    {"game/",     5}, {"enemies/",  5},
    {"startup/",  6}, {"main.cpp",  6}, {"web_main.cpp", 6},
};
// clang-format on

// The game's own code, which never drives the PC.
constexpr std::string_view kGameFolders[] = {"frontend/", "game/", "enemies/", "runtime/"};

// Plain value types of the PC that any floor may name.
constexpr std::string_view kValueHeaders[] = {"pc/far_address.h", "pc/store64k.h",
                                              "pc/scan_codes.h", "pc/cga_registers.h"};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<Floor> floorOf(std::string_view path) {
    for (const Floor& floor : kFloors)
        if (floor.folder.ends_with('/') ? startsWith(path, floor.folder) : path == floor.folder)
            return floor;
    return std::nullopt;
}

bool isGameCode(std::string_view file) {
    return std::ranges::any_of(kGameFolders,
                               [&](std::string_view f) { return startsWith(file, f); });
}

bool isValueHeader(std::string_view header) {
    return std::ranges::find(kValueHeaders, header) != std::end(kValueHeaders);
}

// What is wrong with `file` including `header`, or nullopt when the include keeps to the floors.
std::optional<std::string> layeringFault(std::string_view file, std::string_view header) {
    const std::optional<Floor> from = floorOf(file);
    const std::optional<Floor> to = floorOf(header);
    if (!from || !to) return std::nullopt;  // a system or library header
    const bool toPc = to->folder == "pc/";
    if (from->folder == "pc/" && !toPc) return "the PC includes only its own headers";
    if (from->folder == "host/" && !toPc && to->folder != "host/")
        return "the host sees only the PC and itself";
    if (to->folder == "host/" && from->folder != "host/" && from->level != 6)
        return "only the top floor chooses a host";
    if (toPc && isGameCode(file) && !isValueHeader(header))
        return "game code reaches the PC only through machine/ and graphics/";
    if (to->level > from->level) return "an include from a higher floor";
    return std::nullopt;
}

// Where an include leads, from src/, as the build finds it: a quoted include first beside the
// including file, then under src/; nullopt for a system or library header.
std::optional<std::string> resolveInclude(std::string_view file, std::string_view written,
                                          bool quoted) {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back(fs::path(file).parent_path() / written);
    candidates.push_back(fs::path(written));
    for (const fs::path& candidate : candidates) {
        const fs::path path = candidate.lexically_normal();
        if (path.empty() || *path.begin() == "..") continue;
        if (fs::is_regular_file(kSource / path)) return path.generic_string();
    }
    return std::nullopt;
}

// Calls check(file, header) for every include of src/, with the header resolved from src/ where
// it is one of the program's and as written where it is not.
template <typename Check>
void forEachInclude(Check check) {
    const std::regex include("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]");
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), kSource).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string written = m[2].str();
            check(relative, resolveInclude(relative, written, m[1] == "\"").value_or(written));
        }
    }
}

TEST(Layering, AnIncludeLeadsWhereTheBuildFindsIt) {
    const struct {
        std::string_view file, written;
        bool quoted;
        std::optional<std::string_view> leadsTo;
    } cases[] = {
        {"frontend/menu.cpp", "pc/pc.h", true, "pc/pc.h"},
        {"frontend/menu.cpp", "../pc/pc.h", true, "pc/pc.h"},
        {"pc/memory.cpp", "pc.h", true, "pc/pc.h"},
        {"pc/memory.cpp", "./pc.h", true, "pc/pc.h"},
        {"pc/memory.cpp", "pc.h", false, std::nullopt},  // <> looks only under src/
        {"main.cpp", "vector", false, std::nullopt},
        {"main.cpp", "../outside.h", true, std::nullopt},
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
        {"frontend/menu.cpp", "machine/key_latch.h", true},
        {"frontend/menu.cpp", "pc/far_address.h", true},
        {"game/read_keys.cpp", "pc/scan_codes.h", true},
        {"game/read_keys.cpp", "pc/cga.h", false},
        {"frontend/menu.cpp", "pc/pc.h", false},
        {"runtime/random.cpp", "pc/pc.h", false},
        {"machine/console.cpp", "pc/pc.h", true},
        {"machine/console.cpp", "startup/run_time_error.h", false},
        {"machine/console.cpp", "runtime/fault.h", true},
        {"graphics/icons.cpp", "frontend/menu.h", false},
        {"game/hits.cpp", "enemies/formation.h", true},
        {"enemies/formation.cpp", "game/scoring.h", true},
        {"state/context.cpp", "pc/pc.h", true},
        {"state/context.h", "machine/console.h", false},
        {"pc/pc.cpp", "state/context.h", false},
        {"pc/pc.cpp", "host/cli/options.h", false},
        {"host/headless_host.cpp", "pc/pc.h", true},
        {"host/headless_host.cpp", "state/context.h", false},
        {"machine/console.cpp", "host/cli/options.h", false},
        {"main.cpp", "host/cli/options.h", true},
        {"startup/entry.cpp", "game/game_session.h", true},
        {"main.cpp", "vector", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!layeringFault(c.file, c.header).has_value(), c.allowed)
            << c.file << " includes " << c.header;
}

TEST(Layering, EveryIncludeKeepsToTheFloors) {
    forEachInclude([](const std::string& file, const std::string& header) {
        if (const std::optional<std::string> fault = layeringFault(file, header))
            ADD_FAILURE() << file << " includes " << header << ": " << *fault;
    });
}

TEST(Layering, EveryFolderHasAFloor) {
    for (const auto& entry : fs::directory_iterator(kSource)) {
        const std::string name =
            entry.path().filename().string() + (entry.is_directory() ? "/" : "");
        if (name == "CMakeLists.txt") continue;  // the build's, not the program's
        EXPECT_TRUE(floorOf(name)) << name;
    }
}

TEST(Layering, OnlyTheHostIncludesSdl) {
    forEachInclude([](const std::string& file, const std::string& header) {
        if (header.rfind("SDL", 0) == 0) {
            EXPECT_EQ(file.rfind("host/", 0), 0u) << file;
        }
    });
}

}  // namespace
