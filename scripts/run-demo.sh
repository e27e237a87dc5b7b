#!/usr/bin/env bash
# Starts the designer on the demo thermostat of examples/demo, from a build folder:
#
#     scripts/run-demo.sh build/default [ARGUMENTS FOR vude]
#
# Everything the designer and the libraries under it keep between runs goes into
# BUILD_DIR/demo-home (its profile, Qt's and fontconfig's caches), never into the user's
# home folder. The first run copies the demo to BUILD_DIR/demo, so that what is saved in
# the designer changes that copy and not the repository, and writes a profile that opens
# the copy, with Write Source writing to BUILD_DIR/demo/generated and File Open offering
# the main screen. Later runs keep the copy and the profile as the designer left them;
# remove BUILD_DIR/demo and BUILD_DIR/demo-home to start afresh.
set -euo pipefail

if [[ $# -lt 1 || $1 == -h || $1 == --help ]]; then
    echo "usage: $0 BUILD_DIR [ARGUMENTS FOR vude]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vude="$build/designer/app/vude"
if [[ ! -x $vude ]]; then
    echo "$0: $vude is not there; build it first (cmake --build --preset default)" >&2
    exit 1
fi

demo="$build/demo"
# The profile stores the folders as text between double quotes, in which a backslash or
# a quote would be read as an escape; and the icon library reads the first "~" of a
# bitmap's path as the name of its graphics folder.
if [[ $demo == *[\"\\~]* ]]; then
    echo "$0: the demo cannot live in $demo: a folder name with \", \\ or ~ in it" >&2
    exit 1
fi

home="$build/demo-home"
export XDG_CONFIG_HOME="$home/config"
export XDG_CACHE_HOME="$home/cache"
export XDG_DATA_HOME="$home/data"
export XDG_STATE_HOME="$home/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    # Qt wants a private runtime folder and falls back to one of its own in /tmp.
    export XDG_RUNTIME_DIR="$home/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi

if [[ ! -d $demo ]]; then
    # Copied under another name and renamed when complete, so that an interrupted copy
    # is never taken for the demo.
    partial=$(mktemp -d "$build/.demo.XXXXXX")
    cp -R "$source_root/examples/demo/." "$partial"
    # The repository's icon library finds its bitmaps relative to the repository's
    # root; the copy finds them in its own icon folder, wherever the designer starts.
    DEMO_ICON_ROOT="$demo/icons/" awk '
        rootFollows { print ENVIRON["DEMO_ICON_ROOT"] "\r"; rootFollows = 0; next }
        /^#libroot\r?$/ { rootFollows = 1 }
        { print }
    ' "$partial/icons/im_icons.dat" >"$partial/icons/im_icons.dat.new"
    mv "$partial/icons/im_icons.dat.new" "$partial/icons/im_icons.dat"
    chmod 755 "$partial"
    mv "$partial" "$demo"
fi
mkdir -p "$demo/generated"

profile="$XDG_CONFIG_HOME/Korvane/Vude.conf"
if [[ ! -e $profile ]]; then
    mkdir -p "$(dirname "$profile")"
    # QSettings' own layout: section "Settings\Libraries" and key "LibPath" are the key
    # Libraries\LibPath of group [Settings].
    cat >"$profile.new" <<EOF
[Settings]
Libraries\\LibPath="$demo/lib/"
Libraries\\IcoPath="$demo/icons/"
Output\\ObjOutPath="$demo/generated/"
Output\\EvtOutPath="$demo/generated/"
Application\\DefaultZoom=4
Application\\LastSelScr=SCR_MAIN_MENU
EOF
    mv "$profile.new" "$profile"
fi

exec "$vude" "$@"
