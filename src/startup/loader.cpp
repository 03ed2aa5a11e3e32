#include "startup/loader.h"

#include <array>
#include <string>

#include "machine/dos_services.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "state/context.h"

namespace vortane {

namespace {

constexpr std::string_view kLegacyFileName = "VORTANE.EXE";
constexpr std::string_view kUnreadable = "VORTANE.EXE could not be read.";

// The text up to and including the last directory separator of the program's path. DOS paths
// use `\` and `:`; the host's own paths use `/`.
std::string directoryPrefix(const std::string& path) {
    const std::size_t last = path.find_last_of("\\:/");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

}  // namespace

void loadDataBlock(Context& ctx) {
    const std::string prefixed =
        directoryPrefix(runningProgramPath(ctx)) + std::string(kLegacyFileName);
    std::optional<std::uint16_t> file = dosOpenReadOnly(ctx, prefixed);
    bool refused = !file && ctx.pc.dos().lastOpenError() == pc::Dos::kAccessDenied;
    if (!file) file = dosOpenReadOnly(ctx, kLegacyFileName);
    refused = refused || (!file && ctx.pc.dos().lastOpenError() == pc::Dos::kAccessDenied);
    // A file that is there but cannot be opened is unreadable, not missing; the DOS has told
    // the host why.
    if (!file && refused) reportLoaderFailure(ctx, kUnreadable);
    if (!file) reportLoaderFailure(ctx, "VORTANE.EXE not found.");

    std::array<std::uint8_t, DataBlock::kSize> bytes{};
    const bool sought = dosSeek(ctx, *file, DataBlock::kFileOffset);
    const std::optional<std::size_t> got = sought ? dosRead(ctx, *file, bytes) : std::nullopt;
    const bool closed = dosClose(ctx, *file);
    if (!sought || !got || !closed) reportLoaderFailure(ctx, kUnreadable);
    if (const auto refusal = blockRefusal(std::span(bytes).first(*got), ctx.expectedChecksum))
        reportLoaderFailure(ctx, *refusal);
    ctx.block.fill(bytes);
}

std::optional<std::string_view> blockRefusal(std::span<const std::uint8_t> read,
                                             std::uint32_t expectedChecksum) {
    if (read.size() < DataBlock::kSize) return kUnreadable;
    const std::uint32_t sum = blockChecksum(read.first<DataBlock::kSize>());
    if ((sum >> 16) != (expectedChecksum >> 16) || (sum & 0xFFFF) != (expectedChecksum & 0xFFFF))
        return "this VORTANE.EXE is not the version v2 was made from.";
    return std::nullopt;
}

}  // namespace vortane
