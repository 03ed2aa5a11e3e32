#include <gtest/gtest.h>

#include "enemies/formation.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace {

// A round keeps nothing of the previous round's move cycle: a countdown round can end with the
// cursor on its sixth faller, and a formation of fewer enemies than that would otherwise have its
// cursor walk past the count, through the dead records and the variables that lie beyond the
// table, until it wrapped at 256.
TEST(PlaceFormation, StartsTheMoveCycleAtTheFirstEnemyWhateverTheLastRoundLeft) {
    for (const int type : {1, 2, 3, 4, 5}) {
        vortane::Context ctx;
        ctx.image.set(vortane::var::roundType, static_cast<std::uint8_t>(type));
        ctx.image.set(vortane::var::enemyCursor, 99);
        vortane::placeFormation(ctx);
        EXPECT_EQ(ctx.image.get(vortane::var::enemyCursor), 0) << "round type " << type;
    }
}

}  // namespace
