#!/usr/bin/env bash
# Builds the game and starts it; arguments are passed on to vortane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vortane
exec build/default/vortane "$@"
