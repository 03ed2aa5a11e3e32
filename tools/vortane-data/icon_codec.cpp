/*
 * Translates between pictures made of characters and the XOR values the game draws with. For
 * encoding, gridCells turns pixel pairs into cell values over a given backdrop; encodeIcon then
 * links the cells it keeps by advances, while encodeStatusIcon puts them at fixed places in an
 * array. The decoders undo this, rebuilding positions from the advances or the array index.
 * Encoding problems are appended to the caller's list and a result is returned regardless, so the
 * caller has to look at the list before using it. Decoding never fails and leaves notes in the
 * grid instead.
 */
#include "vortane-data/icon_codec.h"

#include <algorithm>
#include <map>
#include <optional>

#include "vortane-data/palette.h"

namespace vortane::data_tool {

namespace {

constexpr int kPixelsPerCell = 2;

// The XOR nibble that shows pixel character c over the backdrop, or a problem.
std::optional<std::uint8_t> nibble(char c, Backdrop backdrop, std::string& problem) {
    // Zero leaves the screen as it is under XOR. It is a valid result, distinct from the empty
    // optional that reports a problem.
    if (c == kUnchanged) return 0;
    // The optional is dereferenced directly, so c must be a palette character by now; gridCells
    // has already taken out padding.
    const int colour = *colourOfChar(c);
    const int backdropColour = backdrop == Backdrop::Black ? 0 : (kStatusBand & 0x0F);
    if (colour == backdropColour) {
        problem = backdrop == Backdrop::Black
                      ? "'k' (black) over the black playfield draws nothing: write '.'"
                      : "'r' is the red band itself: write '.' where the band shows";
        return std::nullopt;
    }
    // XOR with the backdrop cancels when the game XORs the value onto it. Over the band (4),
    // colour 15 is stored as 15 ^ 4 = 11, and 4 ^ 11 shows 15 again.
    return static_cast<std::uint8_t>(colour ^ backdropColour);
}

std::string cellName(int column, int row) {
    return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

}  // namespace

std::vector<GridCell> gridCells(const Grid& grid, Backdrop backdrop,
                                std::vector<Problem>& problems) {
    std::vector<GridCell> cells;
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        const GridRow& row = grid.rows[r];
        if (row.pixels.size() % kPixelsPerCell != 0) {
            problems.push_back({row.at, "the row has " + std::to_string(row.pixels.size()) +
                                            " pixels; a cell is two, so a row has an even number"});
            continue;
        }
        for (std::size_t p = 0; p < row.pixels.size(); p += kPixelsPerCell) {
            // The cell points at the row's location inside the grid, so cells must not outlive the
            // grid they were read from.
            GridCell cell{static_cast<int>(p / kPixelsPerCell), static_cast<int>(r), 0, false,
                          &row.at};
            const char left = row.pixels[p];
            const char right = row.pixels[p + 1];
            if (left == kPadding || right == kPadding) {
                if (backdrop == Backdrop::StatusBand) {
                    problems.push_back({row.at, "status icons have no padding cells"});
                } else if (left != right) {
                    problems.push_back({row.at, "':' marks a whole padding cell: write '::' (" +
                                                    cellName(cell.column, cell.row) + ")"});
                }
                // Padding keeps value 0 but counts as an entry: it draws nothing and gives an
                // advance a place to land. It is kept even after a problem was reported.
                cell.entry = true;
                cells.push_back(cell);
                continue;
            }
            std::string problem;
            const auto high = nibble(left, backdrop, problem);
            const auto low = nibble(right, backdrop, problem);
            if (!high || !low) {
                problems.push_back({row.at, problem});
                continue;
            }
            // The left pixel is the high nibble: colours 1 and 15 over black give 0x1F.
            cell.value = static_cast<std::uint8_t>(*high << 4 | *low);
            // An empty cell over black needs no entry, since advances skip it. A status icon
            // stores every cell, zeros included.
            cell.entry = cell.value != 0 || backdrop == Backdrop::StatusBand;
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<IconEntry> encodeIcon(const Grid& grid, std::vector<Problem>& problems) {
    std::vector<GridCell> cells = gridCells(grid, Backdrop::Black, problems);
    std::erase_if(cells, [](const GridCell& c) { return !c.entry; });
    if (cells.empty()) {
        problems.push_back({grid.at, "the picture draws no cell"});
        return {};
    }
    // Advances only say how far to move from the previous entry, so nothing could record an empty
    // start; the whole icon would shift.
    if (cells.front().row != 0 || cells.front().column != 0) {
        problems.push_back(
            {grid.rows.front().at,
             "the top-left cell is where the icon starts: draw it, or mark it '::'"});
    }
    std::vector<IconEntry> entries;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int advance = 0;
        if (i + 1 < cells.size()) {
            const GridCell& from = cells[i];
            const GridCell& to = cells[i + 1];
            // From column 3 of row 0 to column 1 of row 1 is 160 - 4 = 156 bytes. Two rows
            // straight down is 320, too long for one advance, and needs a padding cell between.
            advance = (to.row - from.row) * kScreenBytesPerRow +
                      (to.column - from.column) * kBytesPerCell;
            if (advance > kLongestAdvance) {
                problems.push_back(
                    {*to.at, "from " + cellName(from.column, from.row) + " to " +
                                 cellName(to.column, to.row) + " is " + std::to_string(advance) +
                                 " screen bytes, more than one advance (255) reaches: "
                                 "fill the gap, with '::' if it is to stay empty"});
            }
        }
        // The last cell keeps advance 0, which ends the icon. An advance reported as too long is
        // still stored, cut to its low byte.
        entries.push_back({cells[i].value, static_cast<std::uint16_t>(advance & 0xFF)});
    }
    return entries;
}

Grid decodeIcon(std::span<const IconEntry> entries) {
    Grid grid;
    std::map<std::pair<int, int>, std::uint8_t> cells;  // (row, column) → value, column may be < 0
    std::map<std::pair<int, int>, bool> padding;
    int offset = 0;
    bool ended = false;
    std::size_t drawn = 0;
    for (const IconEntry& e : entries) {
        ++drawn;
        if (e.value > 0xFF || e.advance > 0xFF)
            grid.notes.push_back("entry " + std::to_string(drawn) +
                                 " has a high byte set (ignored)");
        if (offset % kBytesPerCell != 0) {
            grid.notes.push_back("entry " + std::to_string(drawn) +
                                 " lands on a character byte (an odd advance before it)");
        } else {
            // Screen offsets past the start read as the nearest row: up to 40 cells either side.
            const int row = (offset + kScreenBytesPerRow / 2) / kScreenBytesPerRow;
            // Can be negative: offset 156 gives row (156 + 80) / 160 = 1 and column (156 - 160) /
            // 2 = -2, two cells left of the start. Offsets 80 to 238 all belong to row 1.
            const int column = (offset - row * kScreenBytesPerRow) / kBytesPerCell;
            const std::uint8_t value = static_cast<std::uint8_t>(e.value);
            // The offset grows with every entry that does not end the icon, so no cell is reached
            // twice and nothing is overwritten.
            cells[{row, column}] = value;
            padding[{row, column}] = value == 0;
        }
        // Tested after the cell is stored, because the ending entry is drawn too. Only the low
        // byte counts.
        if ((e.advance & 0xFF) == 0) {
            ended = true;
            break;
        }
        offset += e.advance & 0xFF;
    }
    if (!ended) grid.notes.push_back("no entry ends the icon (advance 0) within its table");
    if (ended && drawn < entries.size()) {
        grid.notes.push_back("entries after the end, not drawn: " +
                             std::to_string(entries.size() - drawn));
    }
    // The first entry always lands on a cell, at offset 0, so this happens only for an empty
    // table.
    if (cells.empty()) return grid;
    int leftmost = 0;
    int bottom = 0;
    for (const auto& [place, value] : cells) {
        leftmost = std::min(leftmost, place.second);
        bottom = std::max(bottom, place.first);
    }
    if (leftmost < 0) {
        // Columns are shifted right by this amount below, so that the leftmost cell becomes column
        // 0 of the picture.
        grid.notes.push_back("the icon starts at cell " + std::to_string(-leftmost) +
                             " of its top row, not at its left edge");
    }
    grid.rows.resize(static_cast<std::size_t>(bottom) + 1);
    for (const auto& [place, value] : cells) {
        std::string& row = grid.rows[static_cast<std::size_t>(place.first)].pixels;
        const std::size_t at = static_cast<std::size_t>(place.second - leftmost) * kPixelsPerCell;
        // Rows grow only as far as their last cell, and skipped cells are filled in as unchanged.
        // A row no entry reaches stays empty.
        if (row.size() < at + kPixelsPerCell) row.resize(at + kPixelsPerCell, kUnchanged);
        // An entry of value 0 must come back as padding, or encoding the picture again would lose
        // it.
        if (padding[place]) {
            row[at] = row[at + 1] = kPadding;
        } else {
            row[at] = (value >> 4) ? charOfColour(value >> 4) : kUnchanged;
            row[at + 1] = (value & 0x0F) ? charOfColour(value & 0x0F) : kUnchanged;
        }
    }
    return grid;
}

StatusIconValues encodeStatusIcon(const Grid& grid, std::vector<Problem>& problems) {
    StatusIconValues values{};
    const std::size_t rowPixels = address::kStatusIconCells * kPixelsPerCell;
    bool shaped = grid.rows.size() == static_cast<std::size_t>(address::kStatusIconRows);
    for (const GridRow& row : grid.rows) shaped = shaped && row.pixels.size() == rowPixels;
    // Must precede gridCells: with the shape settled, every cell index lies within the ten values.
    // A wrong shape returns all zeros.
    if (!shaped) {
        problems.push_back({grid.at, "a status icon is 2 cells (4 pixels) wide and 5 rows tall"});
        return values;
    }
    const std::vector<GridCell> cells = gridCells(grid, Backdrop::StatusBand, problems);
    for (const GridCell& c : cells)
        values[static_cast<std::size_t>(c.row * address::kStatusIconCells + c.column)] = c.value;
    return values;
}

Grid decodeStatusIcon(const StatusIconValues& values) {
    Grid grid;
    const int band = kStatusBand & 0x0F;
    auto pixel = [band](int nibble) {
        // The reverse of nibble over the band: 11 gives 11 ^ 4 = 15, and 4 gives black.
        return nibble == 0 ? kUnchanged : charOfColour(nibble ^ band);
    };
    for (int r = 0; r < address::kStatusIconRows; ++r) {
        std::string pixels;
        for (int c = 0; c < address::kStatusIconCells; ++c) {
            const std::uint16_t v =
                values[static_cast<std::size_t>(r * address::kStatusIconCells + c)];
            if (v > 0xFF)
                grid.notes.push_back("row " + std::to_string(r) + " has a high byte set (ignored)");
            pixels += pixel(v >> 4 & 0x0F);
            pixels += pixel(v & 0x0F);
        }
        grid.rows.push_back({pixels, {}});
    }
    return grid;
}

std::vector<std::string> normalisedRows(const Grid& grid) {
    std::vector<std::string> rows;
    for (const GridRow& row : grid.rows) {
        std::string pixels = row.pixels;
        // Takes off whole cells only, so "r..." becomes "r." and keeps its pair. Padding is not
        // trimmed, and a row with an odd number of pixels is left alone.
        while (pixels.size() >= kPixelsPerCell && pixels.size() % kPixelsPerCell == 0 &&
               pixels.ends_with("..")) {
            pixels.resize(pixels.size() - kPixelsPerCell);
        }
        rows.push_back(pixels);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace vortane::data_tool
