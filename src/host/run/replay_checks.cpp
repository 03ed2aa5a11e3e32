#include "host/run/replay_checks.h"

#include "host/recording/record_writer.h"
#include "pc/pc.h"

namespace host {

ReplayChecks::ReplayChecks(std::vector<StateCheck> expected, RecordWriter& record)
    : expected_(std::move(expected)), record_(record) {}

pc::Ticks ReplayChecks::nextAt() const {
    if (!record_.isOpen() && nextExpected_ == expected_.size()) return pc::kNever;
    return static_cast<pc::Ticks>(nextSecond_) * pc::kTicksPerSecond;
}

std::optional<std::string> ReplayChecks::check(const pc::Pc& pc) {
    while (nextAt() <= pc.now()) {
        const StateCheck now{nextSecond_++, hashState(pc)};
        record_.write(now);
        if (nextExpected_ == expected_.size() || expected_[nextExpected_].second != now.second)
            continue;
        const StateHashes& recorded = expected_[nextExpected_++].hashes;
        if (recorded != now.hashes) {
            return "replay differs at second " + std::to_string(now.second) + ": " +
                   differingParts(recorded, now.hashes);
        }
    }
    return std::nullopt;
}

}  // namespace host
