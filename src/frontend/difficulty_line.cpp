#include "frontend/difficulty_line.h"

#include <cstdint>
#include <string_view>

#include "machine/console.h"
#include "state/context.h"

namespace vortane {

namespace {

struct DifficultyLine {
    std::uint16_t legacyPc;
    std::string_view text;
};

constexpr DifficultyLine kEasyLine{
    60310, "            \xB3      D \xB3  Difficulty: Easy      \xB3             "};
constexpr DifficultyLine kMediumLine{
    60340, "            \xB3      D \xB3  Difficulty: Medium    \xB3             "};
constexpr DifficultyLine kOriginalLine{
    60370, "            \xB3      D \xB3  Difficulty: Original  \xB3             "};
static_assert(kEasyLine.text.size() == 60 && kMediumLine.text.size() == 60 &&
              kOriginalLine.text.size() == 60);

}  // namespace

void cycleDifficulty(Context& ctx) {
    const auto value = static_cast<std::uint8_t>(ctx.data.difficulty);
    ctx.data.difficulty = value < 3 ? static_cast<Difficulty>(value + 1) : Difficulty::Easy;
}

void writeDifficultyLine(Context& ctx) {
    const DifficultyLine& line = ctx.data.difficulty == Difficulty::Easy     ? kEasyLine
                                 : ctx.data.difficulty == Difficulty::Medium ? kMediumLine
                                                                             : kOriginalLine;
    writeString(ctx, line.legacyPc, line.text);
}

}  // namespace vortane
