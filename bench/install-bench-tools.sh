#!/bin/sh
# The benchmark's own tools, which no build or test needs: DOSBox, which the window benchmark runs
# side by side with the game, and nasm, which assembles the DOS program it runs there.
set -eu
missing=""
command -v dosbox >/dev/null 2>&1 || missing="$missing dosbox"
command -v nasm >/dev/null 2>&1 || missing="$missing nasm"
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
if command -v apt-get >/dev/null 2>&1; then
    $sudo apt-get install -y $missing
elif command -v dnf >/dev/null 2>&1; then
    $sudo dnf install -y $missing
elif command -v pacman >/dev/null 2>&1; then
    $sudo pacman -S --needed --noconfirm $missing
else
    echo "install-bench-tools.sh: install$missing by hand" >&2
    exit 1
fi
