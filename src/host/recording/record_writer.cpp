#include "host/recording/record_writer.h"

namespace host {

bool RecordWriter::open(const std::string& path, const RecordedGame& game) {
    if (!out_.open(path)) return false;
    writeLine(formatRecordedGame(game));
    return true;
}

void RecordWriter::write(const KeyEvent& event) {
    if (isOpen()) writeLine(formatKeyEvent(event));
}

void RecordWriter::write(const StateCheck& check) {
    if (isOpen()) writeLine(formatStateCheck(check));
}

void RecordWriter::write(const RunEnd& end) {
    if (isOpen()) writeLine(formatRunEnd(end));
}

void RecordWriter::writeLine(const std::string& line) {
    out_.write(line + '\n');
    out_.flush();
}

}  // namespace host
