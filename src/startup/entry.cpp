/*
 * Takes the program from start to exit: data block, difficulty, environment, then the menu and a
 * game session. The loader runs first, so a failure there ends the process before setupEnvironment
 * has changed any interrupt vector. Later, runProgram and leaveToDos both finish through
 * exitProgram, which puts back the divide vector that setupEnvironment saved in the image.
 */
#include "startup/entry.h"

#include "frontend/menu.h"
#include "frontend/status_icons.h"
#include "frontend/title_banners.h"
#include "game/game_session.h"
#include "machine/console.h"
#include "machine/delay.h"
#include "machine/dos_services.h"
#include "machine/key_latch.h"
#include "machine/program_handlers.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "startup/loader.h"
#include "startup/run_time_error.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"

namespace vortane {

void runMain(Context& ctx, const std::vector<std::string>& args) {
    loadDataBlock(ctx);
    takeDifficulty(ctx, args);
    setupEnvironment(ctx);
    runProgram(ctx);
}

void takeDifficulty(Context& ctx, const std::vector<std::string>& args) {
    // "2" gives '2' - '0' = 2, Medium; "4", "12" or an empty argument leaves the difficulty as it
    // was.
    if (args.empty() || args[0].size() != 1) return;
    const char digit = args[0][0];
    if (digit >= '1' && digit <= '3') ctx.data.difficulty = static_cast<Difficulty>(digit - '0');
}

void ignoreBreak(Context&) {}

void setupEnvironment(Context& ctx) {
    defineHandler(ctx, handler_address::kIgnoreBreak, [&ctx] { ignoreBreak(ctx); });
    setInterruptVector(ctx, interrupt::kCtrlBreak, handler_address::kIgnoreBreak);
    calibrateDelay(ctx);
    resetConsoleState(ctx);
    // The old vector must be read before the program's own is set below, or exitProgram would
    // restore the program's handler instead.
    const pc::FarAddress divide = getInterruptVector(ctx, interrupt::kDivideError);
    ctx.image.set(var::savedDivideVectorOffset, divide.offset);
    ctx.image.set(var::savedDivideVectorSegment, divide.segment);
    defineHandler(ctx, handler_address::kDivideError, [&ctx] { divideErrorHandler(ctx); });
    setInterruptVector(ctx, interrupt::kDivideError, handler_address::kDivideError);
    ctx.image.set(var::breakCheck, 1);
    speakerOff(ctx);
    setTextMode(ctx);
    // A callback that is already set is kept, so a caller can supply its own before this runs.
    if (ctx.data.faultCallback == nullptr) ctx.data.faultCallback = onRealFault;
    if (ctx.data.reportError == nullptr) ctx.data.reportError = reportRunTimeError;
}

void runProgram(Context& ctx) {
    setCursorVisible(ctx, false);
    // A true result from runMenu skips the game, and the low-resolution screen is then not entered
    // here.
    ctx.image.set(var::aborted, runMenu(ctx) ? 1 : 0);
    if (ctx.image.get(var::aborted) == 0) {
        enterLowRes(ctx);
        buildTitleBanners(ctx);
        buildStatusIcons(ctx);
        runGameSession(ctx);
        leaveLowRes(ctx);
    }
    restoreTextScreen(ctx);
    clearScreen(ctx);
    setCursorVisible(ctx, true);
    exitProgram(ctx, 0);
}

void leaveToDos(Context& ctx) {
    if (keyLatchInstalled(ctx)) removeKeyLatch(ctx);
    if (lowResShowing(ctx)) leaveLowRes(ctx);
    speakerOff(ctx);
    restoreTextScreen(ctx);
    clearScreen(ctx);
    setCursorVisible(ctx, true);
    exitProgram(ctx, 0);
}

void exitProgram(Context& ctx, std::uint16_t code) {
    // Relies on setupEnvironment having saved both words; the address takes the segment first,
    // then the offset.
    setInterruptVector(ctx, interrupt::kDivideError,
                       {ctx.image.get(var::savedDivideVectorSegment),
                        ctx.image.get(var::savedDivideVectorOffset)});
    endProcess(ctx, code & 0xFF);
}

void reportLoaderFailure(Context& ctx, std::string_view message) {
    writeStandardOutput(ctx, "VORTANE v2: " + std::string(message) + "\n");
    writeStandardOutput(
        ctx, "It reads the game's data from the original shareware VORTANE.EXE (60416 bytes),\n");
    writeStandardOutput(ctx, "which has to be in the same directory.\n");
    // Ends the process directly, because no divide vector has been saved for exitProgram to
    // restore.
    endProcess(ctx, 1);
}

}  // namespace vortane
