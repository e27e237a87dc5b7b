#!/usr/bin/env bash
# Takes the README's pictures of the movie maker under Xvfb: its main dialog on the demo
# frames (docs/reelmake.png) and the progress window during a run (docs/reelmake-progress.png).
# The frames are drawn by examples/frames/draw-frames.py into BUILD_DIR/reelmake-demo, where
# the movie is written too; the compressor dialog is taken on the way
# (docs/reelmake-compressor.png). Needs xvfb, xdotool, imagemagick and python3:
#
#     scripts/screenshot-reelmake.sh build/default
set -euo pipefail

if [[ -z ${DISPLAY:-} || ${1:-} != --inside-xvfb ]]; then
    exec xvfb-run -a -s "-screen 0 1024x700x24" "$0" --inside-xvfb "${1:?usage: $0 BUILD_DIR}"
fi
build=$(cd "$2" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
demo=$build/reelmake-demo

# Enough frames that the run lasts a few seconds: the dial's 400 drawn ones, shown ten
# times over through hard links.
if [[ ! -e $demo/dial_3999.bmp ]]; then
    python3 "$root/examples/frames/draw-frames.py" "$demo" 400 320 240
    for number in $(seq 400 3999); do
        ln -f "$(printf '%s/dial_%04d.bmp' "$demo" $((number % 400)))" \
            "$(printf '%s/dial_%04d.bmp' "$demo" "$number")"
    done
fi
rm -f "$demo/out.avi"

cd "$demo"
"$build/reelmake/ui/reelmake" &
reelmake=$!
trap 'kill $reelmake 2>/dev/null || true' EXIT
dialog=$(xdotool search --sync --name '^Reelmake$' | head -1)
xdotool windowfocus --sync "$dialog"
xdotool windowmove "$dialog" 0 0
sleep 1
xdotool key alt+n
xdotool type --delay 50 dial_
sleep 1
# The picture of one window where it stands.
shoot() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$2"
}
shoot "$dialog" "$root/docs/reelmake.png"

# Create, then Motion JPEG, the compressor after "Full Frames", and OK.
xdotool key Return
sleep 2
xdotool key Down
sleep 1
compressor=$(xdotool search --name '^Video Compression$' | head -1)
shoot "$compressor" "$root/docs/reelmake-compressor.png"
xdotool key Return
# The run takes a few seconds: the picture is taken as soon as the window shows a frame.
for _ in $(seq 50); do
    progress=$(xdotool search --name '^Avi Creation Progress$' | head -1 || true)
    [[ -n $progress ]] && break
    sleep 0.1
done
sleep 0.5
shoot "${progress:?the progress window did not show}" "$root/docs/reelmake-progress.png"
