/*
 * Steps the difficulty held in the context and writes the menu line that belongs to it.
 */
#include "frontend/difficulty_line.h"

#include <cstdint>

#include "machine/console.h"
#include "state/context.h"
#include "state/difficulty.h"

namespace vortane {

void cycleDifficulty(Context& ctx) {
    const auto value = static_cast<std::uint8_t>(ctx.data.difficulty);
    // 1 becomes 2 and 2 becomes 3; from 3 it returns to Easy.
    ctx.data.difficulty = value < 3 ? static_cast<Difficulty>(value + 1) : Difficulty::Easy;
}

void writeDifficultyLine(Context& ctx) {
    const DifficultyLine& line = difficultySettings(ctx.data.difficulty).menuLine;
    writeString(ctx, line.legacyPc, line.text);
}

}  // namespace vortane
