#!/usr/bin/env bash
# Installs the build BUILD with `cmake --install` into a temporary prefix and checks the tree
# as a desktop and a shell would use it: the four programs run and say VERSION, the desktop
# entries and the AppStream metadata name what is installed and pass their validators, every
# icon lies where its size says, the manual pages render without a warning, and the
# completions parse. A validator or renderer that is not installed is left out, and said so.
#
#     check-install.sh CMAKE BUILD VERSION
set -uo pipefail
cmake=$1
build=$2
version=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! log=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
    echo "$log"
    exit 1
fi
share=$prefix/share

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
skip() {
    echo "not checked: $* is not installed"
}
have() {
    command -v "$1" >/dev/null
}

# The programs answer --version from the installed tree, without a display.
for program in vude vudegen reelmake reelmake-cli; do
    if [ ! -x "$prefix/bin/$program" ]; then
        fail "bin/$program is not installed"
    elif [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version)" != \
        "$program $version" ]; then
        fail "the installed $program does not say \"$program $version\""
    fi
done

# A PNG's width and height, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

for program in vude reelmake; do
    entry=$share/applications/$program.desktop
    if [ ! -f "$entry" ]; then
        fail "share/applications/$program.desktop is not installed"
    else
        if have desktop-file-validate; then
            desktop-file-validate "$entry" || fail "$program.desktop does not validate"
        fi
        exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        [ -x "$prefix/bin/$exec_program" ] ||
            fail "$program.desktop runs \"$exec_program\", which is not installed"
        icon=$(sed -n 's/^Icon=//p' "$entry")
        [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] ||
            fail "$program.desktop shows the icon \"$icon\", which is not installed"
    fi

    metainfo=$share/metainfo/com.korvane.$program.metainfo.xml
    if [ ! -f "$metainfo" ]; then
        fail "share/metainfo/com.korvane.$program.metainfo.xml is not installed"
    else
        if have appstreamcli; then
            appstreamcli validate --no-net "$metainfo" >/dev/null ||
                fail "$(appstreamcli validate --no-net "$metainfo")"
        fi
        launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
            "$metainfo")
        [ -f "$share/applications/$launchable" ] ||
            fail "$metainfo launches \"$launchable\", which is not installed"
        grep -q "<release version=\"$version\"" "$metainfo" ||
            fail "$metainfo does not list the release $version"
    fi

    for size in 16 32 48 64 128 256; do
        png=$share/icons/hicolor/${size}x${size}/apps/$program.png
        if [ ! -f "$png" ]; then
            fail "the $size-pixel icon of $program is not installed"
        elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
            fail "the ${size}x${size} icon of $program is $(png_size "$png") pixels"
        fi
    done
    [ -f "$share/icons/hicolor/scalable/apps/$program.svg" ] ||
        fail "the scalable icon of $program is not installed"
done
have desktop-file-validate || skip desktop-file-validate
have appstreamcli || skip appstreamcli

for tool in vudegen reelmake-cli; do
    page=$share/man/man1/$tool.1.gz
    if [ ! -f "$page" ]; then
        fail "share/man/man1/$tool.1.gz is not installed"
    elif ! gzip -t "$page"; then
        fail "$page is not a whole gzip file"
    else
        if have groff; then
            warnings=$(gzip -dc "$page" | groff -man -Tutf8 -ww -z 2>&1)
            [ -z "$warnings" ] || fail "groff warns about $tool.1: $warnings"
        fi
        if have man; then
            rendered=$(MANWIDTH=80 man -l "$page" 2>&1)
            grep -q "$tool $version" <<<"$rendered" ||
                fail "man -l $tool.1.gz does not show \"$tool $version\": $rendered"
        fi
    fi

    completion=$share/bash-completion/completions/$tool
    if [ ! -f "$completion" ]; then
        fail "share/bash-completion/completions/$tool is not installed"
    else
        bash -n "$completion" || fail "the completion of $tool does not parse"
    fi
done
have groff || skip groff
have man || skip man

[ "$failures" -eq 0 ]
