/*
 * Holds the map of the data block that the builder and decoder share: one row per formation with
 * its tables' addresses and sizes, plus the names and gaps that describe the rest. The rows are
 * built once, on the first call of formationLayouts(), and formationLayout() and the slot lookups
 * hand out pointers into them. A slot may have its own table or show another slot's, and table()
 * and tableShownIn() differ in just that.
 */
#include "vortane-data/block_layout.h"

#include <algorithm>

namespace vortane::data_tool {

namespace {

// The single mask of every formation but B and N, which take kStepperColours.
constexpr std::uint8_t kSolid = 0xFF;

// The stepper colours chosen at random per enemy when the formation draws in colour.
const std::vector<std::uint8_t> kStepperColours = {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE};

// The rows are filled by position, so their values must keep the order of the struct's members.
// Word counts are even, as an icon entry takes two words, and many tables adjoin: D's slot 1 has 6
// words at 12774 and ends where slot 2 starts, at 12786. A wrong count or address therefore
// reaches into a neighbour.
std::vector<FormationLayout> makeLayouts() {
    using B = Behaviour;
    const std::vector<std::uint8_t> solid = {kSolid};
    // The slot that is filled comes first, then the slot whose icon it shows.
    const std::pair<int, int> slot3IsSlot1 = {3, 1};
    // clang-format off
    // letter, behaviour, hit box width and height, pass colours, masks, slot 1's row offset;
    // icon tables {slot, block address, words}, frame table, frames from, path, copied slot.
    // A's bullets pass through nothing in round 1 and brown in round 34; I's through black only.
    return {
        {'A', B::Bouncers, 4, 2, {0x66}, solid, -1,
         {{1, 11559, 16}, {2, 11591, 16}, {3, 11623, 16}, {4, 11655, 16}}, FrameTable{11687, 7}, 0, {}, {}},
        {'B', B::Steppers, 3, 8, {0xCC}, kStepperColours, 0,
         {{1, 12061, 42}, {2, 12145, 48}, {3, 12241, 54}}, {}, 0, PathTables{12349, 12375, 12401, 13}, {}},
        {'C', B::Steppers, 2, 4, {0xCC}, solid, 0,
         {{1, 13003, 16}, {2, 13035, 16}, {3, 13067, 16}, {4, 13099, 16}}, {}, 0, PathTables{13131, 13155, 13179, 12}, {}},
        {'D', B::Bouncers, 2, 3, {0xFF}, solid, 0,
         {{1, 12774, 6}, {2, 12786, 8}, {3, 12802, 6}, {4, 12814, 6}}, FrameTable{12054, 5}, 0, {}, {}},
        {'E', B::Wanderers, 3, 5, {0x11}, solid, 0,
         {{1, 13879, 26}, {2, 13931, 26}, {3, 13983, 26}, {4, 14035, 26}}, {}, 0, {}, {}},
        {'F', B::Fallers, 3, 6, {0xAA}, solid, 0,
         {{1, 11814, 30}, {2, 11874, 30}, {3, 11934, 30}, {4, 11994, 30}}, {}, 0, {}, {}},
        {'G', B::Steppers, 2, 7, {0x99}, solid, 0,
         {{1, 13667, 18}, {2, 13703, 18}, {3, 13739, 20}, {4, 13779, 20}}, {}, 0, PathTables{13819, 13843, 13867, 12}, {}},
        {'H', B::Bouncers, 2, 6, {0xEE}, solid, 0,
         {{1, 12526, 24}, {2, 12574, 24}, {3, 12622, 24}, {4, 12670, 24}}, {}, 'D', {}, {}},
        {'I', B::Fallers, 3, 5, {}, solid, 0,
         {{1, 12718, 12}, {2, 12742, 16}}, {}, 0, {}, {}},
        {'J', B::Divers, 2, 7, {0xAA}, solid, 0,
         {{1, 11702, 28}, {2, 11758, 28}}, {}, 0, {}, slot3IsSlot1},
        {'K', B::Steppers, 3, 6, {0xCC}, solid, 0,
         {{1, 13191, 30}, {2, 13251, 28}, {3, 13307, 30}, {4, 13367, 26}}, {}, 0, PathTables{13419, 13443, 13467, 12}, {}},
        {'L', B::Wanderers, 4, 5, {0xEE}, solid, 0,
         {{1, 12414, 12}, {2, 12438, 16}, {3, 12470, 12}, {4, 12494, 16}}, {}, 0, {}, {}},
        {'M', B::Steppers, 4, 5, {0x99}, solid, 0,
         {{1, 12826, 28}, {2, 12882, 28}}, {}, 0, PathTables{12938, 12964, 12990, 13}, {}},
        {'N', B::Steppers, 2, 4, {0xCC}, kStepperColours, 0,
         {{1, 13479, 16}, {2, 13511, 16}, {3, 13543, 16}, {4, 13575, 16}}, {}, 0, PathTables{13607, 13631, 13655, 12}, {}},
        {'O', B::Divers, 3, 11, {0xCC}, solid, 0,
         {{1, 14087, 44}, {2, 14175, 42}, {3, 14259, 24}}, {}, 0, {}, {}},
    };
    // clang-format on
}

}  // namespace

std::string_view behaviourName(Behaviour behaviour) {
    switch (behaviour) {
        case Behaviour::Bouncers:
            return "bouncers";
        case Behaviour::Divers:
            return "divers";
        case Behaviour::Fallers:
            return "fallers";
        case Behaviour::Steppers:
            return "steppers";
        case Behaviour::Wanderers:
            return "wanderers";
    }
    // Reached only by a value that is none of the enumerators. With no default in the switch,
    // compilers can warn when a new enumerator has no case.
    return "?";
}

// Finds only a table the slot owns, so J's slot 3 gives nullptr here. The pointer leads into
// `icons` and is good as long as this layout lives unchanged.
const IconTable* FormationLayout::table(int slot) const {
    const auto found = std::find_if(icons.begin(), icons.end(),
                                    [slot](const IconTable& t) { return t.slot == slot; });
    return found == icons.end() ? nullptr : &*found;
}

std::vector<int> FormationLayout::filledSlots() const {
    std::vector<int> slots;
    for (const IconTable& t : icons) slots.push_back(t.slot);
    if (copiedSlot) slots.push_back(copiedSlot->first);
    // The copied slot is appended last, whatever its number, so sorting is what keeps the result
    // ascending. J gives 1, 2, 3.
    std::sort(slots.begin(), slots.end());
    return slots;
}

const IconTable* FormationLayout::tableShownIn(int slot) const {
    // Follows the copy first: for J, slot 3 leads to slot 1's table at 11702. A slot neither
    // copied nor owned, such as I's slot 3, still gives nullptr.
    if (copiedSlot && copiedSlot->first == slot) return table(copiedSlot->second);
    return table(slot);
}

std::span<const FormationLayout> formationLayouts() {
    // Static, so the span and the pointers handed out from it stay good after the call. The vector
    // is const and never reallocates.
    static const std::vector<FormationLayout> layouts = makeLayouts();
    return layouts;
}

// The letter must match exactly; 'a' finds nothing although 'A' has a row.
const FormationLayout* formationLayout(char letter) {
    for (const FormationLayout& f : formationLayouts())
        if (f.letter == letter) return &f;
    return nullptr;
}

std::string_view statusIconRole(int index) {
    static constexpr std::array<std::string_view, 18> kRoles = {
        "digit 0",
        "digit 1",
        "digit 2",
        "digit 3",
        "digit 4",
        "digit 5",
        "digit 6",
        "digit 7",
        "digit 8",
        "digit 9",
        "banner letter 1",
        "banner letter 2",
        "banner letter 3",
        "banner letter 4",
        "banner letter 5",
        "reserve ship, left half",
        "reserve ship, right half",
        "phasor charge",
    };
    // The range test comes before the subscript, so -1 and 18 both give "?".
    return index >= 0 && index < static_cast<int>(kRoles.size()) ? kRoles[index] : "?";
}

// Both ends of a stretch belong to it: D's five frames end at 12058 and B's first icon starts at
// 12061, which leaves 12059 and 12060. When a table in makeLayouts moves or changes size, these
// bounds have to be checked against it.
std::span<const UnreadStretch> unreadStretches() {
    // 11493 is the odd byte left over after the six tone words; 11494 is entry 0 of the tone
    // index, which no warble step reads.
    static constexpr std::array<UnreadStretch, 4> kStretches = {
        UnreadStretch{11478, 11480}, {11493, 11494}, {12059, 12060}, {14671, 16321}};
    return kStretches;
}

}  // namespace vortane::data_tool
