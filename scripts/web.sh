#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it on a local port (it prints the address).
#   scripts/web.sh [--build-only] [--port N]
# The native build in build/web-native makes the stand-in VORTANE.EXE (and the native program the
# web tests compare with); the wasm32-wasi build in build/web-obj makes vortane.wasm.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
port=8014
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --port) port="$2"; shift ;;
    *) echo "vortane: web.sh: unknown argument '$1' (use --build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done
scripts/install-deps.sh web
jobs="-j$(( $(nproc) < 2 ? 1 : 2 ))"
cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_TESTS=OFF \
  -DVORTANE_WINDOW=OFF >/dev/null
cmake --build build/web-native "$jobs" --target vortane
cmake -S web -B build/web-obj -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
  -DVORTANE_WEB_OUT="$PWD/build/web" -DVORTANE_WEB_DATA_FILE="$PWD/build/web-native/VORTANE.EXE" \
  >/dev/null
cmake --build build/web-obj "$jobs"
if $build_only; then exit 0; fi
exec python3 web/serve.py build/web --port "$port"
