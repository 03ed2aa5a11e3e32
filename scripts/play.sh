#!/usr/bin/env bash
# Builds the game and starts it; arguments are passed on to vortane. Installs only what building
# and playing needs (the tests are not built here).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake --preset default -DVORTANE_TESTS=OFF >/dev/null
cmake --build --preset default --target vortane
exec build/default/vortane "$@"
