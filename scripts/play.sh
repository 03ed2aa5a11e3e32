#!/usr/bin/env bash
# Builds the game and starts it; arguments are passed on to vortane. Installs only what building
# and playing needs (the tests are not built here).
set -euo pipefail
player_folder=$PWD
cd "$(dirname "$0")/.."
repository=$PWD
scripts/install-deps.sh play
cmake --preset default -DVORTANE_TESTS=OFF >/dev/null
cmake --build --preset default --target vortane
# The game runs in the folder it was started from, as it would without this script: the files
# named to it, and those it writes there (screenshots, when there is no pictures folder, and
# recordings), are the player's, not the repository's. It finds its data file beside itself.
cd "$player_folder"
exec "$repository/build/default/vortane" "$@"
