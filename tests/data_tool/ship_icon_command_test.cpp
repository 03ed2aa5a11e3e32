// vortane-data icon: the reserve ship of a data file as an application icon of any size.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "program_run.h"
#include "ship_icon_check.h"
#include "standin_sources.h"
#include "vortane-data/block_builder.h"
#include "vortane-data/commands.h"

namespace vortane::data_tool {
namespace {

// The members are initialised in the order they are declared, and both paths need `dir`. `icon` is
// not const because a test points it elsewhere; draw uses whatever it holds at the time of the
// call.
struct IconCommand : ::testing::Test {
    TemporaryDirectory dir;
    std::string built = (dir.path() / "VORTANE.EXE").string();
    std::filesystem::path icon = dir.path() / "icon.png";

    void SetUp() override {
        std::ostringstream out, err;
        ASSERT_EQ(runCommand({"build", testing::standinDirectory().string(), built}, out, err), 0)
            << err.str();
    }
    // The exit status and standard error of `vortane-data icon FILE SIZE icon.png`.
    std::pair<int, std::string> draw(const std::string& file, const std::string& size) {
        std::ostringstream out, err;
        const int status = runCommand({"icon", file, size, icon.string()}, out, err);
        // Checked on each call, so both successful and failed drawings must leave standard output
        // empty.
        EXPECT_EQ(out.str(), "");
        return {status, err.str()};
    }
};

TEST_F(IconCommand, DrawsTheShipAtTheSmallestLargestAndOddSizes) {
    // 16 and 1024 are the ends of the accepted range; 17, 31 and 100 are sizes that are not
    // multiples of 16.
    for (const int size : {16, 17, 31, 100, 1024}) {
        const auto [status, err] = draw(built, std::to_string(size));
        ASSERT_EQ(status, 0) << err;
        const IconImage image = readIconPng(icon);
        // The same file is written again in each round. Since the sizes differ, a picture left
        // over from the round before would fail here.
        ASSERT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        EXPECT_EQ(shipIconFault(image), "") << size;
    }
}

TEST_F(IconCommand, SizesOutsideTheRangeAreWrongUsageAndWriteNothing) {
    std::ostringstream help, none;
    runCommand({"--help"}, help, none);
    EXPECT_NE(help.str().find("icon FILE SIZE OUT.png"), std::string::npos);
    // 15 and 1025 lie just outside the range. "32x" and "1e2" start with digits, so they show that
    // the whole argument has to be a number, not just its beginning.
    for (const std::string size : {"15", "1025", "0", "-32", "32x", "", "1e2"}) {
        const auto [status, err] = draw(built, size);
        EXPECT_EQ(status, 2) << size;
        EXPECT_EQ(err, "vortane-data: the icon's SIZE is a whole number from 16 to 1024, not \"" +
                           size + "\" (see vortane-data --help)\n");
        EXPECT_FALSE(std::filesystem::exists(icon));
    }
}

TEST_F(IconCommand, AShipThatDrawsNothingOrAnOutputThatCannotBeWrittenFails) {
    const std::string blank = (dir.path() / "blank.exe").string();
    // The file has the full length, so it is not refused as too short. Its zero status icon values
    // stand for the bare red band, which leaves no ship to draw.
    std::ofstream(blank, std::ios::binary) << std::string(kLegacyFileSize, '\0');
    EXPECT_EQ(draw(blank, "32"),
              std::pair(1, std::string("vortane-data: the reserve ship (status icons 15 and 16) "
                                       "draws nothing\n")));
    EXPECT_FALSE(std::filesystem::exists(icon));

    // The parent directory does not exist, so the file cannot be created. Only the start of the
    // message is compared, which leaves the wording of the reason open.
    icon = dir.path() / "absent" / "icon.png";
    const auto [status, err] = draw(built, "32");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.starts_with("vortane-data: icon file " + icon.string() + ": ")) << err;
}

}  // namespace
}  // namespace vortane::data_tool
