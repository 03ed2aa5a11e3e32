// `cmake --install` of this build under a temporary prefix: the program, its tool and its data
// file where the program finds them, the desktop entry, metainfo, man page, licence and icons,
// and the installed program started through bin/ from another directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "program_run.h"
#include "ship_icon_check.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "io.github.vortane.Vortane";
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Every test gets a fresh install under `prefix`. Programs run with `elsewhere` as working
// directory, which lies outside the prefix, so nothing passes merely because it was started beside
// its files.
struct InstalledCopy : ::testing::Test {
    TemporaryDirectory prefix;
    TemporaryDirectory elsewhere;

    void SetUp() override {
        const ProgramRun install = runProgram(
            VORTANE_CMAKE, {"--install", VORTANE_BUILD_DIR, "--prefix", prefix.path().string()},
            elsewhere.path());
        // A fatal failure in SetUp keeps the test body from running against a half-made install.
        ASSERT_EQ(install.exitStatus, 0) << install.standardOutput << install.standardError;
    }

    // The dump of the screen one virtual second in, from `program` started in `directory`.
    std::string screenAfterOneSecond(const fs::path& program, const fs::path& directory) {
        const fs::path dump = directory / "screen.txt";
        const ProgramRun run = runProgram(
            program, {"--headless", "--until", "1", "--dump", "exit:" + dump.string()}, directory);
        // A run cut off by --until is expected to end with status 124, not 0. EXPECT is used
        // because ASSERT cannot return from a function that yields a value.
        EXPECT_EQ(run.exitStatus, 124) << run.standardOutput << run.standardError;
        return readFile(dump);
    }
};

TEST_F(InstalledCopy, StartsThroughBinFromAnotherDirectoryAsTheBuiltProgramDoes) {
    // The built program gets a directory of its own, so `elsewhere` holds only what the installed
    // one leaves there.
    TemporaryDirectory builtRunDir;
    const std::string built = screenAfterOneSecond(VORTANE_BINARY, builtRunDir.path());
    const std::string installed =
        screenAfterOneSecond(prefix.path() / "bin" / "vortane", elsewhere.path());
    // Without this, two dumps that were empty or wrong in the same way would still compare equal.
    EXPECT_NE(built.find("S H A R E W A R E"), std::string::npos) << built;
    EXPECT_EQ(installed, built);
    // Shows that the installed program neither needed nor left a data file in its working
    // directory.
    EXPECT_FALSE(fs::exists(elsewhere.path() / "VORTANE.EXE"));
}

TEST_F(InstalledCopy, ProgramToolAndDataFileLieTogetherWithRelativeLinksInBin) {
    const fs::path programDir = prefix.path() / "lib" / "vortane";
    for (const std::string program : {"vortane", "vortane-data"}) {
        const fs::path link = prefix.path() / "bin" / program;
        ASSERT_TRUE(fs::is_symlink(link)) << link;
        // For "vortane" the link text must be ../lib/vortane/vortane, which resolves from bin/
        // wherever the prefix lies. An absolute target would break once the tree is moved.
        EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/vortane") / program);
        // Both sides are made canonical because the temporary path may itself run through a
        // symlink.
        EXPECT_EQ(fs::canonical(link), fs::canonical(programDir / program));
        EXPECT_NE(fs::status(programDir / program).permissions() & fs::perms::owner_exec,
                  fs::perms::none);
    }
    EXPECT_EQ(readFile(programDir / "VORTANE.EXE"),
              readFile(fs::path(VORTANE_BUILD_DIR) / "VORTANE.EXE"));
    const ProgramRun tool =
        runProgram(prefix.path() / "bin" / "vortane-data", {"--version"}, elsewhere.path());
    EXPECT_EQ(tool.exitStatus, 0);
    EXPECT_EQ(tool.standardOutput, std::string("vortane-data ") + VORTANE_VERSION + "\n");
}

TEST_F(InstalledCopy, DesktopFilesManPageAndLicenceAreThoseOfTheSourceTree) {
    const fs::path source = VORTANE_SOURCE_DIR;
    const fs::path share = prefix.path() / "share";
    // Each pair is the installed file, then the file in the source tree that it must equal byte
    // for byte.
    const std::pair<fs::path, fs::path> files[] = {
        {share / "applications" / (kAppId + ".desktop"), source / "dist" / (kAppId + ".desktop")},
        {share / "metainfo" / (kAppId + ".metainfo.xml"),
         source / "dist" / (kAppId + ".metainfo.xml")},
        {share / "man" / "man6" / "vortane.6", source / "docs" / "vortane.6"},
        {share / "man" / "man6" / "vortane-data.6", source / "docs" / "vortane-data.6"},
        {share / "doc" / "vortane" / "LICENSE", source / "LICENSE"},
        {share / "doc" / "vortane" / "README.md", source / "README.md"},
        {share / "doc" / "vortane" / "standin" / "README.md",
         source / "data" / "standin" / "README.md"},
    };
    for (const auto& [installed, original] : files) {
        ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
        EXPECT_EQ(readFile(installed), readFile(original)) << installed;
    }
}

// vortane-data --help sends the reader to the stand-in's sources and their README in the
// documentation directory, where they are installed; from them the tool makes the data file
// again, byte for byte.
TEST_F(InstalledCopy, TheToolsHelpPointsToTheInstalledSourcesThatMakeTheDataFile) {
    const fs::path tool = prefix.path() / "bin" / "vortane-data";
    const ProgramRun help = runProgram(tool, {"--help"}, elsewhere.path());
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.standardOutput.find("/share/doc/vortane/standin/"), std::string::npos)
        << help.standardOutput;
    // The source tree's relative path would mean nothing to someone who has only the installed
    // copy.
    EXPECT_EQ(help.standardOutput.find("data/standin/README.md"), std::string::npos);

    // Each call writes under its own name, so the second build cannot read back the first one's
    // output.
    const auto made = [&](const fs::path& sources, const std::string& name) {
        const fs::path file = elsewhere.path() / name;
        const ProgramRun build =
            runProgram(tool, {"build", sources.string(), file.string()}, elsewhere.path());
        EXPECT_EQ(build.exitStatus, 0) << build.standardError;
        return readFile(file);
    };
    const std::string fromInstalled =
        made(prefix.path() / "share" / "doc" / "vortane" / "standin", "installed.exe");
    // The fixed size keeps two failed builds, both read as nothing, from passing the comparison
    // below.
    EXPECT_EQ(fromInstalled.size(), 60416u);
    EXPECT_EQ(fromInstalled, made(fs::path(VORTANE_SOURCE_DIR) / "data" / "standin", "tree.exe"));
}

TEST_F(InstalledCopy, HicolorIconsShowTheShipAtEachSize) {
    for (const int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon =
            prefix.path() / "share" / "icons" / "hicolor" / dir / "apps" / (kAppId + ".png");
        const IconImage image = readIconPng(icon);
        // A wrong width ends the test here, so the ship check only sees images of the expected
        // width; a wrong height is recorded and the check still runs.
        ASSERT_EQ(image.width, size) << icon;
        EXPECT_EQ(image.height, size) << icon;
        EXPECT_EQ(shipIconFault(image), "") << icon;
    }
}

// appstreamcli checks the installed tree as a software centre reads it: the metainfo, the
// desktop entry its launchable names, and the icon.
TEST_F(InstalledCopy, AppStreamAcceptsTheInstalledTree) {
    const fs::path appstreamcli = VORTANE_APPSTREAMCLI;
    // An empty path from the build means the tool was not found, and the test is skipped instead
    // of failing.
    if (appstreamcli.empty()) GTEST_SKIP() << "appstreamcli is not installed";
    const ProgramRun check = runProgram(
        appstreamcli, {"validate-tree", "--no-net", prefix.path().string()}, elsewhere.path());
    EXPECT_EQ(check.exitStatus, 0) << check.standardOutput << check.standardError;
}

// Whatever the installer's umask, nothing installed is writable by others than its owner.
TEST(InstalledModes, AnInstallUnderUmask000LeavesNothingWritableByOthers) {
    // This test does not use the fixture, whose SetUp would install before the umask is changed.
    TemporaryDirectory prefix;
    // The umask belongs to the whole process and is inherited by the cmake it starts. At 0 it
    // masks nothing, so a mode the install leaves to the default shows up as writable by all.
    const mode_t saved = ::umask(0);
    const ProgramRun install = runProgram(
        VORTANE_CMAKE, {"--install", VORTANE_BUILD_DIR, "--prefix", prefix.path().string()},
        prefix.path());
    ::umask(saved);
    // The umask is restored before this check because a failed ASSERT returns at once and would
    // leave 0 in force for later tests.
    ASSERT_EQ(install.exitStatus, 0) << install.standardOutput << install.standardError;
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(prefix.path())) {
        // status() follows links, so a link would report its target's mode; targets inside the
        // prefix are visited as entries of their own.
        if (entry.is_symlink()) continue;
        ++seen;
        const fs::perms perms = entry.status().permissions();
        // Mode 0664 leaves the group write bit 0020 and fails; 0755 leaves nothing and passes.
        // Directories are checked as well as files.
        EXPECT_EQ(perms & (fs::perms::group_write | fs::perms::others_write), fs::perms::none)
            << entry.path();
    }
    // Guards against a nearly empty tree, over which the loop would pass without checking much.
    EXPECT_GT(seen, 20);
}

}  // namespace
