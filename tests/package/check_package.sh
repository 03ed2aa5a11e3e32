#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh makes, as a player's system would take it:
#   - its control fields (name, version, section, the libraries it depends on) and its files
#     (the programs and their links, the data file, desktop entry, metainfo, icons, manual page,
#     copyright and changelog), with dpkg-deb --info and --contents;
#   - lintian, which must report no error (its warnings are printed);
#   - the game installed from it with `apt-get install ./vortane_*.deb` into a clean Debian root
#     (debootstrap, kept in build/package/clean-root-base and copied for each check), and started
#     there from the PATH, headless, to the shareware notice;
#   - the game unpacked into a folder and started there the same way.
# A check whose tool is missing, or that needs root, says so and is skipped.
#   tests/package/check_package.sh DEB
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."
work=build/package/check
rm -rf "$work"
mkdir -p "$work"
version=$(sed -n 's/^project(vortane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
skip() { echo "skipped: $*"; }

# The fields.
dpkg-deb --info "$deb" >"$work/info.txt"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vortane ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
for library in libc6 libstdc++6 libpng16-16 libsdl2-2.0-0; do
    [[ ", $(field Depends)," == *", $library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
echo "fields: $(field Package) $(field Version) $(field Architecture), $(field Installed-Size) KiB"
echo "depends: $(field Depends)"

# The files, with the links' targets and the modes that matter.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $1, substr($0, index($0, "./")) }')
has() {
    grep -qxF -- "$1" <<<"$contents" || fail "the package lacks '$1'"
}
has "lrwxrwxrwx ./usr/games/vortane -> ../lib/vortane/vortane"
has "lrwxrwxrwx ./usr/games/vortane-data -> ../lib/vortane/vortane-data"
has "-rwxr-xr-x ./usr/lib/vortane/vortane"
has "-rwxr-xr-x ./usr/lib/vortane/vortane-data"
has "-rw-r--r-- ./usr/lib/vortane/VORTANE.EXE"
has "-rw-r--r-- ./usr/share/applications/io.github.vortane.Vortane.desktop"
has "-rw-r--r-- ./usr/share/metainfo/io.github.vortane.Vortane.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
    has "-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/io.github.vortane.Vortane.png"
done
has "-rw-r--r-- ./usr/share/man/man6/vortane.6.gz"
has "-rw-r--r-- ./usr/share/man/man6/vortane-data.6.gz"
has "-rw-r--r-- ./usr/share/doc/vortane/copyright"
has "-rw-r--r-- ./usr/share/doc/vortane/changelog.gz"
has "-rw-r--r-- ./usr/share/doc/vortane/README.md"
has "-rw-r--r-- ./usr/share/doc/vortane/standin/README.md"
echo "files: $(wc -l <<<"$contents") entries"

# lintian: no error.
if command -v lintian >/dev/null 2>&1; then
    if lintian --fail-on error --pedantic "$deb" >"$work/lintian.txt" 2>&1; then
        echo "lintian: no error ($(grep -c '^[WIP]:' "$work/lintian.txt" || true) warnings and notes)"
    else
        fail "lintian reports errors"
    fi
    grep -E '^[EWIP]:' "$work/lintian.txt" || true
else
    skip "lintian is not installed (scripts/install-deps.sh test installs it)"
fi

# Whether the dump $1 of a game's screen shows the shareware notice; $2 names the game.
notice_of() {
    grep -q "S H A R E W A R E" "$1" || fail "$2 did not show the shareware notice"
}

# Unpacked into a folder: the program found through its link, the data file beside it.
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
(cd "$work" && PATH="$PWD/unpacked/usr/games:$PATH" vortane --headless --until 1 \
    --dump exit:"$PWD/unpacked-screen.txt") && status=0 || status=$?
[ "$status" -eq 124 ] || fail "the unpacked game ended with status $status, not 124"
notice_of "$work/unpacked-screen.txt" "the unpacked game"
echo "unpacked: the game from usr/games/vortane ran headless to the notice"

# apt-get install into a clean root.
. /etc/os-release
base=build/package/clean-root-base
root=$work/root
if [ "$(id -u)" -ne 0 ]; then
    skip "the install into a clean root needs root (chroot and mount)"
elif [ "${ID:-}" != debian ] || [ -z "${VERSION_CODENAME:-}" ]; then
    skip "the install into a clean root is made for Debian (this is ${PRETTY_NAME:-unknown})"
elif ! command -v debootstrap >/dev/null 2>&1; then
    skip "debootstrap is not installed (scripts/install-deps.sh test installs it)"
else
    began=$SECONDS
    if [ ! -x "$base/usr/bin/apt-get" ]; then
        rm -rf "$base"
        debootstrap --variant=minbase "$VERSION_CODENAME" "$base" http://deb.debian.org/debian \
            >"$work/debootstrap.log" 2>&1 || {
            tail -20 "$work/debootstrap.log"
            fail "debootstrap could not make a clean $VERSION_CODENAME root"
        }
    fi
    if [ -x "$base/usr/bin/apt-get" ]; then
        cp -a "$base" "$root"
        cp "$deb" "$root/tmp/"
        # A mount namespace of its own: /proc, which the program finds itself by, is gone with it.
        unshare --mount --fork chroot "$root" /usr/bin/env -i HOME=/root \
            PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DEBIAN_FRONTEND=noninteractive \
            sh -c "mount -t proc proc /proc && apt-get update -qq &&
                apt-get install -y -qq --no-install-recommends ./tmp/$(basename "$deb") &&
                cd /tmp && { vortane --headless --until 1 --dump exit:/tmp/screen.txt; \
                echo \$? >/tmp/status; }" >"$work/install.log" 2>&1 || {
            tail -20 "$work/install.log"
            fail "apt-get install ./$(basename "$deb") into the clean root failed"
        }
        if [ -f "$root/tmp/status" ]; then
            [ "$(cat "$root/tmp/status")" -eq 124 ] ||
                fail "the installed game ended with status $(cat "$root/tmp/status"), not 124"
            notice_of "$root/tmp/screen.txt" "the installed game"
            echo "installed: apt-get install into a clean $VERSION_CODENAME root" \
                "($(grep -c '^Setting up' "$work/install.log") packages set up) and the game" \
                "from the PATH ran headless to the notice, in $((SECONDS - began)) s"
        fi
        rm -rf "$root"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "package: $failures checks failed"
    exit 1
fi
echo "package: every check passed"
