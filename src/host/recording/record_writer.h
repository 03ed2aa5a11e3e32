#pragma once

#include <string>

#include "host/files/output_stream.h"
#include "host/recording/key_script.h"

namespace host {

// The record of a run (--record), written as the run goes: the run's game first, then the key
// events as they reach the PC and the state at each whole second, each line in the form that
// parseRecording reads back. Every line is handed to the system at once, so that even a run that
// is killed leaves a record that replays up to its end.
class RecordWriter {
  public:
    // Starts the record in `path` with the run's game; false when it cannot be written.
    bool open(const std::string& path, const RecordedGame& game);
    bool isOpen() const { return out_.isOpen(); }
    void write(const KeyEvent& event);
    void write(const StateCheck& check);
    void write(const RunEnd& end);
    // Flushes and closes the record, if open.
    void close() { out_.close(); }
    // Whether writing it failed (the failure has been told on standard error).
    bool failed() const { return out_.failed(); }

  private:
    void writeLine(const std::string& line);

    OutputStream out_{"key record"};
};

}  // namespace host
