#!/usr/bin/env bash
# Makes the README's animated GIF of the demo dial (docs/reelmake-dial.gif) with reelmake-cli:
# examples/frames/draw-frames.py draws the frames into BUILD_DIR/reelmake-gif first.
#
#     scripts/make-demo-gif.sh build/default
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
frames=$build/reelmake-gif

rm -rf "$frames"
python3 "$root/examples/frames/draw-frames.py" "$frames" 60 240 180
"$build/reelmake/cli/reelmake-cli" --dir "$frames" --name dial_ --fps 20 \
    --out "$root/docs/reelmake-dial.gif"
