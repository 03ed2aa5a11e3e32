#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test: the browser build's tests in
# headless Chromium, every fuzz target for a fixed number of inputs (a long run: scripts/fuzz.sh)
# and the native tests (ctest).
#
# The three builds take turns, each with every core: the browser's first, as its tests take the
# longest, the sanitizers' last, so that ctest, whose window tests keep to the wall clock, runs
# on a quiet machine. The browser's tests and the fuzz targets run beside the builds after them,
# which make way for the tests (nice). A part's output goes to build/test-logs/<part>.log,
# printed at the end when the part failed; the status is that of the first part that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
parts=(web-build web-tests fuzz-build fuzz native-build ctest)

# Runs part $1, the command after it, with its output to its log, and says how it ended.
part() {
    local name=$1 begin=$SECONDS status=0
    shift
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
    if [ "$status" -eq 0 ]; then
        echo "$name: passed in $((SECONDS - begin)) s"
    else
        echo "$name: FAILED with status $status after $((SECONDS - begin)) s"
    fi
    return "$status"
}
build() { part "$1" nice -n 10 "${@:2}"; }

if build web-build scripts/web.sh --build-only; then
    part web-tests scripts/web.sh --test &
fi
if build fuzz-build scripts/fuzz.sh --build-only; then
    part fuzz nice -n 10 scripts/fuzz.sh --check &
fi
if build native-build sh -c 'cmake --preset test && cmake --build --preset test'; then
    wait
    part ctest ctest --preset test || true
fi
wait

status=0
for name in "${parts[@]}"; do
    [ -f "$logs/$name.status" ] || continue
    ended=$(cat "$logs/$name.status")
    [ "$ended" -eq 0 ] && continue
    echo "---- $name failed; its output ($logs/$name.log):"
    cat "$logs/$name.log"
    [ "$status" -ne 0 ] || status=$ended
done
[ "$status" -eq 0 ] && echo "every part passed in $SECONDS s"
exit "$status"
