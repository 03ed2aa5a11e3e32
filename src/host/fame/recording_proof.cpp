/*
 * Re-runs a recording on a headless host and hands the outcome back as a proof, or reports it and
 * gives an exit status.
 */
#include "host/fame/recording_proof.h"

#include "host/cli/exit_status.h"
#include "host/headless/headless_host.h"

namespace host {

RecordingProof proveRecording(const std::filesystem::path& path, const ProgramRunner& run) {
    ProofStart start = startProof(path);
    if (start.refused) return *start.refused;
    // Copied out before the recording is moved into the run on the next line; afterwards
    // `start.recording` can no longer be relied on for it.
    const std::optional<RecordingOrigin> origin = start.recording.origin;
    ProvingRun<HeadlessHost> proving(start.options, std::move(start.recording));
    if (const std::optional<std::string> error = proving.open())
        return {kExitUsage, *error, {}, {}, {}};
    return proving.proof(run(proving), origin);
}

int verifyRecording(const std::filesystem::path& path, const RecordingOrigin& here,
                    const ProgramRunner& run) {
    return reportProof(proveRecording(path, run), here);
}

}  // namespace host
