#pragma once

namespace vortane {

struct Context;

// The shareware notice, then the main menu until the user starts the game or leaves. Returns
// true only when the menu was left with Esc. The keyboard latch is installed throughout.
bool runMenu(Context& ctx);

// The menu over the lower part of the notice (full = false), or on a cleared screen with its
// title, prompt and hint (full = true).
void showMenu(Context& ctx, bool full);

}  // namespace vortane
