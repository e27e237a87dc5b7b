#!/usr/bin/env bash
# Builds the same 500-frame 640 x 480 movie with reelmake-cli and with the ffmpeg command-line
# tool, uncompressed with a soundtrack and as Motion JPEG, and the movies to share: a GIF of
# one palette and an H.264 MP4 with the soundtrack as AAC. Prints how long each took and
# the ratio (reelmake's time over ffmpeg's; the goals are 0.80 at most for Motion JPEG and
# 0.40 at most uncompressed):
#
#   bench/reelmake-vs-ffmpeg.sh [path of reelmake-cli]
#
# The frames and the soundtrack are made first, outside the timings; each build runs three
# times and its fastest run counts, the one a busy machine disturbed least.
set -euo pipefail
cd "$(dirname "$0")/.."
reelmake=${1:-build/default/reelmake/cli/reelmake-cli}
[ -x "$reelmake" ] || { echo "No reelmake-cli at $reelmake; build it first." >&2; exit 2; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc=size=640x480:rate=15 -frames 500 -start_number 0 \
  "$work/frame%03d.bmp"
ffmpeg -v error -f lavfi -i sine=duration=34 -ac 2 "$work/sound.wav"

# The fastest of three runs of a command, in seconds.
fastest() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    best=$(echo "$start $end ${best:-0}" | awk '{t = $2 - $1; if ($3 == 0 || t < $3) print t; else print $3}')
  done
  echo "$best"
}

# compare NAME EXTENSION REELMAKE-ARGUMENTS..., ffmpeg's arguments in ffmpegArguments.
compare() {
  local name=$1 extension=$2 reelmakeTime ffmpegTime
  shift 2
  reelmakeTime=$(fastest "$reelmake" --dir "$work" --name frame --out "$work/reelmake.$extension" "$@")
  ffmpegTime=$(fastest ffmpeg -y -v error -framerate 15 -i "$work/frame%03d.bmp" "${ffmpegArguments[@]}" \
    "$work/ffmpeg.$extension")
  awk -v name="$name" -v r="$reelmakeTime" -v f="$ffmpegTime" 'BEGIN {
    printf "%-28s reelmake-cli %6.3f s   ffmpeg %6.3f s   ratio %.2f\n", name, r, f, r / f }'
}

ffmpegArguments=(-i "$work/sound.wav" -c:v rawvideo -pix_fmt bgr24 -c:a copy)
compare "uncompressed, with sound" avi --wav "$work/sound.wav"
# Quality 9333 is quantiser 3 for reelmake-cli, as -q:v 3 is for ffmpeg; both 4:2:0.
ffmpegArguments=(-c:v mjpeg -q:v 3 -pix_fmt yuvj420p)
compare "Motion JPEG, quantiser 3" avi --codec mjpeg --quality 9333
# One palette for the whole movie, from every frame, without dithering.
ffmpegArguments=(-vf "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=none")
compare "GIF, one palette" gif
# Rate factor 11 is reelmake-cli's MP4 quality, its tuning the same; a key frame every 150.
ffmpegArguments=(-i "$work/sound.wav" -c:v libx264 -crf 11 -tune zerolatency -g 150
  -keyint_min 150 -pix_fmt yuv420p -c:a aac -b:a 192k -movflags +faststart)
compare "MP4 H.264 + AAC sound" mp4 --key 150 --wav "$work/sound.wav"
