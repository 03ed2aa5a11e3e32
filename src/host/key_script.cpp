#include "host/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <istream>
#include <optional>
#include <sstream>

#include "host/decimal_text.h"
#include "host/key_names.h"
#include "host/shown_text.h"

namespace host {

namespace {

// About 31 years: keeps every time far inside the range of ticks.
// About 116 days: up to here a time read back from its formatted line (six decimals of a
// millisecond, through a double) gives the same tick again, so a recording replays exactly.
constexpr double kLatestTime_ms = 1e10;
constexpr int kHighestMakeCode = 127;
// Some hundred thousand events, hours of play: a file larger than this is no key script.
constexpr off_t kLargestScript_bytes = off_t{16} << 20;
constexpr std::string_view kLineForm = " (expected TIME down|up KEY)";

// What is wrong with one line; parseKeyScript puts the file and line in front.
struct LineError {
    std::string what;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (isBlank(line[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < line.size() && !isBlank(line[end])) ++end;
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

double parseTime_ms(std::string_view text) {
    std::optional<double> ms = parseDecimal(text);
    if (!ms) {
        throw LineError{"bad time '" + shownText(text) +
                        "' (expected milliseconds, such as 1500 or 12.5)"};
    }
    if (*ms > kLatestTime_ms) throw LineError{"time " + shownText(text) + " is too large"};
    return *ms;
}

bool parseDirection(std::string_view text) {
    if (text == "down") return true;
    if (text == "up") return false;
    throw LineError{"bad direction '" + shownText(text) + "' (expected down or up)"};
}

// A name first, so that a single digit is that digit's key; otherwise a make code in decimal.
std::uint8_t parseKey(std::string_view text) {
    if (std::optional<std::uint8_t> code = makeCodeForName(text)) return *code;
    if (!isDigits(text)) {
        throw LineError{"unknown key '" + shownText(text) + "' (see vortane --help for the names)"};
    }
    std::optional<int> code = parseWholeNumber(text, 1, kHighestMakeCode);
    if (!code) throw LineError{"key code " + shownText(text) + " out of range (1..127)"};
    return static_cast<std::uint8_t>(*code);
}

}  // namespace

KeyScript parseKeyScript(std::istream& in, std::string_view fileName) {
    std::vector<KeyEvent> events;
    std::optional<double> previous_ms;
    std::string previousTime;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        try {
            std::vector<std::string_view> fields = fieldsOf(line);
            if (fields.empty()) continue;
            double time_ms = parseTime_ms(fields[0]);
            if (previous_ms && time_ms < *previous_ms) {
                throw LineError{"time " + shownText(fields[0]) +
                                " is earlier than the previous event's " + shownText(previousTime)};
            }
            if (fields.size() < 2) throw LineError{"missing direction" + std::string(kLineForm)};
            bool down = parseDirection(fields[1]);
            if (fields.size() < 3) throw LineError{"missing key" + std::string(kLineForm)};
            std::uint8_t code = parseKey(fields[2]);
            if (fields.size() > 3) {
                throw LineError{"extra field '" + shownText(fields[3]) + "'" +
                                std::string(kLineForm)};
            }
            events.push_back({pc::millisecondsToTicks(time_ms), code, down});
            previous_ms = time_ms;
            previousTime = fields[0];
        } catch (const LineError& error) {
            return KeyScriptError{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                                  error.what};
        }
    }
    if (in.bad()) return KeyScriptError{std::string(fileName) + ": read error"};
    return events;
}

KeyScript readKeyScriptFile(const std::string& path) {
    // Only a regular file of bounded size: a FIFO would block the open, a device such as
    // /dev/zero would be read for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return KeyScriptError{path + ": cannot open the file"};
    struct stat info {};
    std::optional<std::string> problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = "not a regular file";
    else if (info.st_size > kLargestScript_bytes)
        problem =
            "larger than " + std::to_string(kLargestScript_bytes) + " bytes; not a key script";
    std::string text;
    if (!problem) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t total = 0;
        while (total < text.size()) {
            const ssize_t got = ::read(fd, text.data() + total, text.size() - total);
            if (got <= 0) break;
            total += static_cast<std::size_t>(got);
        }
        if (total < text.size()) problem = "read error";
    }
    ::close(fd);
    if (problem) return KeyScriptError{path + ": " + *problem};
    std::istringstream in(text);
    return parseKeyScript(in, path);
}

std::string formatKeyEvent(const KeyEvent& event) {
    char time[32];
    auto [end, ec] = std::to_chars(time, time + sizeof time, pc::ticksToMilliseconds(event.at),
                                   std::chars_format::fixed, 6);
    std::string line(time, ec == std::errc{} ? end : time);
    line += event.down ? " down " : " up ";
    std::string_view name = nameForMakeCode(event.code);
    line += name.empty() ? std::to_string(event.code) : std::string(name);
    return line;
}

KeyRecorder::KeyRecorder(const std::string& path) : out_(path) {}

KeyRecorder::~KeyRecorder() {
    close();
}

bool KeyRecorder::good() const {
    return out_.good();
}

void KeyRecorder::record(const KeyEvent& event) {
    if (out_.is_open()) out_ << formatKeyEvent(event) << '\n';
}

void KeyRecorder::close() {
    if (out_.is_open()) out_.close();
}

}  // namespace host
