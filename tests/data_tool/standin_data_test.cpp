// The project's own data set, built: its file, its round trip through show, the real loader.
#include <gtest/gtest.h>

#include <fstream>

#include "pc/exit.h"
#include "pc/pc.h"
#include "program_run.h"
#include "standin_sources.h"
#include "startup/loader.h"
#include "state/context.h"
#include "vortane-data/block_builder.h"
#include "vortane-data/block_decoder.h"
#include "vortane-data/block_layout.h"
#include "vortane-data/text_format.h"
#include "vortane-data/validation.h"

namespace vortane::data_tool {
namespace {

using testing::standinSources;

// Parsed at the first call and then shared by the tests, so it is handed out as const; a test that
// alters values takes a copy.
const DataSet& standinSet() {
    static const DataSet set = parseSources(standinSources());
    return set;
}

TEST(StandinFile, IsTheBlockInsideZerosAndANote) {
    const BlockBytes block = buildBlock(standinSet());
    const std::vector<std::uint8_t> file = buildLegacyFile(block);
    ASSERT_EQ(file.size(), kLegacyFileSize);
    const std::string_view note = legacyFileNote();
    // The note sits at the very start of the file. The loop below begins right after it and
    // expects zeros up to the block and again behind it.
    EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<long>(note.size())), note);
    for (std::size_t i = note.size(); i < file.size(); ++i) {
        const bool inBlock =
            i >= DataBlock::kFileOffset && i < DataBlock::kFileOffset + DataBlock::kSize;
        if (inBlock) {
            // The block's byte 0 is at kFileOffset in the file, so the offset is taken off to
            // index the block. The assertion is fatal so that a shifted block stops at its first
            // wrong byte and does not print thousands.
            ASSERT_EQ(file[i], block[i - DataBlock::kFileOffset]) << i;
        } else {
            ASSERT_EQ(file[i], 0) << i;
        }
    }
}

TEST(StandinBlock, UnreadStretchesAreZeroAndTheScreenPointerIsTheColourBuffer) {
    const BlockBytes block = buildBlock(standinSet());
    const BlockReader in(block);
    for (const UnreadStretch& s : unreadStretches())
        for (int a = s.first; a <= s.last; ++a)
            EXPECT_EQ(in.byte(static_cast<std::uint32_t>(a)), 0) << a;
    // A far pointer is stored with its offset word first and its segment word second, so B800:0000
    // reads as 0 and then 0xB800.
    EXPECT_EQ(in.word(address::kScreenPointer), 0);
    EXPECT_EQ(in.word(address::kScreenPointer + 2), 0xB800);
}

TEST(StandinBlock, EveryIconEndsOnItsLastEntryOnly) {
    const BlockBytes block = buildBlock(standinSet());
    const BlockReader in(block);
    for (const FormationLayout& f : formationLayouts()) {
        for (const IconTable& t : f.icons) {
            const std::vector<IconEntry> entries = in.icon(t.address, t.words);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const bool last = i + 1 == entries.size();
                // Holds both ways: a zero advance earlier would end the icon too soon, and a last
                // entry without one would leave the icon without an end in its table.
                EXPECT_EQ(entries[i].advance == 0, last)
                    << f.letter << " slot " << t.slot << " entry " << i;
                // A cell takes two screen bytes, so an odd advance would land on the other byte of
                // a cell.
                EXPECT_EQ(entries[i].advance % 2, 0);
                EXPECT_LE(entries[i].advance, 255);
            }
        }
    }
}

TEST(StandinBlock, BuildsTheSameBytesEveryTime) {
    // One side is parsed anew and the other comes from the shared set, so the comparison covers
    // the parser as well as the builder.
    EXPECT_EQ(buildBlock(parseSources(standinSources())), buildBlock(standinSet()));
}

TEST(StandinBlock, ShowsWhatTheSourcesSay) {
    const DataSet decoded = decodeBlock(buildBlock(standinSet()));
    // The sets are compared as formatted text, so differences in how the sources were laid out do
    // not count.
    EXPECT_EQ(formatDataSet(decoded), formatDataSet(standinSet()));
    // What is shown reads back as sources of the same set.
    EXPECT_EQ(formatDataSet(parseSources({{"shown", formatDataSet(decoded)}})),
              formatDataSet(standinSet()));
    // And the pictures are those of the source files, row for row.
    const std::string shown = formatDataSet(decoded);
    for (const auto& [letter, formation] : standinSet().formations)
        for (const auto& [slot, grid] : formation.icons)
            for (const std::string& row : normalisedRows(grid))
                EXPECT_NE(shown.find("\n" + row + "\n"), std::string::npos) << row;
}

// Every value the sources give, as a place in a data set: a number, or a pixel of a drawn cell
// (a status icon's pixels are all values).
struct SourceValue {
    std::string what;
    // An entry made below sets either this or `pixel` and leaves the other null. Both point into
    // the data set, which must outlive the list and must not have its rows or vectors resized
    // meanwhile.
    int* number = nullptr;
    char* pixel = nullptr;
};

std::vector<SourceValue> everySourceValue(DataSet& set) {
    std::vector<SourceValue> values;
    auto pixels = [&](const std::string& name, Grid& grid, bool drawnCellsOnly) {
        for (std::size_t r = 0; r < grid.rows.size(); ++r) {
            std::string& row = grid.rows[r].pixels;
            for (std::size_t p = 0; p < row.size(); ++p) {
                // Clearing the lowest bit gives the start of the pixel's cell: pixels 4 and 5 both
                // look at the cell that starts at 4.
                const std::string cell = row.substr(p & ~std::size_t{1}, 2);
                // Half a '::' is no valid cell, so its pixels cannot be changed one at a time. An
                // empty cell of a formation icon has no entry in the block, and drawing it would
                // add one instead of changing a value.
                if (cell == "::" || (drawnCellsOnly && cell == "..")) continue;
                values.push_back(
                    {name + " row " + std::to_string(r) + " pixel " + std::to_string(p), nullptr,
                     &row[p]});
            }
        }
    };
    for (auto& [letter, f] : set.formations) {
        const std::string name = std::string("formation ") + letter;
        for (auto& [slot, grid] : f.icons)
            pixels(name + " icon " + std::to_string(slot), grid, true);
        for (int& slot : f.frames) values.push_back({name + " frames", &slot});
        for (PathStep& step : f.path) {
            values.push_back({name + " path dx", &step.dx});
            values.push_back({name + " path dy", &step.dy});
            values.push_back({name + " path slot", &step.slot});
        }
    }
    for (auto& [index, grid] : set.statusIcons)
        pixels("status icon " + std::to_string(index), grid, false);
    for (WarbleTone& tone : set.warble.tones) values.push_back({"warble tone", &tone.hz});
    for (WarbleStep& step : set.warble.steps) {
        values.push_back({"warble step tone", &step.tone});
        values.push_back({"warble step border", &step.border});
    }
    for (auto& [slot, offset] : set.rowOffsets) values.push_back({"row offset", &offset.rows});
    return values;
}

TEST(StandinBlock, ChangingAnySourceValueChangesTheChecksum) {
    // A copy of the shared set, because the pointers collected below are written through.
    DataSet set = standinSet();
    const std::uint32_t original = blockChecksum(buildBlock(set));
    const std::vector<SourceValue> values = everySourceValue(set);
    // Guards against a list that is empty or far too short, with which the loop would pass without
    // testing much.
    EXPECT_GT(values.size(), 1000u);
    for (const SourceValue& v : values) {
        const int number = v.number ? *v.number : 0;
        const char pixel = v.pixel ? *v.pixel : 0;
        // The new number may be out of the range that validation allows; that does not matter
        // here, as the set goes straight to buildBlock.
        if (v.number) *v.number += 1;
        // The replacement always differs from the old pixel: W becomes Y, and anything else
        // becomes W.
        if (v.pixel) *v.pixel = pixel == 'W' ? 'Y' : 'W';
        ASSERT_NE(blockChecksum(buildBlock(set)), original) << v.what;
        // Put back before the next round, so that each checksum differs from the original by one
        // value alone.
        if (v.number) *v.number = number;
        if (v.pixel) *v.pixel = pixel;
    }
    // Shows that the values were all restored; a leftover change could have made the later
    // comparisons pass by itself.
    EXPECT_EQ(blockChecksum(buildBlock(set)), original);
}

// Keeps what the loader prints, so the tests can check both its silence and its message.
struct CapturingHost : pc::Host {
    std::string standardOutput;
    void onStandardOutput(std::string_view text) override { standardOutput += text; }
};

TEST(StandinFile, LoadsThroughTheGamesLoaderWithItsOwnChecksum) {
    TemporaryDirectory dir;
    const BlockBytes block = buildBlock(standinSet());
    const std::vector<std::uint8_t> file = buildLegacyFile(block);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader opens it.
    std::ofstream(dir.path() / "VORTANE.EXE", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const pc::DosSetup dos{(dir.path() / "vortane").string(), dir.path()};

    CapturingHost host;
    // The expected checksum is passed in by the caller, which lets the loader accept a block built
    // from these sources.
    Context ctx(host, dos, blockChecksum(block));
    EXPECT_NO_THROW(loadDataBlock(ctx));
    EXPECT_EQ(host.standardOutput, "");
    // FarAddress is given here as segment, then offset, the reverse of the order of the two words
    // in the block.
    EXPECT_EQ(ctx.block.blockFarPointer(address::kScreenPointer), (pc::FarAddress{0xB800, 0}));
    for (std::uint32_t i = 0; i < DataBlock::kSize; ++i)
        ASSERT_EQ(ctx.block.blockByte(static_cast<std::uint16_t>(DataBlock::kFirstAddress + i)),
                  block[i]);

    CapturingHost other;
    // The same file with an expected checksum that is off by one, so the refusal can only come
    // from the checksum comparison.
    Context wrong(other, dos, blockChecksum(block) + 1);
    try {
        loadDataBlock(wrong);
        // Reached only if the loader returns normally. Without it, a loader that accepted the file
        // would skip the handler and its check of the exit code.
        ADD_FAILURE() << "a wrong checksum was accepted";
    } catch (const pc::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    // The refusal has to be explained on standard output as well, not just signalled by the exit
    // code; only the start of the message is fixed here.
    EXPECT_TRUE(
        other.standardOutput.starts_with("VORTANE v2: this VORTANE.EXE is not the version"));
}

}  // namespace
}  // namespace vortane::data_tool
