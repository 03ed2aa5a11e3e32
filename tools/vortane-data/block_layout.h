#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Where the game finds each table in the data block, and what it asks of the data: the slots
// each formation's set-up fills, how many words it copies, and the per-round rules (hit box,
// the colours a bullet passes through, the colour masks steppers are drawn with) that the
// icons have to suit.
namespace vortane::data_tool {

enum class Behaviour { Bouncers, Divers, Fallers, Steppers, Wanderers };

std::string_view behaviourName(Behaviour behaviour);

// One icon table of the block: the set-up copies `words` words from `address` into `slot`.
struct IconTable {
    int slot;
    std::uint16_t address;
    int words;
    int entries() const { return words / 2; }
};

struct PathTables {
    std::uint16_t dxAddress;
    std::uint16_t dyAddress;
    std::uint16_t slotAddress;
    int steps;
};

struct FrameTable {
    std::uint16_t address;
    int entries;  // entries 0..frameCount
};

struct FormationLayout {
    char letter;
    Behaviour behaviour;
    int hitBoxWidth;   // a bullet hits at columns x .. x + hitBoxWidth
    int hitBoxHeight;  // and rows y .. y + hitBoxHeight
    // Cell colours the bullet passes through besides black (0x11, the walls, always does).
    std::vector<std::uint8_t> passColours;
    // Colour masks the icons are drawn with (0xFF: as they are).
    std::vector<std::uint8_t> masks;
    // Bouncers: the row offset the set-up writes for slot 1; slots 2..4 take the shared table.
    int slot1RowOffset;
    std::vector<IconTable> icons;
    std::optional<FrameTable> frames;  // declared by this formation
    char framesFrom;                   // the formation whose frame table it uses, or 0
    std::optional<PathTables> path;
    // A slot the set-up fills from another slot's table: J dives with its left-moving icon.
    std::optional<std::pair<int, int>> copiedSlot;  // {slot, from slot}

    const IconTable* table(int slot) const;
    // The slots the set-up fills, in order, including a copied one.
    std::vector<int> filledSlots() const;
    // The table a slot is drawn from (J's slot 3 is its slot 1's table).
    const IconTable* tableShownIn(int slot) const;
};

std::span<const FormationLayout> formationLayouts();
const FormationLayout* formationLayout(char letter);

inline constexpr std::uint8_t kWallColour = 0x11;

namespace address {
inline constexpr std::uint16_t kWarbleTones = 11481;      // words, tone k at 11481 + 2k
inline constexpr int kWarbleToneCount = 6;                // the whole words before the index table
inline constexpr std::uint16_t kWarbleToneIndex = 11494;  // entry s (1..32) at 11494 + s
inline constexpr std::uint16_t kWarbleColours = 11526;    // entry s (1..32) at 11526 + s
inline constexpr int kWarbleSteps = 32;
inline constexpr std::uint16_t kIconRowOffsets = 11692;  // word of slot k at 11692 + 2k
inline constexpr std::uint16_t kScreenPointer = 14307;   // offset word, then segment word
inline constexpr std::uint16_t kStatusIcons = 14311;     // icon k row r: 14311 + 20k + 4r
inline constexpr int kStatusIconCount = 18;
inline constexpr int kStatusIconRows = 5;
inline constexpr int kStatusIconCells = 2;
}  // namespace address

// The first cell of every status icon is XORed onto the red status band.
inline constexpr std::uint8_t kStatusBand = 0x44;

// What each status icon is for, by number.
std::string_view statusIconRole(int index);

// Stretches of the block no set-up or table reads; the builder leaves them zero.
struct UnreadStretch {
    std::uint16_t first;
    std::uint16_t last;
};
std::span<const UnreadStretch> unreadStretches();

}  // namespace vortane::data_tool
