#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/recording/key_script.h"
#include "pc/ticks.h"

namespace pc {
class Pc;
}  // namespace pc

namespace host {

class RecordWriter;

// A run's state checks at each whole virtual second: each is added to the run's record, if it
// keeps one, and compared with the recording the run replays, if that holds one for the second.
// A host asks for a deadline at nextAt() and calls check() there.
class ReplayChecks {
  public:
    // `expected`: the checks of the recording replayed, in order of their seconds.
    ReplayChecks(std::vector<StateCheck> expected, RecordWriter& record);
    // For a run started again from the beginning, with the checks of the recording it replays.
    void restart(std::vector<StateCheck> expected);

    // The next whole second to check, or pc::kNever when there is nothing to record or compare.
    pc::Ticks nextAt() const;
    // Checks every second due by now; at the first whose state differs from the recording's, the
    // line to tell: "replay differs at second 12: display".
    std::optional<std::string> check(const pc::Pc& pc);

  private:
    std::vector<StateCheck> expected_;
    std::size_t nextExpected_ = 0;
    std::int64_t nextSecond_ = 1;
    RecordWriter& record_;
};

}  // namespace host
