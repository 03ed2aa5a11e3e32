// vortane-data's outputs that cannot be written: the picture's path is never removed, and printed
// output that is lost is an exit status of 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "program_run.h"
#include "standin_sources.h"
#include "vortane-data/commands.h"

namespace vortane::data_tool {
namespace {

namespace fs = std::filesystem;

// Standard output on a full disk: every character is refused.
struct FullBuffer : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
};

struct OutputFailure : ::testing::Test {
    TemporaryDirectory dir;
    std::string built = (dir.path() / "VORTANE.EXE").string();
    void SetUp() override {
        std::ostringstream out, err;
        ASSERT_EQ(runCommand({"build", testing::standinDirectory().string(), built}, out, err), 0);
    }
};

TEST_F(OutputFailure, ASheetThatCannotBeWrittenLeavesItsSymlinkToADevice) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const fs::path link = dir.path() / "sheet.png";
    fs::create_symlink("/dev/full", link);
    std::ostringstream out, err;
    EXPECT_EQ(runCommand({"sheet", built, link.string()}, out, err), 1);
    EXPECT_NE(err.str().find(link.string() + ": cannot write"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
}

TEST_F(OutputFailure, PrintedOutputThatIsLostFails) {
    for (const char* command : {"show", "checksum"}) {
        FullBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(runCommand({command, built}, out, err), 1) << command;
        EXPECT_NE(err.str().find("standard output"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace vortane::data_tool
