/*
 * Writes a travel as lines of text and reads it back. The parser takes the lines in the order the
 * formatter writes them, from one stream, and gives up with nothing at the first that does not
 * fit. The recording comes last because parseRecording reads on from that same stream.
 */
#include "host/web/page_travel.h"

#include <cstdio>
#include <sstream>

namespace host {

namespace {

constexpr const char* kTimelineLine = "timeline";

}  // namespace

std::string formatPageTravel(const PageTravel& travel) {
    std::ostringstream out;
    char speeds[64];
    // Seventeen significant digits bring a double back exactly: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(speeds, sizeof speeds, "%.17g %.17g", travel.keys.playSpeed,
                  travel.keys.filmSpeed);
    out << "resume " << travel.resumeAt << "\nslot " << travel.keys.slot << "\nspeed " << speeds
        << "\npaused " << (travel.keys.paused ? 1 : 0) << "\noutputs " << travel.outputsWritten
        << "\nheld";
    for (const PageInput& input : travel.held) out << ' ' << packPageInput(input);
    out << "\nnote " << travel.note << '\n' << kTimelineLine << '\n';
    out << formatRecording(travel.timeline);
    return out.str();
}

std::optional<PageTravel> parsePageTravel(const std::string& text) {
    std::istringstream in(text);
    PageTravel travel;
    std::string line;
    auto field = [&](const char* name) -> std::optional<std::istringstream> {
        if (!std::getline(in, line)) return std::nullopt;
        // With nothing held, the line is the bare name with no space after it; it then yields an
        // empty stream, not a failure.
        const std::string prefix = std::string(name) + (line == name ? "" : " ");
        if (line.rfind(prefix, 0) != 0) return std::nullopt;
        return std::istringstream(line.substr(prefix.size()));
    };
    auto resume = field("resume");
    if (!resume || !(*resume >> travel.resumeAt) || travel.resumeAt < 0) return std::nullopt;
    auto slot = field("slot");
    if (!slot || !(*slot >> travel.keys.slot) || travel.keys.slot < kFirstSaveSlot ||
        travel.keys.slot > kSaveSlots)
        return std::nullopt;
    auto speed = field("speed");
    if (!speed || !(*speed >> travel.keys.playSpeed >> travel.keys.filmSpeed)) return std::nullopt;
    auto paused = field("paused");
    int pausedFlag = 0;
    if (!paused || !(*paused >> pausedFlag)) return std::nullopt;
    travel.keys.paused = pausedFlag != 0;
    auto outputs = field("outputs");
    if (!outputs || !(*outputs >> travel.outputsWritten)) return std::nullopt;
    auto held = field("held");
    if (!held) return std::nullopt;
    // Ends at the first word that is not a number; a number that unpacks to no input is dropped,
    // and the travel still counts.
    for (std::int32_t word; *held >> word;)
        if (const std::optional<PageInput> input = unpackPageInput(word))
            travel.held.push_back(*input);
    if (!std::getline(in, line) || line.rfind("note", 0) != 0) return std::nullopt;
    // Taken by position, as a note may hold spaces: five characters are the name and its space, so
    // "note saved to" gives "saved to".
    travel.note = line.size() > 5 ? line.substr(5) : "";
    if (!std::getline(in, line) || line != kTimelineLine) return std::nullopt;
    RecordingScript timeline = parseRecording(in, kPageTravelPath);
    if (!std::holds_alternative<Recording>(timeline)) return std::nullopt;
    travel.timeline = std::get<Recording>(std::move(timeline));
    return travel;
}

}  // namespace host
