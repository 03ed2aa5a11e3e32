#pragma once

// Esc at the notice opens the menu, Esc in the menu leaves the program: a run that ends by
// itself, a moment after start-up.
inline constexpr const char* kLeaveAtTheMenu =
    "300 down esc\n350 up esc\n600 down esc\n650 up esc\n";
