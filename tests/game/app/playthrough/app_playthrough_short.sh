#!/bin/sh
# The short play-through of tools/playthrough/run on the built program, seed 7, in a fresh work folder.
# It plays the phases whose scripts are there (all of them once every phase has landed).
# Usage: app_playthrough_short.sh <tools/playthrough/run> <tumblezot> <work folder>
set -eu
run="$1"
game="$2"
work="$3"
phases=""
# The driver's own list (its PHASES line), filtered to the scripts that are there.
for phase in $(sed -n 's/^PHASES=(\(.*\))$/\1/p' "$run"); do
    [ -f "$(dirname "$run")/phase_$phase.sh" ] && phases="$phases $phase"
done
GAME="$game" PLAYTHROUGH_PHASES="$phases" bash "$run" --short --seed 7 --work "$work"
