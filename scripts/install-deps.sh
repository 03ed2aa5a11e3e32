#!/usr/bin/env bash
# Installs what the build needs and the machine lacks, with apt (Debian, Ubuntu), dnf (Fedora)
# or pacman (Arch).
#
#   scripts/install-deps.sh play   what building and playing the game needs
#   scripts/install-deps.sh test   that, and what the tests, benchmarks and fuzz targets need
#                                  (the default), the browser build's and its tests' included
#   scripts/install-deps.sh web    what the browser build (scripts/web.sh) needs
#   scripts/install-deps.sh package  what making the Debian package (scripts/package.sh) needs
#
# Each need is looked for on the machine itself (a command, a pkg-config module, the fuzzer
# runtime), so that tools installed any way count. Where nothing is missing it installs nothing
# and never asks for root; otherwise it uses sudo when not run as root.
set -euo pipefail

set_name=${1:-test}
case "$set_name" in
    play | test | web | package) ;;
    *)
        echo "usage: scripts/install-deps.sh [play|test|web|package]" >&2
        exit 2
        ;;
esac

# One need a line: the sets it belongs to, how to find it, and its package for apt, dnf, pacman.
# How to find it: cmd:NAME a command on PATH; pc:NAME a pkg-config module; fuzzer clang's
# libFuzzer runtime; file:PATH a file the package installs (the wasm32 libraries). A package
# name - means that manager has none: the need is told, not installed, and what needs it skips.
needs='
play+test+web+package cmd:g++          g++               gcc-c++                  gcc
play+test+web+package cmd:cmake        cmake             cmake                    cmake
play+test+web+package cmd:ninja        ninja-build       ninja-build              ninja
play+test+web+package cmd:pkg-config   pkg-config        pkgconf-pkg-config       pkgconf
play+test+web+package pc:libpng        libpng-dev        libpng-devel             libpng
play+test+web+package pc:sdl2      libsdl2-dev       SDL2-devel               sdl2
test      pc:gtest         libgtest-dev      gtest-devel              gtest
test      pc:gmock         libgmock-dev      gmock-devel              gtest
test      pc:benchmark     libbenchmark-dev  google-benchmark-devel   benchmark
test      cmd:Xvfb         xvfb              xorg-x11-server-Xvfb     xorg-server-xvfb
test      cmd:xdotool      xdotool           xdotool                  xdotool
test      cmd:xwininfo     x11-utils         xwininfo                 xorg-xwininfo
test      cmd:xprop        x11-utils         xprop                    xorg-xprop
test      cmd:openbox      openbox           openbox                  openbox
test      cmd:clang        clang             clang                    clang
test      fuzzer           libclang-rt-14-dev compiler-rt             compiler-rt
test      cmd:desktop-file-validate desktop-file-utils desktop-file-utils desktop-file-utils
test      cmd:appstreamcli appstream         appstream                appstream
test      cmd:groff        groff-base        groff-base               groff
package+test cmd:dpkg-shlibdeps dpkg-dev      dpkg-dev                 dpkg
package+test cmd:file      file              file                     file
test      cmd:lintian      lintian           -                        -
test      cmd:debootstrap  debootstrap       debootstrap              debootstrap
web+test  cmd:clang++-19   clang-19          clang                    clang
web+test  cmd:wasm-ld-19   lld-19            lld                      lld
web+test  file:/usr/include/wasm32-wasi/stdio.h wasi-libc wasi-libc-devel wasi-libc
web+test  file:/usr/lib/llvm-19/lib/wasm32-wasi/libc++.a libc++-19-dev-wasm32 wasi-libc++ wasi-libc++
web+test  file:/usr/lib/llvm-19/lib/wasm32-wasi/libc++abi.a libc++abi-19-dev-wasm32 wasi-libc++abi wasi-libc++abi
web+test  file:/usr/lib/llvm-19/lib/clang/19/lib/wasi/libclang_rt.builtins-wasm32.a libclang-rt-19-dev-wasm32 wasi-compiler-rt wasi-compiler-rt
web+test  cmd:wasm-opt     binaryen          binaryen                 binaryen
web+test  cmd:python3      python3           python3                  python
web+test  cmd:node         nodejs            nodejs                   nodejs
web+test  cmd:npm          npm               npm                      npm
web+test  cmd:chromium     chromium          chromium                 chromium
'

has_fuzzer_runtime() {
    command -v clang >/dev/null 2>&1 || return 1
    local dir
    dir=$(clang --print-runtime-dir 2>/dev/null) || return 1
    # Older clang names the file by architecture; newer keeps one directory per target.
    [ -e "$dir/libclang_rt.fuzzer-$(uname -m).a" ] || [ -e "$dir/libclang_rt.fuzzer.a" ]
}

present() {
    case "$1" in
        cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
        pc:*) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "${1#pc:}" ;;
        fuzzer) has_fuzzer_runtime ;;
        file:*) [ -e "${1#file:}" ] ;;
    esac
}

if command -v apt-get >/dev/null 2>&1; then
    manager=apt column=3
elif command -v dnf >/dev/null 2>&1; then
    manager=dnf column=4
elif command -v pacman >/dev/null 2>&1; then
    manager=pacman column=5
else
    manager='' column=3
fi

missing=()
wanted=()
while read -r sets probe apt dnf pacman; do
    [ -n "$sets" ] || continue
    [[ "+$sets+" == *"+$set_name+"* ]] || continue
    present "$probe" && continue
    wanted+=("${probe#*:}")
    case "$column" in
        3) package=$apt ;;
        4) package=$dnf ;;
        5) package=$pacman ;;
    esac
    if [ "$package" = - ]; then
        echo "No ${manager:-system} package gives ${probe#*:}: what needs it is skipped." >&2
        continue
    fi
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
done <<<"$needs"
[ ${#missing[@]} -eq 0 ] && exit 0

if [ -z "$manager" ]; then
    echo "Missing: ${wanted[*]}. Install them with your system's packages (apt, dnf and pacman" \
        "are known to scripts/install-deps.sh), or see the README for building by hand." >&2
    exit 1
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing with $manager: ${missing[*]}"
case "$manager" in
    apt)
        "${sudo[@]}" apt-get update -qq
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}"
        ;;
    dnf) "${sudo[@]}" dnf install -y "${missing[@]}" ;;
    pacman) "${sudo[@]}" pacman -S --needed --noconfirm "${missing[@]}" ;;
esac
