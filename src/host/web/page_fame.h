#pragma once

#include <memory>
#include <string>

#include "host/recording/game_summary.h"
#include "host/recording/key_script.h"
#include "host/run/run_host.h"
#include "host/scores/score_list.h"

namespace host {

// The hall of fame in the page. Its kept games are files in the page's one folder, named as the
// window names them, with the table (table.txt) beside them; the page keeps them in the browser's
// store and gives them to every run. `--verify FILE` and `--scores` re-run recordings headless
// with the same proof and print the same text as the native program; as the page's program
// cannot run again in the instance it ran in, each instance re-runs one recording: `--scores`
// hands on to a fresh instance (page_travel) until every kept game is in the table, and the last
// writes besides the table the kept games it lists, a file name a line in their order, to
// /listed.txt, for the page's buttons of each entry.

// Keeps the game that has ended as a file of the page's folder, named for the page's local date
// and time, and asks the page to keep it, and to forget those the folder keeps no longer; the note
// on it, short enough to show over the picture.
std::string keepPageGame(const EndedGame& game);

// The headless re-run --verify FILE or --scores is to make in this instance, which finishProof
// ends; nothing when there is none to make, the text printed and `status` the exit status.
struct PageProofStart {
    std::unique_ptr<RunHost> run;
    int status = 0;
};
PageProofStart startPageVerify(const std::string& path, const RecordingOrigin& here);
PageProofStart startPageScores(const RecordingOrigin& here);

// `--watch best` or `--watch N` in the page: the kept game the table the last --scores left names.
WatchedGame pageWatchedGame(std::string_view which);

// Ends the instance once the re-run has ended with exit status `status`: --verify prints its
// report, --scores adds the game to the table and hands on to the next instance.
[[noreturn]] void finishPageProof(int status);

}  // namespace host
