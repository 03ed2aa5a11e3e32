#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it on a local port (it prints the address).
#   scripts/web.sh [--build-only] [--port N]
#   scripts/web.sh --test     builds it and runs its tests in headless Chromium (tests/web/)
# The native build in build/web-native makes the stand-in VORTANE.EXE and the ship icons (and the
# native program the web tests compare with); the wasm32-wasi build in build/web-obj makes
# vortane.wasm, its warnings errors as in the native test build (the toolchain is the one clang
# the script installs).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
run_tests=false
port=8014
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --test) run_tests=true ;;
    --port) port="$2"; shift ;;
    *) echo "vortane: web.sh: unknown argument '$1' (use --build-only, --port N, --test)" >&2; exit 2 ;;
  esac
  shift
done
if $run_tests; then
  # Where the toolchain cannot be installed (no such packages on this system) the tests are
  # skipped, and say so.
  scripts/install-deps.sh web || true
  for tool in clang++-19 wasm-ld-19 wasm-opt node npm chromium python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "vortane: the browser build's tests are skipped: $tool cannot be installed here" >&2
      exit 0
    fi
  done
else
  scripts/install-deps.sh web
fi
# As many compilers as there are cores, and at most one a gigabyte of the memory available.
memory_gb=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo 1)
jobs="-j$(( $(nproc) < memory_gb ? $(nproc) : (memory_gb < 1 ? 1 : memory_gb) ))"
cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_TESTS=OFF \
  -DVORTANE_WINDOW=OFF >/dev/null
cmake --build build/web-native "$jobs" --target vortane
cmake -S web -B build/web-obj -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
  -DVORTANE_WEB_OUT="$PWD/build/web" -DVORTANE_WEB_DATA_FILE="$PWD/build/web-native/VORTANE.EXE" \
  -DVORTANE_WEB_ICON_DIR="$PWD/build/web-native/icons" \
  -DVORTANE_WERROR=ON >/dev/null
cmake --build build/web-obj "$jobs"
if $run_tests; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
  exec node --test --test-reporter=spec tests/web/run_web_tests.mjs
fi
if $build_only; then exit 0; fi
exec python3 web/serve.py build/web --port "$port"
