/*
 * Turns a benchmark scene into timed key events and loads the program's data block from disk.
 * Presses are listed key by key in seconds, then split into a press and a release in ticks and
 * sorted by time.
 */
#include "bench_program.h"

#include <algorithm>
#include <fstream>

#include "pc/scan_codes.h"

namespace {

struct ScriptedPress {
    double at_s;
    double held_s;
    std::uint8_t code;
};

std::vector<ScriptedPress> scriptedPresses(Scene scene, double run_s) {
    using namespace pc::scan_code;
    if (scene == Scene::Notice) return {};
    std::vector<ScriptedPress> presses{{0.3, 0.05, kEnter}, {0.6, 0.05, kEnter}};
    if (scene != Scene::Game) return presses;
    for (double t = 2; t < run_s; t += 10) presses.push_back({t, 0.1, kBackspace});
    for (double t = 3; t < run_s; t += 4) {
        presses.push_back({t, 1.5, kF1});
        // The side alternates between sweeps: t = 3 gives 3 / 4 = 0, left; t = 7 gives 1, right.
        presses.push_back({t, 1.8, (static_cast<int>(t) / 4) % 2 == 0 ? kLeft : kRight});
    }
    return presses;
}

}  // namespace

const char* sceneName(Scene scene) {
    switch (scene) {
        case Scene::Notice:
            return "notice screen";
        case Scene::Attract:
            return "attract screen";
        case Scene::Game:
            return "games on Easy";
    }
    return "";
}

std::vector<host::KeyEvent> scriptedKeys(Scene scene, double run_s) {
    std::vector<host::KeyEvent> script;
    for (const ScriptedPress& p : scriptedPresses(scene, run_s)) {
        script.push_back({pc::secondsToTicks(p.at_s), p.code, true});
        script.push_back({pc::secondsToTicks(p.at_s + p.held_s), p.code, false});
    }
    // Holds of different keys overlap, so the pairs must be interleaved; stability keeps F1 ahead
    // of the arrow pressed at the same tick.
    std::stable_sort(script.begin(), script.end(),
                     [](const host::KeyEvent& a, const host::KeyEvent& b) { return a.at < b.at; });
    return script;
}

bool readDataBlock(std::array<std::uint8_t, vortane::DataBlock::kSize>& block) {
    std::ifstream file(VORTANE_BUILD_DIR "/VORTANE.EXE", std::ios::binary);
    file.seekg(vortane::DataBlock::kFileOffset);
    file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    // A missing file and a short read both leave the stream failed, so one check covers them.
    return static_cast<bool>(file);
}
