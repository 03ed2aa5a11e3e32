// The vortane-data commands, run as the program runs them.
#include "vortane-data/commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "program_run.h"
#include "standin_sources.h"
#include "vortane-data/block_builder.h"
#include "vortane-data/text_format.h"

namespace vortane::data_tool {
namespace {

using testing::standinDirectory;

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Calls runCommand in this process with string streams in place of the real outputs, so a test can
// compare the exit status and both streams exactly.
CommandRun run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps the bytes as they are on disk, which the size and equality checks need. A file
// that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own directory and a freshly built data file. `dir` must stay declared before
// `built`, whose initialiser uses its path.
struct Commands : ::testing::Test {
    TemporaryDirectory dir;
    std::string built = (dir.path() / "VORTANE.EXE").string();
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with a file
        // that was not built.
        ASSERT_EQ(run({"build", standinDirectory().string(), built}).status, 0);
    }
};

TEST_F(Commands, BuildWritesTheWholeFileTheSameEachTime) {
    const std::string again = (dir.path() / "again.exe").string();
    const CommandRun r = run({"build", standinDirectory().string(), again});
    EXPECT_EQ(r.status, 0);
    // Joining the two streams checks in one comparison that a successful build prints nothing on
    // either.
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(readFile(built).size(), kLegacyFileSize);
    EXPECT_EQ(readFile(built), readFile(again));
}

TEST_F(Commands, ChecksumPrintsTheBlockChecksumInDecimal) {
    const std::string file = readFile(built);
    BlockBytes block{};
    // This has to be fatal: if no block were extracted, the expected checksum below would be that
    // of the zeroed array.
    ASSERT_TRUE(extractBlock(std::vector<std::uint8_t>(file.begin(), file.end()), block));
    const CommandRun r = run({"checksum", built});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::to_string(blockChecksum(block)) + "\n");
}

TEST_F(Commands, ShowListsTheTablesInTheSourcesLanguage) {
    const CommandRun r = run({"show", built});
    EXPECT_EQ(r.status, 0);
    const std::string sources = formatDataSet(parseSources(testing::standinSources()));
    // Only the tail is compared, because lines starting with '#' are printed as well. Parsing and
    // formatting the sources first gives both sides the same layout.
    EXPECT_TRUE(r.out.ends_with(sources));
    EXPECT_NE(r.out.find("# screen pointer B800:0000\n"), std::string::npos);
    EXPECT_NE(r.out.find("# block addresses 14671..16321 are not read: all zero\n"),
              std::string::npos);
}

TEST_F(Commands, SheetWritesAPicture) {
    const std::filesystem::path png = dir.path() / "icons.png";
    EXPECT_EQ(run({"sheet", built, png.string()}).status, 0);
    // These are the first four bytes of the PNG signature; the picture itself is not examined.
    EXPECT_TRUE(readFile(png).starts_with("\x89PNG"));
}

TEST_F(Commands, FilesTooShortForTheBlockAreRefused) {
    const std::filesystem::path shortFile = dir.path() / "short.exe";
    // One byte short: the block's last byte is at offset 16065, so a file needs 16066 bytes to
    // hold it. The temporary stream is closed at the end of this statement, before the commands
    // read the file.
    std::ofstream(shortFile, std::ios::binary) << std::string(16065, '\0');
    for (const std::string command : {"checksum", "show"}) {
        const CommandRun r = run({command, shortFile.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "vortane-data: " + shortFile.string() +
                      ": 16065 bytes are too few to hold the data block (bytes 11222 to 16065)\n");
    }
    EXPECT_EQ(run({"checksum", (dir.path() / "absent").string()}).status, 1);
}

TEST_F(Commands, BadSourcesAreReportedAndNoFileIsWritten) {
    const std::filesystem::path sources = dir.path() / "sources";
    std::filesystem::create_directory(sources);
    std::ofstream(sources / "broken.txt") << "formation A\nicon 1\nWX\n";
    const std::filesystem::path out = dir.path() / "out.exe";
    const CommandRun r = run({"build", sources.string(), out.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with((sources / "broken.txt").string() + ":3: 'X' is not a pixel"))
        << r.err;
    // The sources have to be found faulty before the output is created, or a failed build would
    // leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(out));

    const std::filesystem::path absent = dir.path() / "absent";
    const CommandRun missing = run({"build", absent.string(), out.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with(absent.string() + ": cannot read the directory"))
        << missing.err;
}

// Status 2 is kept for a wrongly written command line; a command that is well formed but fails
// gives 1, as in the tests above.
TEST(CommandUsage, WrongUsageIsStatus2AndHelpListsTheCommandsAndVersion) {
    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(run({"bake", "x"}).err,
              "vortane-data: unknown command \"bake\" (see vortane-data --help)\n");
    EXPECT_EQ(run({"build", "x"}).err,
              "vortane-data: it is written \"vortane-data build DATA_DIR OUT_FILE\" (see "
              "vortane-data --help)\n");
    const CommandRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command :
         {"build DATA_DIR OUT_FILE", "checksum FILE", "show FILE", "sheet FILE OUT.png"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    const CommandRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("vortane-data ") + VORTANE_VERSION + "\n");
    // The option takes no argument, so an extra one is wrong usage and not ignored.
    EXPECT_EQ(run({"--version", "x"}).status, 2);
}

}  // namespace
}  // namespace vortane::data_tool
