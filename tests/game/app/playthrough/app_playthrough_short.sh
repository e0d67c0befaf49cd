#!/bin/sh
# The short play-through of tools/playthrough/run on the built program, seed 7, in a fresh work folder.
# It plays the given phase, or without one the phases whose scripts are there (all of them once every phase
# has landed).
# Usage: app_playthrough_short.sh <tools/playthrough/run> <tumblezot> <work folder> [phase]
set -eu
run="$1"
game="$2"
work="$3"
only="${4:-}"
phases=""
# The driver's own list (its PHASES line), filtered to the scripts that are there.
for phase in $(sed -n 's/^PHASES=(\(.*\))$/\1/p' "$run"); do
    [ -z "$only" ] || [ "$phase" = "$only" ] || continue
    [ -f "$(dirname "$run")/phase_$phase.sh" ] && phases="$phases $phase"
done
[ -n "$phases" ] || { echo "no script for phase \"$only\""; exit 1; }
GAME="$game" PLAYTHROUGH_PHASES="$phases" bash "$run" --short --seed 7 --work "$work"
