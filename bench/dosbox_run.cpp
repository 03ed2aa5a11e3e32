#include "dosbox_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "process_cpu.h"

namespace {

const std::filesystem::path kPrograms = VORTANE_BENCH_DOS_DIR;

// The machine and window of the comparison: the CGA adapter, a window of 640 x 400 drawn in
// software (the vortane window draws in its own surface too on a machine without a GPU), every
// frame drawn; with sound, DOSBox's own mixer settings (44.1 kHz, blocks of 1024 samples) and the
// PC speaker, else none.
std::string configuration(const std::string& program, bool sound) {
    return std::string(
               "[sdl]\nfullscreen=false\noutput=surface\n"
               "[dosbox]\nmachine=cga\n"
               "[render]\nframeskip=0\naspect=false\nscaler=normal2x\n"
               "[cpu]\ncore=auto\ncycles=auto\n") +
           (sound ? "[mixer]\nnosound=false\nrate=44100\nblocksize=1024\nprebuffer=20\n"
                    "[speaker]\npcspeaker=true\n"
                  : "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n") +
           "[autoexec]\nmount c \"" + kPrograms.string() + "\"\nc:\n" + program + "\n";
}

// DOSBox's SDL 1.2 writes its disk driver's sound every 150 ms unless told otherwise: told to
// write each block as it would play, as SDL 2's does.
void paceDiskSound() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "disk") setenv("SDL_DISKAUDIODELAY", "23", 0);
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

bool dosboxAvailable() {
    std::error_code ec;
    return std::filesystem::exists(kPrograms / "CGAFULL.COM", ec) &&
           std::system("command -v dosbox >/dev/null 2>&1") == 0;
}

std::optional<DosboxRun> runDosbox(const std::string& display, const std::string& program,
                                   bool sound, double settle_s, double seconds, int displayServer) {
    char dirTemplate[] = "/tmp/vortane-dosbox-XXXXXX";
    if (!mkdtemp(dirTemplate)) return std::nullopt;
    const std::filesystem::path dir = dirTemplate;
    const std::string conf = (dir / "bench.conf").string();
    std::ofstream(conf) << configuration(program, sound);
    const pid_t dosbox = fork();
    if (dosbox == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        paceDiskSound();
        execlp("dosbox", "dosbox", "-conf", conf.c_str(), "-noconsole",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<DosboxRun> run;
    if (dosbox > 0) {
        sleepFor(settle_s);
        const auto cpuStart = processCpuSeconds(dosbox);
        const auto displayStart = processCpuSeconds(displayServer);
        const auto wallStart = std::chrono::steady_clock::now();
        sleepFor(seconds);
        const auto cpuEnd = processCpuSeconds(dosbox);
        const auto displayEnd = processCpuSeconds(displayServer);
        const double wall_s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const bool ranOn = waitpid(dosbox, nullptr, WNOHANG) == 0;
        if (ranOn && cpuStart && cpuEnd) {
            run = DosboxRun{(*cpuEnd - *cpuStart) / wall_s, -1};
            if (displayServer > 0 && displayStart && displayEnd)
                run->display_share = (*displayEnd - *displayStart) / wall_s;
        }
        if (ranOn) {
            kill(dosbox, SIGTERM);
            waitpid(dosbox, nullptr, 0);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}
