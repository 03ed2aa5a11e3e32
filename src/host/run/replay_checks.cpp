/*
 * Walks the whole virtual seconds in order, recording a state hash for each and comparing it with
 * the replayed recording's. nextAt() gives the host its deadline and also bounds the loop in
 * check(). A late call therefore works through each second missed, but hashes the state as it is
 * now.
 */
#include "host/run/replay_checks.h"

#include "host/recording/record_writer.h"
#include "pc/pc.h"

namespace host {

ReplayChecks::ReplayChecks(std::vector<StateCheck> expected, RecordWriter& record)
    : expected_(std::move(expected)), record_(record) {}

void ReplayChecks::restart(std::vector<StateCheck> expected) {
    expected_ = std::move(expected);
    nextExpected_ = 0;
    nextSecond_ = 1;
}

pc::Ticks ReplayChecks::nextAt() const {
    if (!record_.isOpen() && nextExpected_ == expected_.size()) return pc::kNever;
    return static_cast<pc::Ticks>(nextSecond_) * pc::kTicksPerSecond;
}

std::optional<std::string> ReplayChecks::check(const pc::Pc& pc) {
    while (nextAt() <= pc.now()) {
        const std::int64_t second = nextSecond_++;
        std::optional<StateCheck> made;
        if (record_.isOpen()) {
            made = StateCheck{second, hashState(pc, CheckHash::Xxh64)};
            record_.write(*made);
        }
        // Expected seconds must ascend from 1: with checks for 1 and 3, second 2 is at most
        // recorded, while an entry already passed would block the later ones.
        if (nextExpected_ == expected_.size() || expected_[nextExpected_].second != second)
            continue;
        const StateCheck& recorded = expected_[nextExpected_++];
        // A recording of the first kind is compared in its own hash.
        if (!made || made->hash != recorded.hash)
            made = StateCheck{second, hashState(pc, recorded.hash), recorded.hash};
        if (recorded.hashes != made->hashes) {
            return "replay differs at second " + std::to_string(second) + ": " +
                   differingParts(recorded.hashes, made->hashes);
        }
    }
    return std::nullopt;
}

}  // namespace host
