/*
 * Writes a data set as source text that the parser can read. formatDataSet puts the sections in a
 * fixed order, warble, bouncer rows, status icons and then formations, and leaves out those the
 * set does not have. The write functions share one output stream, and everything they add for the
 * reader stands behind '#', where the parser ignores it.
 */
#include "vortane-data/text_format.h"

#include <cstdio>
#include <sstream>

#include "vortane-data/block_layout.h"
#include "vortane-data/icon_codec.h"
#include "vortane-data/palette.h"

namespace vortane::data_tool {

namespace {

// Right-aligns a number with blanks and never cuts it: width 2 turns 3 into " 3" and leaves -3 and
// 12 as they are.
std::string padded(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0,
                       ' ') +
           text;
}

// Enemy icons lose their trailing empty cells; a status icon keeps its fixed size. A row left
// empty is written as one empty cell, as an empty line would end the picture.
void writeGrid(std::ostringstream& out, const Grid& grid, bool trimmed) {
    // The notes come first as comment lines, which do not end a picture even though they stand
    // between its statement and its rows.
    for (const std::string& note : grid.notes) out << "# note: " << note << "\n";
    std::vector<std::string> rows;
    if (trimmed) {
        rows = normalisedRows(grid);
    } else {
        for (const GridRow& row : grid.rows) rows.push_back(row.pixels);
    }
    for (const std::string& row : rows) out << (row.empty() ? ".." : row) << "\n";
    out << "\n";
}

void writeWarble(std::ostringstream& out, const Warble& warble) {
    out << "warble\n";
    for (std::size_t k = 0; k < warble.tones.size(); ++k)
        out << "tone " << k << " " << warble.tones[k].hz << "\n";
    // Steps are written from 1 and tones from 0, the numbering the parser insists on.
    for (std::size_t s = 0; s < warble.steps.size(); ++s) {
        const WarbleStep& step = warble.steps[s];
        out << "step " << padded(static_cast<int>(s + 1), 2) << " " << step.tone << " ";
        // charOfColour keeps just the low four bits, so without this test a border of 20 would
        // come out as 4, 'r'. The '?' is no colour character, so the parser refuses that line
        // until a colour is put in.
        if (step.border >= 0 && step.border <= 15) {
            out << charOfColour(step.border) << "\n";
        } else {
            out << "?  # note: border value " << step.border << " is no colour\n";
        }
    }
}

void writeFormation(std::ostringstream& out, const FormationLayout& layout, const Formation& f) {
    // The layout holds the last column and row, counted from 0, hence the + 1: a hitBoxWidth of 3
    // covers columns 0 to 3, which is 4 cells.
    out << "formation " << f.letter << "  # " << behaviourName(layout.behaviour) << ", hit box "
        << layout.hitBoxWidth + 1 << " cells x " << layout.hitBoxHeight + 1 << " rows\n";
    if (f.hasFrames) {
        out << "frames";
        for (const int slot : f.frames) out << " " << slot;
        out << "\n";
    }
    for (const auto& [slot, grid] : f.icons) {
        const IconTable* table = layout.table(slot);
        out << "icon " << slot;
        if (table) out << "  # " << table->entries() << " entries";
        if (layout.copiedSlot && layout.copiedSlot->second == slot)
            out << ", also shown in slot " << layout.copiedSlot->first;
        out << "\n";
        writeGrid(out, grid, true);
    }
    // The running sum of the steps, for the comments: moves of (2, 1) and (-1, 1) are annotated
    // "to (2, 1)" and "to (1, 2)".
    int x = 0;
    int y = 0;
    for (const PathStep& step : f.path) {
        x += step.dx;
        y += step.dy;
        out << "move " << padded(step.dx, 2) << " " << padded(step.dy, 2) << " " << step.slot
            << "  # to (" << x << ", " << y << ")\n";
    }
    if (!f.path.empty()) out << "\n";
}

}  // namespace

std::string formatDataSet(const DataSet& set) {
    std::ostringstream out;
    if (set.hasWarble) {
        writeWarble(out, set.warble);
        out << "\n";
    }
    if (set.hasRowOffsets) {
        out << "bouncer-rows\n";
        for (const auto& [slot, offset] : set.rowOffsets)
            out << "row-offset " << slot << " " << offset.rows << "\n";
        out << "\n";
    }
    if (set.hasStatusIcons) {
        out << "status-icons\n";
        for (const auto& [index, grid] : set.statusIcons) {
            out << "status " << index << "  # " << statusIconRole(index) << "\n";
            writeGrid(out, grid, false);
        }
    }
    for (const auto& [letter, formation] : set.formations) {
        const FormationLayout* layout = formationLayout(letter);
        // A letter without a layout has no behaviour or hit box to describe, so its formation is
        // left out of the text.
        if (!layout) continue;
        writeFormation(out, *layout, formation);
    }
    return out.str();
}

}  // namespace vortane::data_tool
