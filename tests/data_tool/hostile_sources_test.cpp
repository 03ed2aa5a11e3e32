// Sources and inputs that would flood, cut short or confuse the tool's messages.
#include <gtest/gtest.h>

#include <sstream>

#include "program_run.h"
#include "standin_sources.h"
#include "vortane-data/commands.h"
#include "vortane-data/validation.h"

namespace vortane::data_tool {
namespace {

using testing::sourceNamed;
using testing::standinSources;

// The message of every problem, as the build prints them.
std::string messagesFor(const std::vector<SourceFile>& files) {
    // Problems can surface at two stages: parseSources throws a SourceError that carries its
    // messages as one text, while validateDataSet returns a list. Both end in a newline here, so
    // linesOf counts them alike.
    try {
        std::string out;
        for (const Problem& p : validateDataSet(parseSources(files), {"sources", 0}))
            out += p.text() + "\n";
        return out;
    } catch (const SourceError& error) {
        return std::string(error.what()) + "\n";
    }
}

// Works on a copy of the project's sources and inserts at the first match of `after`. `after` has
// to end with a newline, or the new text would join an existing line instead of standing on its
// own.
std::vector<SourceFile> withLineAfter(const std::string& fileName, const std::string& after,
                                      const std::string& line) {
    std::vector<SourceFile> files = standinSources();
    SourceFile& file = sourceNamed(files, fileName);
    const std::size_t at = file.text.find(after);
    EXPECT_NE(at, std::string::npos);
    file.text.insert(at + after.size(), line + "\n");
    return files;
}

// Counts newlines, so a last line without one would not be counted.
std::size_t linesOf(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HostileSources, AFileReportsAFewProblemsAndHowManyMoreThereAre) {
    // A picture row of 200000 pixels: every cell beyond the hit box is a problem.
    const std::string wide =
        messagesFor(withLineAfter("formation_a.txt", "icon 2\n", std::string(200000, 'C')));
    // The extra line is the one that tells how many problems were held back. Failure output is cut
    // to 2000 characters because a broken limit could print a huge text.
    EXPECT_EQ(linesOf(wide), kMostProblemsPerFile + 1) << wide.substr(0, 2000);
    EXPECT_NE(wide.find("formation_a.txt: 99987 more problems in this file are not shown\n"),
              std::string::npos)
        << wide.substr(0, 2000);
    // As many unknown statements, found while the sources are read.
    std::string statements;
    for (int i = 0; i < 1000; ++i) statements += "colour 5\n";
    // 1000 bad statements with 990 held back leave 10 shown. The limit thus applies to problems
    // found while parsing as well as to those found by validation above.
    const std::string many = messagesFor(withLineAfter("warble.txt", "warble\n", statements));
    EXPECT_EQ(linesOf(many), kMostProblemsPerFile + 1) << many.substr(0, 2000);
    EXPECT_NE(many.find("warble.txt: 990 more problems in this file are not shown\n"),
              std::string::npos);
}

TEST(HostileSources, EchoedTextIsCutShortAndShowsUnprintableBytes) {
    // The explicit length 9 keeps the NUL and what follows it, where a plain literal would end at
    // the NUL. The long word is echoed as 40 characters and "...". The third literal is split
    // because a hex escape takes in every hex digit after it, so the final 0 would otherwise
    // become part of \x1b.
    const struct {
        std::string line;
        std::string problem;
    } cases[] = {
        {std::string("col\0our 5", 9), "unknown statement \"col\\x00our\""},
        {std::string(100000, 'q'), "unknown statement \"" + std::string(40, 'q') + "...\""},
        {"tone 0 2\x1b"
         "0",
         "expected a whole number, got \"2\\x1B0\""},
    };
    for (const auto& c : cases) {
        const std::string messages = messagesFor(withLineAfter("warble.txt", "warble\n", c.line));
        // The newline in the search means that the message must end right after the echoed text.
        EXPECT_NE(messages.find(c.problem + "\n"), std::string::npos)
            << c.problem << "\ngot: " << messages.substr(0, 2000);
    }
    // A NUL in a picture row: the whole message, not a message cut at the NUL.
    const std::string pixel =
        messagesFor(withLineAfter("formation_a.txt", "icon 2\n", std::string("CC\0C", 4)));
    EXPECT_NE(pixel.find("'\\x00' is not a pixel: use . (left as it is)"), std::string::npos)
        << pixel;
}

TEST(HostileSources, InputsThatAreNoRegularFileAreNamedWithTheReason) {
    TemporaryDirectory dir;
    for (const char* command : {"checksum", "show"}) {
        // A directory and a device stand for paths that exist but are no regular file. Reading
        // /dev/zero never reaches an end, so the kind of file must be checked before its contents
        // are read.
        for (const std::string& path : {dir.path().string(), std::string("/dev/zero")}) {
            std::ostringstream out;
            std::ostringstream err;
            EXPECT_EQ(runCommand({command, path}, out, err), 1);
            EXPECT_EQ(err.str(), "vortane-data: " + path + ": not a regular file\n");
        }
    }
}

}  // namespace
}  // namespace vortane::data_tool
