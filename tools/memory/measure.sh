#!/bin/sh
# Memory figures over repeated drops: the peak resident memory of a headless run in each phase, the
# title before the first drop, the first drop's loading, each drop (from its scene to the next title)
# and each title after it. Plays the two-drops script followed by more drops from the title.
#   sh tools/memory/measure.sh [GAME_BINARY] [DROPS] [-- EXTRA GAME OPTIONS]
# EXTRA options, for example --screenshot DIR --screenshot-every 100000, draw every frame with the
# software renderer, as a window would (without them nothing is drawn).
# With TZ_MEMORY_WINDOW=1 the game runs in a window on a virtual display (xvfb-run) at real time instead,
# and is ended once it has been back on the title after the last drop for a few seconds; set
# SDL_RENDER_DRIVER=software as well for SDL's software renderer there.
# Prints one line: "memory MB: title 73.2; loading drop1 82.0; drop1 91.8; title after drop1 77.4; ...".
set -eu
game=${1:-build/release/app/tumblezot}
drops=${2:-4}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
case "$drops" in *[!0-9]* | "" | 0 | 1) echo "measure: DROPS is a number of at least 2" >&2; exit 2 ;; esac
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The two-drops script, then the second drop's steps (title to title) again for every further drop.
script="$here/tests/data/drop/two_drops_script.json"
awk -v extra=$((drops - 2)) '
    { lines[NR] = $0 }
    /"wait": "scene", "name": "Title"/ { titles++; if (titles == 2) from = NR }
    END {
        for (i = 1; i < NR; i++) {
            line = lines[i]
            if (i == NR - 1 && extra > 0) line = line ","
            print line
        }
        for (k = 0; k < extra; k++)
            for (i = from; i < NR; i++) {
                line = lines[i]
                if (i == NR - 1 && k < extra - 1) line = line ","
                print line
            }
        print lines[NR]
    }' "$script" > "$work/script.json"

frames=$((2000 + drops * 3200))
: > "$work/log"
if [ "${TZ_MEMORY_WINDOW:-0}" = 1 ]; then
    # The game replaces the shell whose id is written, so that id is the game's own.
    xvfb-run -a -s "-screen 0 1280x720x24" sh -c 'echo $$ > "$0/pid"; exec "$@"' "$work" \
        "$game" --seed 7 --data-dir "$work/data" --script "$work/script.json" "$@" > "$work/log" 2>&1 &
    runner=$!
    while [ ! -s "$work/pid" ] && kill -0 "$runner" 2>/dev/null; do sleep 0.05; done
    pid=$(cat "$work/pid" 2>/dev/null || echo "$runner")
else
    "$game" --headless --frames "$frames" --seed 7 --data-dir "$work/data" --script "$work/script.json" "$@" \
        > "$work/log" 2>&1 &
    pid=$!
    runner=$pid
fi

# The phase from the log's loader lines.
phase() {
    games=$(grep -c "Finishing load to Game" "$work/log" || true)
    if [ "$games" -eq 0 ]; then
        if grep -q "Starting background load to Game" "$work/log"; then echo "loading drop1"; else echo "title"; fi
    elif [ "$(grep "LOADER: Finishing load to" "$work/log" | tail -n 1)" = "LOADER: Finishing load to Title" ]; then
        echo "title after drop$games"
    else
        echo "drop$games"
    fi
}

: > "$work/samples"
last="title after drop$drops"
settled=0
while [ -r "/proc/$pid/status" ]; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    now=$(phase)
    [ -n "$rss" ] && echo "$now	$rss" >> "$work/samples"
    if [ "${TZ_MEMORY_WINDOW:-0}" = 1 ] && [ "$now" = "$last" ]; then
        # A window runs until it is closed: five seconds on the last title, then it is asked to quit.
        settled=$((settled + 1))
        [ "$settled" -eq 100 ] && kill -TERM "$pid" 2>/dev/null || true
    fi
    sleep 0.05
done
status=0
wait "$runner" || status=$?

awk -F '\t' '
    !($1 in peak) { order[++n] = $1; peak[$1] = 0 }
    $2 > peak[$1] { peak[$1] = $2 }
    END {
        line = "memory MB:"
        for (i = 1; i <= n; i++) line = line sprintf("%s %s %.1f", i > 1 ? ";" : "", order[i], peak[order[i]] / 1024)
        print line
    }' "$work/samples"
# A window's run can go another way than the headless one (its frames are not all 1/60 s) and miss a step
# of the script: the phases it reached are still printed above.
[ "$status" -eq 0 ] || { echo "measure: the game failed" >&2; tail -n 5 "$work/log" >&2; exit 1; }
