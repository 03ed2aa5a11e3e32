#include "pc/dos.h"

#include <fcntl.h>
#if defined(__wasi__)
#include <dirent.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "pc/exit.h"
#include "pc/pc.h"

namespace pc {

namespace {

// DOS's own handlers, in its code segment.
constexpr FarAddress kDefaultDivideError{0x0070, 0x0100};
constexpr FarAddress kDefaultCtrlC{0x0070, 0x0110};

bool isSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The entry of `dir` named `name`: exactly, else the first that differs only in case.
#if defined(__wasi__)
// The browser build's libc++ has paths but no file-system operations; the same look-up is made
// with the C library's.
std::filesystem::path matchEntry(const std::filesystem::path& dir, const std::string& name) {
    struct stat info {};
    const std::filesystem::path exact = dir / name;
    if (name == "." || name == ".." || ::stat(exact.c_str(), &info) == 0) return exact;
    if (DIR* entries = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            if (sameIgnoringCase(entry->d_name, name)) {
                const std::filesystem::path found = dir / entry->d_name;
                ::closedir(entries);
                return found;
            }
        }
        ::closedir(entries);
    }
    return exact;
}
#else
std::filesystem::path matchEntry(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    if (name == "." || name == ".." || std::filesystem::exists(dir / name, ec)) return dir / name;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string candidate = entry.path().filename().string();
        if (sameIgnoringCase(candidate, name)) return entry.path();
    }
    return dir / name;
}
#endif

}  // namespace

std::filesystem::path resolveDosName(std::string_view name, const std::filesystem::path& cwd) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name.remove_prefix(2);
    std::filesystem::path at =
        !name.empty() && isSeparator(name[0]) ? std::filesystem::path("/") : cwd;
    std::string part;
    auto take = [&] {
        if (!part.empty()) at = matchEntry(at, part);
        part.clear();
    };
    for (char c : name) {
        if (isSeparator(c))
            take();
        else
            part += c;
    }
    take();
    return at;
}

Dos::Dos(Pc& pc, DosSetup setup) : pc_(pc), setup_(std::move(setup)) {}

Dos::~Dos() {
    for (const auto& [handle, fd] : files_) ::close(fd);
}

void Dos::powerOn() {
    // DOS's own reaction to a division fault and to Ctrl-C: end the program.
    pc_.registerHandler(kDefaultDivideError, [this] {
        writeStandardOutput("\r\nDivide overflow\r\n");
        terminate(255);
    });
    pc_.registerHandler(kDefaultCtrlC, [this] { terminate(130); });
    pc_.setVector(vector::kDivideError, kDefaultDivideError);
    pc_.setVector(vector::kCtrlBreak, kDefaultCtrlC);
}

std::optional<std::uint16_t> Dos::openReadOnly(std::string_view name) {
    lastOpenError_ = kFileNotFound;
    if (name.empty()) return std::nullopt;
    const std::filesystem::path path = resolveDosName(name, setup_.workingDirectory);
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR) return std::nullopt;
        return refuse(path, std::strerror(errno));
    }
    struct stat info {};
    const bool described = ::fstat(fd, &info) == 0;
    const bool regular = described && S_ISREG(info.st_mode);
    if (regular) {
        // Reads of a regular file never wait, but the flag is dropped so that none is surprised.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        const std::uint16_t handle = nextHandle_++;
        files_[handle] = fd;
        return handle;
    }
    ::close(fd);
    if (described && S_ISDIR(info.st_mode)) return std::nullopt;  // DOS opens no directory
    return refuse(path, described ? "not a regular file" : "cannot be examined");
}

std::nullopt_t Dos::refuse(const std::filesystem::path& path, std::string_view reason) {
    lastOpenError_ = kAccessDenied;
    // One note a file, though a program may try the same file under two names.
    if (path == lastRefused_) return std::nullopt;
    lastRefused_ = path;
    pc_.host().onHostNote(path.string() + ": " + std::string(reason));
    return std::nullopt;
}

bool Dos::seek(std::uint16_t handle, std::uint32_t offset) {
    const auto found = files_.find(handle);
    return found != files_.end() && ::lseek(found->second, offset, SEEK_SET) >= 0;
}

std::optional<std::size_t> Dos::read(std::uint16_t handle, std::span<std::uint8_t> into) {
    const auto found = files_.find(handle);
    if (found == files_.end()) return std::nullopt;
    std::size_t total = 0;
    while (total < into.size()) {
        const ssize_t got = ::read(found->second, into.data() + total, into.size() - total);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

bool Dos::close(std::uint16_t handle) {
    const auto found = files_.find(handle);
    if (found == files_.end()) return false;
    const bool ok = ::close(found->second) == 0;
    files_.erase(found);
    return ok;
}

void Dos::writeStandardOutput(std::string_view text) {
    // Standard output is the console: the text goes to the screen as well as to the host.
    pc_.host().onStandardOutput(text);
    for (char c : text) {
        if (c == '\n') pc_.bios().teletype('\r');
        pc_.bios().teletype(static_cast<std::uint8_t>(c));
    }
}

void Dos::terminate(int code) {
    pc_.host().onExit(pc_.now(), code & 0xFF);
    throw ProgramExit{code & 0xFF};
}

}  // namespace pc
