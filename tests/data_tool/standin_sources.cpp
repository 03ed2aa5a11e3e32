/*
 * Gives each test a scratch directory under the system's temporary path, made by the constructor
 * and removed with its contents by the destructor.
 */
#include "standin_sources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

namespace vortane::data_tool::testing {

TemporaryDirectory::TemporaryDirectory() {
    static std::atomic<int> counter = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates test programs running side by side, the counter separates
    // directories within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("vortane-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             (test ? test->name() : "test"));
    std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // With an error_code a failed removal is reported there, not thrown out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vortane::data_tool::testing
