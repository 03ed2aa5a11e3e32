/*
 * Appends what the callbacks pass to one list per kind, in call order, for a test to inspect
 * afterwards. Nothing here empties the lists.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"

// A host that remembers what the PC told it, for tests that look at port writes and speaker
// events.
struct RecordingHost : pc::Host {
    struct PortWrite {
        std::uint16_t port;
        std::uint8_t value;
        bool operator==(const PortWrite&) const = default;
    };
    std::vector<PortWrite> writes;
    std::vector<pc::SpeakerEvent> speaker;
    std::vector<std::uint8_t> keys;
    std::string standardOutput;

    // The tick is dropped, so only the order of writes is kept.
    void onPortWrite(pc::Ticks, std::uint16_t port, std::uint8_t value) override {
        writes.push_back({port, value});
    }
    void onSpeaker(const pc::SpeakerEvent& e) override { speaker.push_back(e); }
    void onKeyDelivered(pc::Ticks, std::uint8_t code) override { keys.push_back(code); }
    void onStandardOutput(std::string_view text) override { standardOutput += text; }

    // Copies the matches in order: after 1 to 0x42, 2 to 0x43 and 3 to 0x42, writesTo(0x42) holds
    // 1 and 3.
    std::vector<PortWrite> writesTo(std::uint16_t port) const {
        std::vector<PortWrite> out;
        for (const PortWrite& w : writes)
            if (w.port == port) out.push_back(w);
        return out;
    }
};
