#pragma once

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "headless_outputs.h"
#include "legacy_file.h"
#include "program_run.h"

// A copy of the program beside the data file, run headless with a key script; what each run
// showed at the asked times, its trace and its exit status.
class HeadlessSession {
  public:
    HeadlessSession() { writeFile(dir_.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    struct Run {
        int exitStatus = -1;
        std::string standardError;
        std::vector<headless_outputs::TraceEvent> trace;
        std::vector<headless_outputs::LowResDump> dumps;  // one per asked time, in order
    };
    Run run(const std::string& script, const std::vector<double>& dumpTimesMs,
            const std::vector<std::string>& options, double untilSeconds) {
        writeFile(dir_.path() / "keys.txt", script);
        std::vector<std::string> args{"--headless",
                                      "--until",
                                      std::to_string(untilSeconds),
                                      "--keys",
                                      (dir_.path() / "keys.txt").string(),
                                      "--trace",
                                      (dir_.path() / "trace.txt").string()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<std::filesystem::path> files;
        for (double t : dumpTimesMs) {
            files.push_back(dir_.path() / ("dump" + std::to_string(files.size()) + ".txt"));
            args.insert(args.end(),
                        {"--dump", std::to_string(t / 1000) + ":" + files.back().string()});
        }
        const ProgramRun r = runProgram(copy_.program, args, dir_.path());
        Run result{r.exitStatus,
                   r.standardError,
                   headless_outputs::parseTrace(readFile(dir_.path() / "trace.txt")),
                   {}};
        for (const std::filesystem::path& file : files)
            result.dumps.push_back(headless_outputs::parseDump(readFile(file)));
        return result;
    }

  private:
    TemporaryDirectory dir_;
    ProgramCopy copy_{dir_.path()};
};

// A key script: each key pressed at its time and released `heldMs` later, after Space at the
// notice, Enter in the menu and Enter on the attract screen, which starts a game when released
// at 2.15 s.
struct KeyPress {
    double atMs;
    std::string key;
    double heldMs = 150;
};
inline std::string gameScript(const std::vector<KeyPress>& presses) {
    std::vector<KeyPress> all{{300, "space"}, {1000, "enter"}, {2000, "enter"}};
    all.insert(all.end(), presses.begin(), presses.end());
    std::vector<std::pair<double, std::string>> events;
    for (const KeyPress& p : all) {
        events.emplace_back(p.atMs, "down " + p.key);
        events.emplace_back(p.atMs + p.heldMs, "up " + p.key);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream script;
    for (const auto& [atMs, event] : events) script << atMs << ' ' << event << '\n';
    return script.str();
}
