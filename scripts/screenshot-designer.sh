#!/usr/bin/env bash
# Takes the README's picture of the designer: starts it on the demo under Xvfb (through
# run-demo.sh, so nothing is written into the home folder), opens the main screen at zoom 6
# and writes docs/designer.png. Needs xvfb, xdotool and imagemagick:
#
#     scripts/screenshot-designer.sh build/default
set -euo pipefail

if [[ -z ${DISPLAY:-} || ${1:-} != --inside-xvfb ]]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" --inside-xvfb "${1:?usage: $0 BUILD_DIR}"
fi
build=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/scripts/run-demo.sh" "$build" &
designer=$!
trap 'kill $designer 2>/dev/null || true' EXIT
sleep 3
window=$(xdotool search --name '^Vude$' | head -1)
xdotool windowfocus --sync "$window"
xdotool windowsize "$window" 1100 760
xdotool windowmove "$window" 0 0
sleep 1
# File Open shows the library browser with the main menu screen selected, as the demo's
# profile remembers it.
xdotool key ctrl+o
sleep 1
xdotool key Return
sleep 1
xdotool windowfocus --sync "$window"
xdotool key equal equal
sleep 1
import -window root -crop 1100x760+0+0 "$root/docs/designer.png"
