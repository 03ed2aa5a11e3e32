// Malformed sources: each case changes one piece of the project's own sources and expects the
// problem it makes, named by file and line.
#include <gtest/gtest.h>

#include "standin_sources.h"
#include "vortane-data/validation.h"

namespace vortane::data_tool {
namespace {

using testing::sourceNamed;
using testing::standinSources;

const Location kSources{"sources", 0};

// Gives the same kind of list whether parsing throws or validation returns, so a case in the table
// need not say which stage finds its problem.
std::vector<Problem> problemsOf(const std::vector<SourceFile>& files) {
    try {
        return validateDataSet(parseSources(files), kSources);
    } catch (const SourceError& error) {
        return error.problems();
    }
}

std::string allText(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems) out += p.text() + "\n";
    return out;
}

// The baseline for the cases below: as the unchanged sources give no problem, whatever a case
// reports comes from its own change.
TEST(StandinSources, HaveNoProblems) {
    EXPECT_EQ(allText(problemsOf(standinSources())), "");
}

struct Malformed {
    std::string file;
    // The text must match the source file exactly, spaces included, and only its first occurrence
    // is replaced.
    std::string from;  // replaced by `to`; empty: the whole file is
    std::string to;
    // May point past the end of `from`, at a line that only `to` brings in: with "formation A\n"
    // replaced by "formation A\ncolour 5\n", the bad statement is at 1.
    int lineInFrom;  // the problem's line, counted from the first line of `from`; -1: no line
    // Compared with the start of the reported text, so a case may leave out the rest, as
    // "formation A is declared twice (first at " does.
    std::string problem;
};

// Most numbers in the messages can be worked out from the pictures. From cell (4, 0) to cell (2,
// 2) is two rows down and two cells left: 2 * 160 - 2 * 2 = 316 bytes. WW is 0xFF, which the mask
// 0xCC turns into 0xCC; gg is 0x22, which shares no bit with the mask 0x99 and so vanishes. In the
// first case, blanking the last Y empties its cell and leaves 7 of the 8 entries, each of two
// words. Changing a project source can break a case that quotes it, so the two have to be edited
// together.
const std::vector<Malformed> kMalformed = {
    // An icon's number of entries.
    {"formation_a.txt", "icon 2\nY........Y\n", "icon 2\nY.........\n", 0,
     "icon 2 of formation A has 7 entries (cells drawn or '::'); its table holds 8 (16 words)"},
    {"formation_a.txt", ".CWCCCCWC.\n....MM....", "..........\n....MM....", 1,
     "from cell (4, 0) to cell (2, 2) is 316 screen bytes, more than one advance (255) reaches"},
    {"formation_e.txt", "icon 1\n::YWWY..", "icon 1\n..YWWY..", 1,
     "the top-left cell is where the icon starts: draw it, or mark it '::'"},
    // Where an icon may draw, and in which colours.
    {"formation_a.txt", "icon 1\n::\n", "icon 1\nY.\n", 1,
     "cell (0, 0) lies outside the hit box (columns 0..4, rows 0..2) at slot 1's row offset -1"},
    {"formation_c.txt", "icon 1\nG....G\n", "icon 1\nG....GY.\n", 1,
     "cell (3, 0) lies outside the hit box (columns 0..2, rows 0..4)"},
    {"formation_c.txt", "icon 1\nG....G\n..MM..", "icon 1\nG....G\n..RR..", 2,
     "cell (1, 1) shows colour 0xCC, which the bullet passes through"},
    {"formation_e.txt", "icon 1\n::YWWY..", "icon 1\n::bbWY..", 1,
     "cell (1, 0) shows colour 0x11, which the bullet passes through"},
    {"formation_b.txt", "icon 1\n::wWWw..", "icon 1\n::WWWw..", 1,
     "cell (1, 0) shows colour 0xCC under the colour mask 0xCC, which the bullet passes through"},
    {"formation_n.txt", "icon 1\n::wW..\n..Ww..", "icon 1\n::wW..\n..gg..", 2,
     "cell (1, 1) vanishes under the colour mask 0x99"},
    // Pixels.
    {"formation_g.txt", "icon 1\nB....B", "icon 1\nB....X", 1,
     "'X' is not a pixel: use . (left as it is)"},
    {"formation_g.txt", "icon 1\nB....B", "icon 1\nB....", 1,
     "the row has 5 pixels; a cell is two, so a row has an even number"},
    {"formation_e.txt", "icon 1\n::YWWY..", "icon 1\n:WYWWY..", 1,
     "':' marks a whole padding cell: write '::' (cell (0, 0))"},
    {"formation_g.txt", "icon 1\nB....B", "icon 1\nBk...B", 1,
     "'k' (black) over the black playfield draws nothing: write '.'"},
    {"formation_i.txt", "formation I\n", "formation I\nicon 3\nW.\n", 1,
     "formation I fills slots 1 and 2 only, not slot 3"},
    {"formation_j.txt", "formation J\n", "formation J\nicon 3\nW.\n", 1,
     "formation J shows its icon 1 in slot 3: it has no picture of its own"},
    // Frame tables.
    {"formation_a.txt", "frames 2 1 2 3 4 3 2", "frames 2 1 2 3 2", 0,
     "the frame table of formation A has 7 entries (frame 0, then one per frame), not 5"},
    {"formation_a.txt", "frames 2 1 2 3 4 3 2", "frames 2 1 2 3 5 3 2", 0,
     "frame slot 5 is not one of slots 1, 2, 3 and 4 that formation A fills"},
    {"formation_d.txt", "frames 4 1 2 3 4", "frames 1 1 2 3 4", 0,
     "entry 0 is what is erased after the last frame wraps to frame 1, so it names the last "
     "frame's slot (4)"},
    {"formation_h.txt", "formation H\n", "formation H\nframes 4 1 2 3 4\n", 1,
     "formation H animates with formation D's frames: give them there"},
    // Paths.
    {"formation_b.txt", "move  0  0 2\nmove  0  0 1\n", "move  0  0 2\n", 0,
     "the path of formation B has 13 steps, not 12"},
    {"formation_b.txt", "move  0  0 2\nmove  0  0 1\n", "move  0  0 2\nmove  0  0 4\n", 1,
     "slot 4 is not one of slots 1, 2 and 3 that formation B fills"},
    {"formation_b.txt", "move  0 -2 1", "move  0 -9 1", 0,
     "a step moves at most 8 cells across and down"},
    {"formation_b.txt", "move  0 -2 1", "move  0 x 1", 0, "expected a whole number, got \"x\""},
    // The warble, the status icons and the bouncer rows.
    {"warble.txt",
     "warble\ntone 0 330\ntone 1 392\ntone 2 440\ntone 3 494\ntone 4 587\ntone 5 659\n",
     "warble\ntone 0 330\ntone 1 392\ntone 2 440\ntone 3 494\ntone 4 587\n", 0,
     "the warble has 6 tones, not 5"},
    {"warble.txt", "tone 0 330", "tone 0 20", 0, "a warble tone lies in 40..8000 Hz"},
    {"warble.txt", "step 32 0 b", "step 32 6 b", 0, "a step's tone is one of tones 0..5"},
    {"warble.txt", "step  2 1 B", "step  3 1 B", 0,
     "steps are numbered in order from 1: expected step 2, got 3"},
    {"warble.txt", "step  2 1 B", "step  2 1 ?", 0, "the border colour is one character of"},
    {"status_icons.txt", "status 0   # digit 0\n.WW.\nW..W\n", "status 0   # digit 0\n.WW.\n", 0,
     "a status icon is 2 cells (4 pixels) wide and 5 rows tall"},
    {"status_icons.txt",
     "status 17  # phasor charge: a lightning bolt (its last column stays empty, between "
     "charges)\n..Y.",
     "status 17\n..r.", 1, "'r' is the red band itself: write '.' where the band shows"},
    {"bouncer_rows.txt", "row-offset 3 1", "row-offset 3 9", 0, "a row offset is at most 8 rows"},
    {"bouncer_rows.txt", "row-offset 4 0", "row-offset 1 0", 0,
     "row offsets are given for slots 2, 3 and 4 (the formation's set-up writes slot 1's)"},
    // Statements.
    {"formation_a.txt", "formation A\n", "formation A\ncolour 5\n", 1,
     "unknown statement \"colour\""},
    {"warble.txt", "warble\n", "warble\nmove 1 0 1\n", 1,
     "\"move\" belongs in a formation section, not in the warble section"},
    {"formation_b.txt", "formation B\n", "formation A\n", 0,
     "formation A is declared twice (first at "},
    {"formation_o.txt", "", "", -1, "no source declares formation O"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Malformed. Without it a failing case would not be shown by its file and problem.
void PrintTo(const Malformed& m, std::ostream* out) {
    *out << m.file << ": " << m.problem;
}

class MalformedSource : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedSource, IsReportedAtItsLine) {
    const Malformed& m = GetParam();
    // Each case starts from the unchanged sources, so changes do not add up from one case to the
    // next.
    std::vector<SourceFile> files = standinSources();
    SourceFile& file = sourceNamed(files, m.file);
    // The prefix for a problem without a line. It stays only when the whole file is replaced;
    // otherwise it is overwritten with file and line below.
    std::string expected = kSources.file + ": ";
    if (m.from.empty()) {
        // With the last case this leaves formation_o.txt empty, so nothing declares formation O
        // and there is no line to blame.
        file.text = m.to;
    } else {
        const std::size_t at = file.text.find(m.from);
        // Stops a case whose `from` is no longer in the source file, which would otherwise have no
        // valid place to edit.
        ASSERT_NE(at, std::string::npos) << m.from;
        const int line =
            1 + static_cast<int>(std::count(file.text.begin(), file.text.begin() + at, '\n'));
        file.text.replace(at, m.from.size(), m.to);
        // Uses the source's own name, not the one in the table, because that is the name given to
        // the parser.
        expected = file.name + ":" + std::to_string(line + m.lineInFrom) + ": ";
    }
    expected += m.problem;
    const std::vector<Problem> problems = problemsOf(files);
    // One matching problem is enough, since a single change can cause several. A case therefore
    // does not show that its problem is the only one; the full list is printed on failure.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const Problem& p) {
        return p.text().starts_with(expected);
    });
    EXPECT_TRUE(found) << "expected: " << expected << "\ngot:\n" << allText(problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedSource, ::testing::ValuesIn(kMalformed));

}  // namespace
}  // namespace vortane::data_tool
