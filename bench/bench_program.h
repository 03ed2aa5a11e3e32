#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/recording/key_script.h"
#include "state/data_block.h"

// What the window benchmarks have the program do, and the data it runs on.
enum class Scene { Notice, Attract, Game };

const char* sceneName(Scene scene);

// On the notice, nothing. Else Enter at the notice and in the menu: the attract screen. In games
// on Easy, played as the headless benchmark plays them: a self-destruct every ten seconds (on the
// attract screen the same key starts the next game), F1 held down and the ship swept from side
// to side. The presses and releases of `run_s` seconds, in the order of their moments.
std::vector<host::KeyEvent> scriptedKeys(Scene scene, double run_s);

// The data block of the VORTANE.EXE the build placed beside the program.
bool readDataBlock(std::array<std::uint8_t, vortane::DataBlock::kSize>& block);
