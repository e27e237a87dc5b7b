#!/usr/bin/env bash
# Takes the README's picture of the contact sheet that `vudegen --render-all` makes: renders
# the demo's screens at one picture pixel per matrix pixel into BUILD_DIR/contact-sheet and
# writes docs/contact-sheet.png of its index.html with headless Chromium (on PATH, or named
# by CHROMIUM), trimmed to the page's contents when ImageMagick's convert is there:
#
#     scripts/screenshot-contact-sheet.sh build/default
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sheet=$build/contact-sheet
picture=$root/docs/contact-sheet.png
chromium=$(command -v "${CHROMIUM:-chromium}") || {
    echo "$0: no browser \"${CHROMIUM:-chromium}\" found (scripts/install-deps.sh installs chromium)" >&2
    exit 1
}

# The icon library names its bitmaps relative to the repository's root.
cd "$root"
"$build/designer/cli/vudegen" --no-profile --set LibPath=examples/demo/lib/ \
    --set IcoPath=examples/demo/icons/ --scale 1 --render-all "$sheet"

# A profile of its own, and a home folder, so that the user's are left alone.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$profile/chromium"
       --hide-scrollbars "--window-size=940,560" --virtual-time-budget=5000)
# Chromium refuses to start as root with its sandbox.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
HOME=$profile "$chromium" "${flags[@]}" --screenshot="$picture" "$sheet/index.html" \
    2>"$profile/chromium.log" || { cat "$profile/chromium.log" >&2; exit 1; }

# The window is a little larger than the demo's sheet; trimming leaves the page's own margin
# around its contents, in the colour of the page. Without the dates ImageMagick would add, an
# unchanged sheet gives the same file again.
if convert -version 2>/dev/null | grep -q '^Version: ImageMagick'; then
    background=$(convert "$picture" -format '%[pixel:p{0,0}]' info:)
    convert "$picture" -trim +repage -bordercolor "$background" -border 16 \
        -define png:exclude-chunks=date,time "$picture"
fi
