#pragma once

#include <cstdint>

// What the page's worker (web/page/worker.js) gives the program besides WASI: its clock, its
// wait, the keys taken on the page, where pictures and sound go, and what the page is to do.
#define VORTANE_PAGE_IMPORT(name) __attribute__((import_module("page"), import_name(#name)))

extern "C" {

// performance.now() of the worker, in microseconds.
VORTANE_PAGE_IMPORT(now_us) double page_now_us();
// Sleeps up to `ms` milliseconds with Atomics.wait; a key or click on the page ends it early.
VORTANE_PAGE_IMPORT(wait_ms) void page_wait_ms(double ms);
// The next input the page has queued (see PageInput), or -1 when there is none.
VORTANE_PAGE_IMPORT(take_input) std::int32_t page_take_input();
// A picture of `width` × `height` dots, row by row, each the bytes red, green, blue, alpha; only
// its rows [firstChanged, endChanged) differ from the picture before it.
VORTANE_PAGE_IMPORT(show_picture)
void page_show_picture(const std::uint32_t* dots, std::int32_t width, std::int32_t height,
                       std::int32_t firstChanged, std::int32_t endChanged);
// How the page shows the picture's lines from now on: 0 plain, 1 with scanlines (see
// host/present/picture_look.h). Only how it shows them: the pictures stay as they are.
VORTANE_PAGE_IMPORT(picture_look) void page_picture_look(std::int32_t look);
// Samples for the sound output (48 kHz mono); dropped while the page has no sound yet.
VORTANE_PAGE_IMPORT(play_sound)
void page_play_sound(const std::int16_t* samples, std::int32_t count);
// How many samples wait in the sound output.
VORTANE_PAGE_IMPORT(sound_queued) std::int32_t page_sound_queued();
// Alt+Enter or F11 was pressed: the page switches full screen, which only the page can do, and
// only soon after a key press.
VORTANE_PAGE_IMPORT(toggle_fullscreen) void page_toggle_fullscreen();
// A file written by the run (a dump, the key record) has changed: the page may read it again.
VORTANE_PAGE_IMPORT(file_written) void page_file_written(const char* path, std::int32_t length);
// The page keeps the file at `path` (a save) in the browser's store, under that name, and gives
// every file it keeps to the runs it starts from then on.
VORTANE_PAGE_IMPORT(keep_file) void page_keep_file(const char* path, std::int32_t length);
// The page forgets the file at `path` it keeps (a kept game the hall of fame keeps no longer), and
// gives it to no run from then on.
VORTANE_PAGE_IMPORT(forget_file) void page_forget_file(const char* path, std::int32_t length);
// The page's local date and time, in seconds since 1970 as though local time were UTC: what the
// name of a game kept is stamped with.
VORTANE_PAGE_IMPORT(local_time_s) double page_local_time_s();
// A travel in time: when this instance ends, the worker starts a fresh one with the same command
// line and files, and `text` as the file /travel.txt (see page_travel.h).
VORTANE_PAGE_IMPORT(travel) void page_travel(const char* text, std::int32_t length);
// The host's overlay, drawn on a layer of its own over the picture, never into it: cleared, and
// `width` × `height` dots large; then each of its parts at (x, y), its dots as for a picture.
VORTANE_PAGE_IMPORT(clear_overlay) void page_clear_overlay(std::int32_t width, std::int32_t height);
VORTANE_PAGE_IMPORT(show_overlay)
void page_show_overlay(const std::uint32_t* dots, std::int32_t width, std::int32_t height,
                       std::int32_t x, std::int32_t y);
}
