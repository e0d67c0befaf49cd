#!/bin/sh
# Two drops in the program itself, as a new player plays them: from the title, PLAY, pedal, launch, swipes for
# beans (the first tutorials dismissed), the end of the run, the end screen and its new-best panel, home to
# the title, and all of it again. Then from outside: both runs were settled through the end screen, their
# distances are above zero, the saved best and star balance (in both copies) are what the settlements paid,
# no error line, and a second program run with the same seed drives the same distances.
# Usage: app_two_drops.sh <tumblezot> <work folder> <script> [seed]
set -eu
game="$1"
work="$2"
script="$3"
seed="${4:-7}"
frames=6000
rm -rf "$work"
mkdir -p "$work"

# The two program runs go side by side; the second only has to drive the same distances.
for run in a b; do
    "$game" --headless --frames "$frames" --seed "$seed" --script "$script" --data-dir "$work/$run" \
        > "$work/$run.log" 2>&1 &
done
wait

fail() { echo "$1"; tail -40 "$work/a.log"; exit 1; }
# The settled runs' distances, in order, from the run reports.
distances() {
    grep -o '"event":"drop_data_[0-9]*","parameters":{[^}]*}' "$work/$1/analytics.jsonl" |
        sed 's/.*"distance_traveled":"\([0-9]*\)".*/\1/' | tr '\n' ' '
}
for run in a b; do
    log="$work/$run.log"
    grep -q "^headless: $frames frames" "$log" || fail "run $run did not finish its frames"
    errors=$(grep -c -e '^error: ' -e 'CREATEOBJECT ERROR' -e 'Cannot find sound: ' "$log" || true)
    [ "$errors" = "0" ] || fail "run $run logged $errors error lines: $(grep -m 3 -e '^error: ' -e 'CREATEOBJECT ERROR' -e 'Cannot find sound: ' "$log")"
    # Start-up, then the way home after each drop.
    [ "$(grep -cxF 'LOADER: Finishing load to Title' "$log")" = "3" ] || fail "run $run did not reach the title three times"
    [ "$(grep -cxF 'LOADER: Finishing load to Game' "$log")" = "2" ] || fail "run $run did not start two drops"
done

set -- $(distances a)
[ "$#" = "2" ] || fail "run a settled $# runs, not two: $*"
first="$1"
second="$2"
[ "$first" -gt 0 ] && [ "$second" -gt 0 ] || fail "a run went nowhere: $first and $second"
[ "$(distances b)" = "$first $second " ] || fail "the same seed drove $first $second, then $(distances b)"

# Each settlement pays the distance's stars (one per 50) and the collected ones and logs the new balance;
# the first drop's award pays its own stars. The saved balance is the last one logged.
grep -q '"event":"drop_data_1","parameters":{"earned_stars":"[0-9]*","distance_traveled":"'"$first"'"}' \
    "$work/a/analytics.jsonl" || fail "no report of the first run"
for n in 1 2; do
    earned=$(grep -o '"event":"drop_data_'$n'","parameters":{"earned_stars":"[0-9]*"' "$work/a/analytics.jsonl" |
        sed 's/.*"earned_stars":"\([0-9]*\)"/\1/')
    grep -q "^Earned $earned stars, balance " "$work/a.log" || fail "run $n's $earned stars were not paid"
done
balance=$(grep '^Earned [0-9]* stars, balance ' "$work/a.log" | tail -1 | sed 's/.*balance //')
best=$((first > second ? first : second))
for db in cloudsave-local.db cloudsave-cloud.db; do
    got=$(sqlite3 "$work/a/$db" "select 'highscore=' || number from records where key = 'highscore';
                                 select 'totalplays=' || number from records where key = 'totalplays';
                                 select 'stars=' || sum(amount) from deltas where key = 'stars';" | tr '\n' ' ')
    [ "$got" = "highscore=$best totalplays=2 stars=$balance " ] || fail "$db holds: $got (runs $first, $second)"
done
echo "two drops of $first and $second, twice alike; best $best, $balance stars"
