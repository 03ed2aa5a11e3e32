#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Readers of what a headless run wrote: its screen dumps and its trace.
namespace headless_outputs {

// A dump of the screen: its state lines (without the time), its characters one line per row, and
// the colour byte of each cell, one hex line per row (of the 100-row screen too).
struct LowResDump {
    std::string state;
    std::vector<std::string> chars;
    std::vector<std::string> attrs;
    std::uint8_t colour(std::uint16_t x, std::uint16_t y) const {
        return static_cast<std::uint8_t>(std::stoi(attrs.at(y).substr(2u * x, 2), nullptr, 16));
    }
};
inline LowResDump parseDump(const std::string& dump) {
    std::istringstream in(dump);
    LowResDump screen;
    std::string line;
    while (std::getline(in, line) && line != "chars")
        if (line.rfind("time ", 0) != 0) screen.state += line + '\n';
    while (std::getline(in, line) && line != "attrs") screen.chars.push_back(line);
    while (std::getline(in, line)) screen.attrs.push_back(line);
    return screen;
}

// One line of a trace: `MICROSECONDS out PORT VALUE`, `MICROSECONDS key CODE`, ...
struct TraceEvent {
    long us = 0;
    std::string what;
    int port = 0;   // for `out`
    int value = 0;  // the value written, or the key code
};
inline std::vector<TraceEvent> parseTrace(const std::string& trace) {
    std::istringstream in(trace);
    std::vector<TraceEvent> events;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TraceEvent e;
        fields >> e.us >> e.what;
        std::string a, b;
        fields >> a >> b;
        if (e.what == "out") {
            e.port = std::stoi(a, nullptr, 16);
            e.value = std::stoi(b, nullptr, 16);
        } else if (e.what == "key") {
            e.value = std::stoi(a);
        }
        events.push_back(e);
    }
    return events;
}

// A tone given to the speaker: the two writes of its divisor to port 42h, at the second one.
struct Tone {
    long us = 0;
    int divisor = 0;
    double ms() const { return static_cast<double>(us) / 1000.0; }
};
inline std::vector<Tone> speakerTones(const std::vector<TraceEvent>& trace) {
    std::vector<Tone> tones;
    int lowByte = -1;  // the divisor's low byte, once written
    for (const TraceEvent& e : trace) {
        if (e.what != "out" || e.port != 0x42) continue;
        if (lowByte < 0) {
            lowByte = e.value;
            continue;
        }
        tones.push_back({e.us, lowByte | e.value << 8});
        lowByte = -1;
    }
    return tones;
}
// The divisor the speaker is given for a tone of `hertz`.
inline int divisorOf(int hertz) {
    return 1193181 / hertz;
}

}  // namespace headless_outputs
