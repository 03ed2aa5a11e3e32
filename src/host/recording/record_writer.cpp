/*
 * Every write goes to the Recording in memory first, then as a line to the file if one is open.
 * The game in kept_ marks a record as begun: until keep() or open() sets it, writes are dropped.
 * Closing the file leaves the record in memory growing.
 */
#include "host/recording/record_writer.h"

namespace host {

// A record kept in memory only is never put into words.
template <typename Line>
void RecordWriter::writeLine(Line line) {
    if (!out_.isOpen()) return;
    out_.write(line() + '\n');
    out_.flush();
}

void RecordWriter::keep(const RecordedGame& game, const std::optional<RecordingOrigin>& origin) {
    // Closed before anything else, so that the new record's lines cannot land in the last one's
    // file.
    out_.close();
    kept_ = Recording{};
    kept_.game = game;
    kept_.origin = origin;
}

bool RecordWriter::open(const std::string& path, const RecordedGame& game,
                        const std::optional<RecordingOrigin>& origin) {
    keep(game, origin);
    if (!out_.open(path)) {
        // Without a game isOpen() is false, so after a failed open later writes are not kept in
        // memory either.
        kept_.game.reset();
        return false;
    }
    writeLine([&] { return formatRecordedGame(game); });
    if (origin) {
        out_.write(formatRecordingOrigin(*origin));
        out_.flush();
    }
    return true;
}

void RecordWriter::write(const KeyEvent& event) {
    if (!isOpen()) return;
    kept_.events.push_back(event);
    writeLine([&] { return formatKeyEvent(event); });
}

void RecordWriter::write(const StateCheck& check) {
    if (!isOpen()) return;
    kept_.checks.push_back(check);
    writeLine([&] { return formatStateCheck(check); });
}

void RecordWriter::write(const TravelMark& mark) {
    if (!isOpen()) return;
    kept_.travels.push_back(mark);
    writeLine([&] { return formatTravelMark(mark); });
}

void RecordWriter::write(const RunEnd& end) {
    if (!isOpen()) return;
    kept_.end = end;
    writeLine([&] { return formatRunEnd(end); });
}

}  // namespace host
