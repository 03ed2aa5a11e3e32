// Key scripts and recordings: any text either reads into a recording or is refused with one
// message. Events read are in time order, checks in order of their seconds, and the formatted
// lines of all three kinds read back into the same recording.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "host/recording/key_script.h"
#include "pc/ticks.h"

using vortane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    host::RecordingScript script = host::parseRecording(in, "fuzz.keys");
    const auto* recording = std::get_if<host::Recording>(&script);
    if (!recording) {
        const std::string& message = std::get<host::KeyScriptError>(script).message;
        check(!message.empty(), "an empty error message");
        check(message.find_first_of("\r\n") == std::string::npos, "an error of more than one line");
        return 0;
    }
    const std::vector<host::KeyEvent>& events = recording->events;
    const std::vector<host::StateCheck>& checks = recording->checks;
    // Events first and each check after them: the parse is by time, which the lines keep apart.
    std::string lines = recording->game ? host::formatRecordedGame(*recording->game) + "\n" : "";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) check(events[i - 1].at <= events[i].at, "events out of time order");
        lines += host::formatKeyEvent(events[i]) + "\n";
    }
    std::string checkLines;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        check(checks[i].second >= 1, "a check before the first second");
        if (i > 0) check(checks[i - 1].second < checks[i].second, "checks out of order");
        checkLines += host::formatStateCheck(checks[i]) + "\n";
    }
    std::istringstream again(lines);
    host::RecordingScript reread = host::parseRecording(again, "formatted.keys");
    const auto* rereadRecording = std::get_if<host::Recording>(&reread);
    check(rereadRecording != nullptr, "formatted events do not read");
    check(rereadRecording->events == events, "formatted events read back differently");
    check(rereadRecording->game == recording->game, "a formatted game reads back differently");
    std::istringstream checksAgain(checkLines);
    host::RecordingScript rereadChecks = host::parseRecording(checksAgain, "formatted.rec");
    const auto* rereadCheckRecording = std::get_if<host::Recording>(&rereadChecks);
    check(rereadCheckRecording != nullptr, "formatted checks do not read");
    check(rereadCheckRecording->checks == checks, "formatted checks read back differently");
    return 0;
}
