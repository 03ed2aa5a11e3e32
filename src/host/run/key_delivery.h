#pragma once

#include <cstddef>
#include <deque>

#include "host/recording/key_script.h"
#include "pc/ticks.h"

namespace pc {
class Pc;
}  // namespace pc

namespace host {

class RecordWriter;

// The one way keys reach the PC from a host, scripted or live: each event is queued in the PC's
// keyboard as the bytes it sends, and written to the run's record (if it keeps one) at the moment
// its first byte reaches the PC, so that replaying the record delivers every byte at the same
// moment again.
class KeyDelivery {
  public:
    explicit KeyDelivery(RecordWriter& record) : record_(record) {}

    // Queues the event's bytes at event.at; an event that sends nothing (a pause release) is
    // dropped.
    void queue(pc::Pc& pc, const KeyEvent& event);
    // Forgets the events still being delivered, for a run started again.
    void clear() { delivering_.clear(); }
    // Each byte the PC takes from its keyboard, in order: the host's onKeyDelivered.
    void onByteDelivered(pc::Ticks at);

  private:
    struct Delivering {
        KeyEvent event;
        std::size_t bytes;
        std::size_t left;
    };
    std::deque<Delivering> delivering_;
    RecordWriter& record_;
};

}  // namespace host
