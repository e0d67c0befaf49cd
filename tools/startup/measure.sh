#!/bin/sh
# Start-up figure: how long a new player waits from the program's start to the title's first frame.
# Finds the first headless frame that shows the title (a fresh data dir each run, fixed seed), then
# times whole runs of that many frames from the process start.
#   sh tools/startup/measure.sh [GAME_BINARY] [RUNS]
# Prints one line: the frame, its game time, the wait beyond the logo's own 4.25 s, and the median
# wall and CPU time of the headless runs (the program's own start-up and the frames' work, unthrottled).
set -eu
game=${1:-build/release/app/tumblezot}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scene active after n frames of a fresh start.
scene_after() {
    rm -rf "$work/data"
    "$game" --headless --frames "$1" --seed 1 --data-dir "$work/data" 2>"$work/log" |
        sed -n 's/^headless: .*, scene \(.*\)$/\1/p'
}

# The last frame before the title: the loading switch runs at the end of a frame, so the title is
# drawn first in the frame after it.
lo=0
hi=256
while [ "$(scene_after $hi)" != "Title" ]; do
    lo=$hi
    hi=$((hi * 2))
    if [ $hi -gt 16384 ]; then
        echo "startup: the title never came within 16384 frames" >&2
        exit 1
    fi
done
while [ $((hi - lo)) -gt 1 ]; do
    mid=$(((lo + hi) / 2))
    if [ "$(scene_after $mid)" = "Title" ]; then hi=$mid; else lo=$mid; fi
done
first=$((hi + 1))

i=0
: >"$work/walls"
: >"$work/cpus"
while [ $i -lt "$runs" ]; do
    rm -rf "$work/data"
    /usr/bin/time -f "%e %U %S" -o "$work/time" \
        "$game" --headless --frames "$first" --seed 1 --data-dir "$work/data" >/dev/null 2>&1
    awk '{print $1}' "$work/time" >>"$work/walls"
    awk '{printf "%.2f\n", $2 + $3}' "$work/time" >>"$work/cpus"
    i=$((i + 1))
done
median() { sort -n "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
echo "$first" "$(median "$work/walls")" "$(median "$work/cpus")" | awk '{game = $1 / 60.0;
    printf "startup: title first drawn in frame %d = %.3f s game time, %.3f s beyond the 4.25 s logo; headless run to it %.2f s wall, %.2f s CPU (medians of '"$runs"' runs)\n",
    $1, game, game - 4.25, $2, $3}'
