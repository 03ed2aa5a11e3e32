#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test: the browser build's tests in
# headless Chromium, every fuzz target for a fixed number of inputs (a long run: scripts/fuzz.sh),
# the Debian package's checks (scripts/package.sh, tests/package/) and the native tests (ctest).
#
# The four builds take turns, each with every core: the browser's first, as its tests take the
# longest, the sanitizers' last, so that ctest, whose window tests keep to the wall clock, runs
# on a quiet machine. The browser's tests, the fuzz targets and the package's checks run beside
# the builds after them, which make way for the tests (nice). A part's output goes to
# build/test-logs/<part>.log, printed at the end when the part failed. The last two lines sum
# up: the parts that passed, failed or did not run, by name, then their count; the status is
# that of the first part that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
parts=(web-build web-tests fuzz-build fuzz package-build package native-build ctest)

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
if build package-build scripts/package.sh; then
    part package tests/package/check_package.sh build/package/vortane_*.deb &
fi
if build native-build sh -c 'cmake --preset test && cmake --build --preset test'; then
    wait
    part ctest ctest --preset test || true
fi
wait

status=0
passed=()
failed=()
not_run=()  # the tests of a build that failed
for name in "${parts[@]}"; do
    if [ ! -f "$logs/$name.status" ]; then
        not_run+=("$name")
        continue
    fi
    ended=$(cat "$logs/$name.status")
    if [ "$ended" -eq 0 ]; then
        passed+=("$name")
        continue
    fi
    failed+=("$name")
    echo "---- $name failed; its output ($logs/$name.log):"
    cat "$logs/$name.log"
    [ "$status" -ne 0 ] || status=$ended
done

# The verdict, last: the parts by name, then their count alone on the closing line.
named() { if [ $# -eq 0 ]; then echo none; else echo "$*"; fi; }
verdict="passed: $(named "${passed[@]}"); failed: $(named "${failed[@]}")"
counts="${#passed[@]} passed, ${#failed[@]} failed"
if [ ${#not_run[@]} -gt 0 ]; then
    verdict+="; not run, as their build failed: ${not_run[*]}"
    counts+=", ${#not_run[@]} skipped"
fi
echo "test.sh, after $SECONDS s: $verdict"
echo "test.sh: $counts"
exit "$status"
