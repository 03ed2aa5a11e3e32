// One file named for two of the run's files is bad usage, told before anything runs.
#include "host/cli/shared_file_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "host/cli/options.h"

namespace {

// Each row gives two options one path, and the message must name them in command-line order. The
// dump row shows what is compared: the part before the colon is not path, and out/./k is out/k.
TEST(SharedFilePath, IsBadUsageNamingBothOptions) {
    const struct {
        std::vector<std::string> args;
        const char* first;
        const char* second;
    } kCases[] = {
        {{"--trace", "same", "--wav", "same"}, "--trace", "--wav"},
        {{"--record", "out/k", "--dump", "exit:out/./k"}, "--record", "--dump"},
        {{"--keys", "k", "--record", "k"}, "--keys", "--record"},
        {{"--screenshot", "1:p", "--screenshot", "2:p"}, "--screenshot", "--screenshot"},
    };
    for (const auto& c : kCases) {
        const host::ParseResult r = host::parseHostOptions(c.args);
        ASSERT_TRUE(r.error) << c.args[1];
        EXPECT_EQ(r.error->exitStatus, 2);
        const std::string& message = r.error->message;
        EXPECT_NE(message.find(std::string(c.first) + " and " + c.second), std::string::npos)
            << message;
    }
    // Three different paths parse without error, so it is the sharing that is refused and not the
    // options together.
    EXPECT_FALSE(host::parseHostOptions({"--trace", "a", "--wav", "b", "--dump", "1:c"}).error);
}

// Two spellings of one file are one file: a relative and an absolute path, a symlink, a hard
// link, whether the file is there yet or not.
TEST(SharedFilePath, OneFileUnderTwoNamesIsOneFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "shared_file_path_test";
    // Files left by a stopped run would make create_symlink throw, so the folder starts out empty.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "mine.rec") << "args --round 1\n";
    fs::create_symlink(dir / "mine.rec", dir / "link.rec");
    fs::create_hard_link(dir / "mine.rec", dir / "hard.rec");
    fs::create_directory_symlink(dir / "sub", dir / "via");
    // The current folder belongs to the whole process. It is kept here and put back before the
    // folder is removed, since the relative names in the table are read against it.
    const fs::path saved = fs::current_path();
    fs::current_path(dir);
    const struct {
        std::vector<std::string> args;
        bool shared;
    } kCases[] = {
        {{"--keys", "mine.rec", "--record", (dir / "mine.rec").string()}, true},
        {{"--keys", "link.rec", "--record", "mine.rec"}, true},
        {{"--keys", "hard.rec", "--record", "mine.rec"}, true},
        {{"--record", "new.rec", "--wav", (dir / "new.rec").string()}, true},  // not there yet
        {{"--trace", "sub/t.txt", "--wav", "via/t.txt"}, true},
        {{"--trace", "sub/t.txt", "--wav", "sub/u.txt"}, false},
        {{"--keys", "mine.rec", "--record", "sub/mine.rec"}, false},
    };
    // The checks in this loop are EXPECT and not ASSERT: an early return would leave later tests
    // in this folder.
    for (const auto& c : kCases) {
        const host::ParseResult r = host::parseHostOptions(c.args);
        EXPECT_EQ(r.error.has_value(), c.shared) << c.args[1] << " " << c.args[3];
    }
    fs::current_path(saved);
    fs::remove_all(dir);
}

}  // namespace
