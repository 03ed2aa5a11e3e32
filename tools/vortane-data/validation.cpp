/*
 * Checks a parsed data set against the fixed layout of the block and lists everything that does
 * not fit. validateDataSet runs a Validator, which goes through the formation layouts, comparing
 * icons, frames and path of each, and then through the warble, status icons and row offsets. The
 * checks append to one problem list and do not stop each other, so a single run covers the whole
 * set. A problem is placed at the source line concerned, or at the sources as a whole where a
 * section or formation is absent.
 */
#include "vortane-data/validation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "vortane-data/block_layout.h"
#include "vortane-data/icon_codec.h"

namespace vortane::data_tool {

namespace {

std::string hexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Joins slots as in a sentence: 1, 2, 4 becomes "1, 2 and 4", a single slot stands alone, and an
// empty list gives an empty string.
std::string slotList(const std::vector<int>& slots) {
    std::string out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) out += i + 1 == slots.size() ? " and " : ", ";
        out += std::to_string(slots[i]);
    }
    return out;
}

std::string cellName(const GridCell& cell) {
    return "cell (" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

bool contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

class Validator {
  public:
    // Keeps a reference to the set, which must outlive the validator, but a copy of the location.
    Validator(const DataSet& set, const Location& sources) : set_(set), sources_(sources) {}

    std::vector<Problem> run() {
        // The layouts lead, not the set, so a formation that no source declares is noticed. It
        // gets one problem and none of the further checks.
        for (const FormationLayout& layout : formationLayouts()) {
            const auto found = set_.formations.find(layout.letter);
            if (found == set_.formations.end()) {
                add(sources_, std::string("no source declares formation ") + layout.letter);
                continue;
            }
            checkFormation(layout, found->second);
        }
        checkWarble();
        checkStatusIcons();
        checkRowOffsets();
        return std::move(problems_);
    }

  private:
    void add(const Location& at, std::string what) { problems_.push_back({at, std::move(what)}); }

    std::string name(const Formation& f) const { return std::string("formation ") + f.letter; }

    // The rows by which a slot's picture is shifted down when drawn; 0 unless the formation
    // bounces. Slot 1 takes its shift from the layout, the others from the bouncer-rows. An absent
    // offset counts as 0 here, as checkRowOffsets reports it.
    int rowOffset(const FormationLayout& layout, int slot) const {
        if (layout.behaviour != Behaviour::Bouncers) return 0;
        if (slot == 1) return layout.slot1RowOffset;
        const auto found = set_.rowOffsets.find(slot);
        return found == set_.rowOffsets.end() ? 0 : found->second.rows;
    }

    void checkFormation(const FormationLayout& layout, const Formation& f) {
        // The icons are compared in both directions: first pictures for which the layout has no
        // table, then tables for which there is no picture.
        for (const auto& [slot, grid] : f.icons) {
            if (!layout.table(slot)) {
                // A copied slot is filled by the game but shares another slot's table, so a
                // picture for it gets a message naming the slot to draw instead.
                if (layout.copiedSlot && layout.copiedSlot->first == slot) {
                    add(grid.at, name(f) + " shows its icon " +
                                     std::to_string(layout.copiedSlot->second) + " in slot " +
                                     std::to_string(slot) + ": it has no picture of its own");
                } else {
                    add(grid.at, name(f) + " fills slots " + slotList(layout.filledSlots()) +
                                     " only, not slot " + std::to_string(slot));
                }
            }
        }
        for (const IconTable& table : layout.icons) {
            const auto found = f.icons.find(table.slot);
            if (found == f.icons.end()) {
                add(f.at, name(f) + " has no icon " + std::to_string(table.slot));
                continue;
            }
            checkIcon(layout, f, table, found->second);
        }
        checkFrames(layout, f);
        checkPath(layout, f);
    }

    void checkIcon(const FormationLayout& layout, const Formation& f, const IconTable& table,
                   const Grid& grid) {
        const std::string icon = "icon " + std::to_string(table.slot) + " of " + name(f);
        // encodeIcon adds its own findings to problems_. A wrong entry count does not end the
        // check, so the cells are still examined below.
        const std::vector<IconEntry> entries = encodeIcon(grid, problems_);
        if (static_cast<int>(entries.size()) != table.entries()) {
            add(grid.at, icon + " has " + std::to_string(entries.size()) +
                             " entries (cells drawn or '::'); its table holds " +
                             std::to_string(table.entries()) + " (" + std::to_string(table.words) +
                             " words)");
        }
        // The grid is read a second time to get at its cells. Problems from this reading are
        // dropped, as encodeIcon has had its chance to report on the same grid.
        std::vector<Problem> ignored;
        for (const GridCell& cell : gridCells(grid, Backdrop::Black, ignored)) {
            // A cell of value 0 is 0 under every mask, so checkCellColour would report it as
            // vanishing.
            if (cell.value == 0) continue;
            checkCellPlace(layout, table, cell);
            checkCellColour(layout, cell);
        }
    }

    // Tests a cell in each slot that shows its table, shifted by that slot's row offset. With a
    // hitBoxHeight of 3, a cell in row 2 is inside at offset 1 but lands in row 4 at offset 2. The
    // first slot that fails is reported and ends the check, so a cell gives at most one problem
    // here.
    void checkCellPlace(const FormationLayout& layout, const IconTable& table,
                        const GridCell& cell) {
        // The same table may be shown in another slot too (J dives with its slot 1 icon).
        for (const int slot : layout.filledSlots()) {
            // Compares addresses, not contents: the table must be the very object in this layout,
            // which holds because checkFormation passes elements of layout.icons by reference.
            if (layout.tableShownIn(slot) != &table) continue;
            const int offset = rowOffset(layout, slot);
            const int row = cell.row + offset;
            if (cell.column <= layout.hitBoxWidth && row >= 0 && row <= layout.hitBoxHeight)
                continue;
            const std::string shift = offset == 0 ? ""
                                                  : " at slot " + std::to_string(slot) +
                                                        "'s row offset " + std::to_string(offset);
            add(*cell.at, cellName(cell) + " lies outside the hit box (columns 0.." +
                              std::to_string(layout.hitBoxWidth) + ", rows 0.." +
                              std::to_string(layout.hitBoxHeight) + ")" + shift +
                              ": a bullet there would not hit");
            return;
        }
    }

    // Looks at the cell as each colour mask leaves it, since a colour that is fine unmasked may
    // not be after masking. A value of 0x44 under mask 0x33 gives 0 and vanishes. The first mask
    // that fails is reported and ends the check.
    void checkCellColour(const FormationLayout& layout, const GridCell& cell) {
        const std::string where = cellName(cell);
        for (const std::uint8_t mask : layout.masks) {
            const std::uint8_t shown = cell.value & mask;
            const std::string masked =
                mask == 0xFF ? "" : " under the colour mask " + hexByte(mask);
            if (shown == 0) {
                add(*cell.at, where + " vanishes" + masked);
                return;
            }
            // The wall colour counts as one the bullet passes through for every formation;
            // passColours adds those of this layout.
            const bool passes = shown == kWallColour ||
                                std::find(layout.passColours.begin(), layout.passColours.end(),
                                          shown) != layout.passColours.end();
            if (passes) {
                add(*cell.at, where + " shows colour " + hexByte(shown) + masked +
                                  ", which the bullet passes through");
                return;
            }
        }
    }

    void checkFrames(const FormationLayout& layout, const Formation& f) {
        // A formation without a table of its own either borrows one, when framesFrom names a
        // letter, or has none. Frames given for it are a problem in both cases, with different
        // messages.
        if (!layout.frames) {
            if (f.hasFrames) {
                add(f.framesAt, layout.framesFrom
                                    ? name(f) + " animates with formation " + layout.framesFrom +
                                          "'s frames: give them there"
                                    : name(f) + " has no frame table");
            }
            return;
        }
        if (!f.hasFrames) {
            add(f.at,
                name(f) + " has no frames (" + std::to_string(layout.frames->entries) + " slots)");
            return;
        }
        // The checks below are run just for a table of the right length.
        if (static_cast<int>(f.frames.size()) != layout.frames->entries) {
            add(f.framesAt, "the frame table of " + name(f) + " has " +
                                std::to_string(layout.frames->entries) +
                                " entries (frame 0, then one per frame), not " +
                                std::to_string(f.frames.size()));
            return;
        }
        // Every formation that animates with this table must fill the slots it names.
        for (const FormationLayout& user : formationLayouts()) {
            // Takes in the owner of the table as well as its borrowers. One slot that any of them
            // leaves unfilled is enough to report the table and stop.
            if (user.letter != layout.letter && user.framesFrom != layout.letter) continue;
            for (const int slot : f.frames) {
                if (!contains(user.filledSlots(), slot)) {
                    add(f.framesAt, "frame slot " + std::to_string(slot) + " is not one of slots " +
                                        slotList(user.filledSlots()) + " that formation " +
                                        user.letter + " fills");
                    return;
                }
            }
        }
        // The frames 3 1 2 3 pass, as the first and last entries agree; 1 1 2 3 is reported, with
        // 3 as the slot to name.
        if (f.frames.front() != f.frames.back()) {
            add(f.framesAt,
                "entry 0 is what is erased after the last frame wraps to frame 1, so it "
                "names the last frame's slot (" +
                    std::to_string(f.frames.back()) + ")");
        }
    }

    void checkPath(const FormationLayout& layout, const Formation& f) {
        if (!layout.path) {
            if (!f.path.empty()) add(f.path.front().at, name(f) + " does not step along a path");
            return;
        }
        // Unlike the frame table, a path of the wrong length still has its steps checked. The
        // problem is placed at the last step given, or at the formation if there is none.
        if (static_cast<int>(f.path.size()) != layout.path->steps) {
            add(f.path.empty() ? f.at : f.path.back().at,
                "the path of " + name(f) + " has " + std::to_string(layout.path->steps) +
                    " steps, not " + std::to_string(f.path.size()));
        }
        for (const PathStep& step : f.path) {
            if (!contains(layout.filledSlots(), step.slot)) {
                add(step.at, "slot " + std::to_string(step.slot) + " is not one of slots " +
                                 slotList(layout.filledSlots()) + " that " + name(f) + " fills");
            }
            // Each direction is limited separately and by size, so kLongestStep itself is allowed
            // both ways, also in a diagonal step.
            if (std::abs(step.dx) > kLongestStep || std::abs(step.dy) > kLongestStep) {
                add(step.at, "a step moves at most " + std::to_string(kLongestStep) +
                                 " cells across and down");
            }
        }
    }

    void checkWarble() {
        if (!set_.hasWarble) {
            add(sources_, "no source gives the warble");
            return;
        }
        const Warble& w = set_.warble;
        if (w.tones.size() != static_cast<std::size_t>(address::kWarbleToneCount)) {
            add(w.at, "the warble has " + std::to_string(address::kWarbleToneCount) +
                          " tones, not " + std::to_string(w.tones.size()));
        }
        for (const WarbleTone& tone : w.tones) {
            // Both ends of the range are allowed. The bounds are tighter than the tone alone would
            // need because the halved and doubled values have to work too.
            if (tone.hz < kLowestWarbleTone || tone.hz > kHighestWarbleTone) {
                add(tone.at, "a warble tone lies in " + std::to_string(kLowestWarbleTone) + ".." +
                                 std::to_string(kHighestWarbleTone) +
                                 " Hz (it is halved and doubled)");
            }
        }
        if (w.steps.size() != static_cast<std::size_t>(address::kWarbleSteps)) {
            add(w.at, "the warble has " + std::to_string(address::kWarbleSteps) + " steps, not " +
                          std::to_string(w.steps.size()));
        }
        for (const WarbleStep& step : w.steps) {
            // Compares with the fixed number of tones, not with the number given, so a warble
            // short of tones is reported once and not again at each step that uses them.
            if (step.tone < 0 || step.tone >= address::kWarbleToneCount)
                add(step.at, "a step's tone is one of tones 0.." +
                                 std::to_string(address::kWarbleToneCount - 1));
        }
    }

    void checkStatusIcons() {
        if (!set_.hasStatusIcons) {
            add(sources_, "no source gives the status icons");
            return;
        }
        if (set_.statusIcons.size() != static_cast<std::size_t>(address::kStatusIconCount)) {
            add(set_.statusIconsAt, "there are " + std::to_string(address::kStatusIconCount) +
                                        " status icons, not " +
                                        std::to_string(set_.statusIcons.size()));
        }
        // Called for the problems it adds; the encoded icon itself is not needed here and is
        // discarded.
        for (const auto& [index, grid] : set_.statusIcons) encodeStatusIcon(grid, problems_);
    }

    void checkRowOffsets() {
        if (!set_.hasRowOffsets) {
            add(sources_, "no source gives the bouncer-rows");
            return;
        }
        // Slot 1 is not asked for, as its offset comes from the layout. The size is limited in
        // both directions, so a picture may also be shifted up.
        for (int slot = 2; slot <= 4; ++slot) {
            const auto found = set_.rowOffsets.find(slot);
            if (found == set_.rowOffsets.end()) {
                add(set_.rowOffsetsAt,
                    "the bouncer-rows give no row offset for slot " + std::to_string(slot));
            } else if (std::abs(found->second.rows) > kLargestRowOffset) {
                add(found->second.at,
                    "a row offset is at most " + std::to_string(kLargestRowOffset) + " rows");
            }
        }
    }

    const DataSet& set_;
    Location sources_;
    std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> validateDataSet(const DataSet& set, const Location& sources) {
    // The list is cut down at the very end, so the number of problems left out counts those from
    // all checks.
    return fewPerFile(Validator(set, sources).run());
}

}  // namespace vortane::data_tool
