/*
 * Runs a program as a child process for tests, and gives them scratch directories and whole-file
 * reading and writing. The child's output lands in temporary files, which drain reads back once
 * the child has ended. Setup failures in the parent throw; a failed chdir or execv in the child
 * becomes an exit status.
 */
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingDirectory) {
    // Output goes to files rather than pipes, so that a large output cannot block the child.
    char outName[] = "/tmp/vortane-out-XXXXXX";
    char errName[] = "/tmp/vortane-err-XXXXXX";
    const int out = ::mkstemp(outName);
    const int err = ::mkstemp(errName);
    if (out < 0 || err < 0) throw std::runtime_error("mkstemp failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Standard input is at its end from the start, so a program that reads it cannot hang.
        const int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, 0);
        // A relative program path is resolved after this change of directory. Status 126 means
        // chdir failed, 127 that execv did.
        if (::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
        std::vector<std::string> argvStrings{program.string()};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argvStrings) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    // Death by signal 9 gives 137.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ::lseek(out, 0, SEEK_SET);
    ::lseek(err, 0, SEEK_SET);
    // Rewound first, since the child shares these file offsets and leaves them after its output.
    run.standardOutput = drain(out);
    run.standardError = drain(err);
    ::unlink(outName);
    ::unlink(errName);
    return run;
}

TemporaryDirectory::TemporaryDirectory() {
    char name[] = "/tmp/vortane-test-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
    path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}
