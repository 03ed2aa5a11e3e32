#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset test
cmake --build --preset test
ctest --preset test
# The browser build, and its tests in headless Chromium.
scripts/web.sh --test
# Every fuzz target for a few seconds, at once, from its corpus (a long run: scripts/fuzz.sh).
scripts/fuzz.sh 15
