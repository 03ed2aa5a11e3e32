#pragma once

#include <optional>
#include <string>

#include "host/files/output_stream.h"
#include "host/recording/key_script.h"

namespace host {

// The record of a run, kept as the run goes: the run's game, then the key events as they reach
// the PC, the state at each whole second and where the run left straight play. A run that shows
// itself keeps it in memory always, for its saves and rewinds; with --record it is written to a
// file too, each line in the form that parseRecording reads back and handed to the system at
// once, so that even a run that is killed leaves a record that replays up to its end.
class RecordWriter {
  public:
    // Keeps the record from here on, in memory only, starting with the run's game and the
    // program it runs on, when known.
    void keep(const RecordedGame& game, const std::optional<RecordingOrigin>& origin = {});
    // Keeps it, and writes it to `path` as well (emptied first); false when it cannot be written.
    bool open(const std::string& path, const RecordedGame& game,
              const std::optional<RecordingOrigin>& origin = {});
    // Whether the record is kept at all.
    bool isOpen() const { return kept_.game.has_value(); }
    void write(const KeyEvent& event);
    void write(const StateCheck& check);
    void write(const TravelMark& mark);
    void write(const RunEnd& end);
    // What is kept so far.
    const Recording& kept() const { return kept_; }
    // Flushes and closes the record's file, if open.
    void close() { out_.close(); }
    // Whether writing its file failed (the failure has been told on standard error).
    bool failed() const { return out_.failed(); }

  private:
    // Writes the line `line()` makes to the file, if one is open.
    template <typename Line>
    void writeLine(Line line);

    Recording kept_;
    OutputStream out_{"key record"};
};

}  // namespace host
