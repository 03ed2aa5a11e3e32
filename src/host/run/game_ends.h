#pragma once

#include <optional>

#include "pc/ticks.h"

namespace host {

// Finds each game's start and end in a run from the changes of the keyboard vector: the program
// puts its key handler in for the menu, the attract screen and each game, and takes it out after
// each. A game ends when the handler is taken out with the game over, after it was put in while
// the game was not (the attract screen that follows a game puts it in with the game still over).
class GameEnds {
  public:
    // The keyboard vector changed at `at`, with the game over or not; the moment the game that
    // ends here started, when one does.
    std::optional<pc::Ticks> keyboardVectorChanged(pc::Ticks at, bool gameOver) {
        if (!gameOver) {
            startedAt_ = at;
            return std::nullopt;
        }
        const std::optional<pc::Ticks> started = startedAt_;
        startedAt_.reset();
        return started;
    }

  private:
    std::optional<pc::Ticks> startedAt_;  // of the handler last put in while no game was over
};

}  // namespace host
