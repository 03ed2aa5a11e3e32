#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "host/recording/key_script.h"
#include "host/files/output_stream.h"
#include "pc/ticks.h"

namespace pc {
class Pc;
}  // namespace pc

namespace host {

// The one way keys reach the PC from a host, scripted or live: each event is queued in the PC's
// keyboard as the bytes it sends, and, when a record is kept, written to it at the moment its
// first byte reaches the PC, so that replaying the record delivers every byte at the same moment
// again. The record is a recording as parseRecording reads it: the run's game first, then the
// events and the state checks of ReplayChecks. Each line is handed to the system at once, so
// that even a run that is killed leaves a record that replays up to its end.
class KeyDelivery {
  public:
    KeyDelivery();
    ~KeyDelivery();
    KeyDelivery(const KeyDelivery&) = delete;
    KeyDelivery& operator=(const KeyDelivery&) = delete;

    // Keeps a record of the delivered events in `path`, headed by the run's game; false when it
    // cannot be written.
    bool recordTo(const std::string& path, const RecordedGame& game);
    bool recording() const { return record_.isOpen(); }
    // Adds the state at a whole second to the record, if any (see ReplayChecks).
    void recordCheck(const StateCheck& check);
    // Flushes and closes the record, if any.
    void closeRecord();
    // Whether writing the record failed (the failure has been told on standard error).
    bool recordFailed() const { return record_.failed(); }

    // Queues the event's bytes at event.at; an event that sends nothing (a pause release) is
    // dropped.
    void queue(pc::Pc& pc, const KeyEvent& event);
    // Each byte the PC takes from its keyboard, in order: the host's onKeyDelivered.
    void onByteDelivered(pc::Ticks at);

  private:
    void writeLine(const std::string& line);

    struct Delivering {
        KeyEvent event;
        std::size_t bytes;
        std::size_t left;
    };
    std::deque<Delivering> delivering_;
    OutputStream record_{"key record"};
};

}  // namespace host
