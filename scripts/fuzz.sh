#!/usr/bin/env bash
# Fuzzes one file reader with libFuzzer for a number of seconds:
#
#   scripts/fuzz.sh objects|screens|bitmaps|icons|sheets|bmpframes|tgaframes SECONDS [more libFuzzer options]
#
# Builds the program in the fuzz preset (clang) first; ninja does nothing when it is up
# to date. The fuzzer works on a copy of fuzz/corpus/TARGET in build/fuzz/corpus-work/
# TARGET, which keeps the inputs it found between runs while the committed corpus stays
# as it is.
# Findings (crash-*, timeout-*, oom-*, leak-*) land in build/fuzz/findings/; replay one
# by running the target's program in build/fuzz/fuzz/ on it. The log of the last run is
# in build/fuzz/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "Usage: $0 objects|screens|bitmaps|icons|sheets|bmpframes|tgaframes SECONDS [libFuzzer options]" >&2
  exit 2
}

[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
# The library dictionary helps the readers of library text; the Targa reader prints image
# IDs, which would flood the log, so its standard output is closed.
options=(-dict=fuzz/library.dict)
case "$target" in
  objects) program=object_library_fuzz ;;
  screens) program=screen_library_fuzz ;;
  bitmaps) program=bitmap_fuzz ;;
  icons) program=icon_library_fuzz ;;
  sheets) program=contact_sheet_fuzz ;;
  bmpframes) program=bmp_frame_fuzz options=() ;;
  tgaframes) program=tga_frame_fuzz options=(-close_fd_mask=1) ;;
  *) usage ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz
cmake --build --preset fuzz --target "$program"

work=build/fuzz/corpus-work/$target
findings=build/fuzz/findings
mkdir -p "$work" "$findings"
cp fuzz/corpus/"$target"/* "$work"/

build/fuzz/fuzz/"$program" "$work" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  "${options[@]}" -artifact_prefix="$findings/$target-" -print_final_stats=1 \
  "$@" 2>&1 | tee build/fuzz/"$target".log
