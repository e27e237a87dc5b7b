#!/usr/bin/env bash
# Takes the pictures of the designer that the README and the user guide show: starts it on
# the demo under Xvfb (through run-demo.sh, so nothing is written into the home folder) and
# writes docs/designer.png (the main screen at zoom 6), the guide's pictures in docs/guide/,
# docs/help.png (the Help window) and docs/insert-graphic.png (Insert Graphic previewing an
# icon). Needs xvfb, xdotool and imagemagick:
#
#     scripts/screenshot-designer.sh build/default
#
# The Help window shows the guide's pictures as they were built into the program: after
# they changed, build again and run this once more for docs/help.png.
set -euo pipefail

if [[ -z ${DISPLAY:-} || ${1:-} != --inside-xvfb ]]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" --inside-xvfb "${1:?usage: $0 BUILD_DIR}"
fi
build=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
guide=$root/docs/guide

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

# The picture of one window where it stands.
shoot() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$2"
}
# The picture of the window captioned $1, once it shows.
shootWindow() {
    local shown=
    for _ in $(seq 50); do
        shown=$(xdotool search --name "^$1\$" | head -1 || true)
        [[ -n $shown ]] && break
        sleep 0.1
    done
    sleep 0.5
    shoot "${shown:?"$1" did not show}" "$2"
}
# Without a window manager, a dialog that closes leaves the keyboard to nobody.
backToDesigner() {
    sleep 0.5
    xdotool windowfocus --sync "$window"
}

# The guide's pictures fit the Help window: the main window smaller, at the demo's zoom, with
# the schedule button (the third item) selected.
xdotool windowsize "$window" 800 560
xdotool key minus minus Tab Tab Tab
sleep 1
shoot "$window" "$guide/main-window.png"
xdotool key Return
shootWindow 'Object Properties' "$guide/object-properties.png"
xdotool key Escape
backToDesigner
xdotool key ctrl+o
shootWindow 'Open Screen' "$guide/library-browser.png"
# The status bar is the first screen of the first group, BARS, which opens for it.
xdotool key Home Right Down Return
backToDesigner
# WIFI selected, which Open and Remove are offered for.
xdotool key alt+m c
sleep 1
xdotool key Down
shootWindow 'SCR_STATUS_BAR Customisations' "$guide/customisations.png"
xdotool key Escape
backToDesigner
xdotool key alt+v o
shootWindow 'VUDE Settings' "$guide/settings.png"
xdotool key Escape
backToDesigner

xdotool key F1
shootWindow 'Vude Help' "$root/docs/help.png"
xdotool key Escape
backToDesigner

# Insert Graphic needs an object without an icon: the next object gives its icon up first
# (Object > Remove Icon, the first enabled entry after New Object), then Object > Attach Icon
# from Library shows the first group's first icon.
xdotool key Tab
xdotool key alt+o Down Return
sleep 0.5
xdotool key alt+o Down Return
sleep 1
xdotool key Home Tab Down Up
shootWindow 'Insert Graphic from Library...' "$root/docs/insert-graphic.png"
xdotool key Escape
# Undone, so that the demo is left unchanged and no recovery copy outlives the designer.
backToDesigner
xdotool key ctrl+z
sleep 1
