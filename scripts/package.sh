#!/usr/bin/env bash
# Makes the Debian package of the game: build/package/vortane_VERSION_ARCH.deb.
#   scripts/package.sh          a build with /usr as its prefix (and the programs' links in
#                               /usr/games), packed by `cpack -G DEB`
#   scripts/package.sh --test   that, then the package's checks (tests/package/check_package.sh):
#                               its fields and files, lintian, an install with apt-get into a
#                               clean root and the installed game run headless
# The compiler takes Debian's build flags (dpkg-buildflags: hardening, optimisation) where the
# machine has them; elsewhere it builds as Release.
set -euo pipefail
cd "$(dirname "$0")/.."
test=no
case "${1:-}" in
    --test) test=yes ;;
    "") ;;
    *)
        echo "usage: scripts/package.sh [--test]" >&2
        exit 2
        ;;
esac
scripts/install-deps.sh package

dir=build/package
mkdir -p "$dir"
build_type=Release
if command -v dpkg-buildflags >/dev/null 2>&1; then
    # CMake takes CXXFLAGS and LDFLAGS from the environment when it first configures a tree.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
    export CXXFLAGS LDFLAGS
    build_type=None  # the flags' own optimisation, as Debian's packages build
fi
# Runs the command after $1 with its output to the log $1, printed when it fails.
logged() {
    local log=$dir/$1.log
    shift
    "$@" >"$log" 2>&1 || {
        local status=$?
        cat "$log"
        echo "vortane: package.sh: '$*' failed (its output: $log)" >&2
        exit "$status"
    }
}
# Debian keeps games' programs in /usr/games.
logged configure cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DVORTANE_TESTS=OFF
logged build cmake --build "$dir"
rm -f "$dir"/vortane_*.deb
logged cpack sh -c "cd '$dir' && cpack -G DEB"
deb=$(echo "$dir"/vortane_*.deb)
if [ ! -f "$deb" ]; then
    cat "$dir/cpack.log"
    echo "vortane: package.sh: cpack made no package" >&2
    exit 1
fi
echo "package: $deb ($(stat -c %s "$deb") bytes)"
[ "$test" = no ] || tests/package/check_package.sh "$deb"
