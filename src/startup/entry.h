#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortane {

struct Context;

// The program: loader, command line, environment, top-level flow. Never returns; it ends by
// throwing pc::ProgramExit through exitProgram or reportLoaderFailure.
[[noreturn]] void runMain(Context& ctx, const std::vector<std::string>& args);

// The difficulty digit of the command line: exactly "1", "2" or "3" as the first argument.
void takeDifficulty(Context& ctx, const std::vector<std::string>& args);
void setupEnvironment(Context& ctx);
[[noreturn]] void runProgram(Context& ctx);
[[noreturn]] void exitProgram(Context& ctx, std::uint16_t code);
// Leaves from any screen as runProgram does at its end: the keyboard handler and the text
// screen back, then exitProgram(0). For a host that was closed by its user.
[[noreturn]] void leaveToDos(Context& ctx);
[[noreturn]] void reportLoaderFailure(Context& ctx, std::string_view message);
void ignoreBreak(Context& ctx);

}  // namespace vortane
