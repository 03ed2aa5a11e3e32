// The layers keep to their places: only machine/ and graphics/ reach the PC, only host/ includes
// SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(VORTANE_SOURCE_DIR) / "src";

// Plain value types of the PC that any layer may name.
bool isValueHeader(const std::string& header) {
    return header == "pc/far_address.h" || header == "pc/store64k.h";
}

template <typename Check>
void forEachInclude(Check check) {
    const std::regex include("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]");
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), kSource).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) check(relative, m[1].str());
    }
}

TEST(Layering, OnlyMachineAndGraphicsTalkToThePc) {
    forEachInclude([](const std::string& file, const std::string& header) {
        if (header.rfind("pc/", 0) != 0 || isValueHeader(header)) return;
        const bool allowed = file.rfind("machine/", 0) == 0 || file.rfind("graphics/", 0) == 0 ||
                             file.rfind("pc/", 0) == 0 || file.rfind("host/", 0) == 0 ||
                             file == "main.cpp" || file == "state/context.cpp";
        EXPECT_TRUE(allowed) << file << " includes " << header;
    });
}

TEST(Layering, OnlyTheHostIncludesSdl) {
    forEachInclude([](const std::string& file, const std::string& header) {
        if (header.rfind("SDL", 0) == 0) {
            EXPECT_EQ(file.rfind("host/", 0), 0u) << file;
        }
    });
}

}  // namespace
