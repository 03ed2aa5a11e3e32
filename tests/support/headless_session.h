#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "headless_outputs.h"
#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

// A copy of the program beside the data file, run headless with a key script; what each run
// showed at the asked times and at its end, its trace and its exit status.
class HeadlessSession {
  public:
    HeadlessSession() { writeFile(dir_.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    struct Run {
        int exitStatus = -1;
        std::string standardOutput;
        std::string standardError;
        std::vector<headless_outputs::TraceEvent> trace;
        std::vector<headless_outputs::LowResDump> dumps;  // one per asked time, in order
        headless_outputs::LowResDump atExit;              // the screen the program left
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
        const std::filesystem::path exitFile = dir_.path() / "exit.txt";
        args.insert(args.end(), {"--dump", "exit:" + exitFile.string()});
        // No run reads what an earlier one wrote.
        for (const std::filesystem::path& file : files) std::filesystem::remove(file);
        std::filesystem::remove(exitFile);
        std::filesystem::remove(dir_.path() / "trace.txt");
        const ProgramRun r = runProgram(copy_.program, args, dir_.path());
        Run result{r.exitStatus,
                   r.standardOutput,
                   r.standardError,
                   headless_outputs::parseTrace(readFile(dir_.path() / "trace.txt")),
                   {},
                   headless_outputs::parseDump(readFile(exitFile))};
        for (const std::filesystem::path& file : files)
            result.dumps.push_back(headless_outputs::parseDump(readFile(file)));
        return result;
    }

  private:
    TemporaryDirectory dir_;
    ProgramCopy copy_{dir_.path()};
};
