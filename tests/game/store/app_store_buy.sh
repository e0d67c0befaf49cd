#!/bin/sh
# The store in the program itself: a headless start on the "Store" scene with 5000 saved stars, scripted taps
# that buy the bean twice (the third tier is too dear), turn to the launchers, buy and equip the TV stump and go
# back to the title; then the saved state, in both copies, and the reports; then a restart keeps it.
# Usage: app_store_buy.sh <tumblezot> <data folder> <script>
set -eu
game="$1"
data="$2"
script="$3"
rm -rf "$data"
mkdir -p "$data"

"$game" --headless --frames 2 --data-dir "$data" > "$data.log" 2>&1
sqlite3 "$data/cloudsave-local.db" "insert into deltas(key, device, amount, write_time) values('stars', 'seed', 5000, 1);"
"$game" --headless --frames 800 --scene Store --script "$script" --data-dir "$data" > "$data.log" 2>&1

fail() { echo "$1"; cat "$data.log"; exit 1; }
for line in "widescreen panel False" "Failed store time download..." "star cost of bean is 4000" \
            "star cost of ramp-8-tvstump is 750" "LOADER: Finishing load to Title"; do
    grep -qxF "$line" "$data.log" || fail "no line: $line"
done
for event in '"event":"open_shop"' '"event":"store_bean","parameters":{"Tier":"1"}' \
             '"event":"store_bean","parameters":{"Tier":"2"}' '"event":"store_ramp_8_tvstump"'; do
    grep -qF "$event" "$data/analytics.jsonl" || fail "no analytics event $event"
done
check() {
    for db in cloudsave-local.db cloudsave-cloud.db; do
        got=$(sqlite3 "$data/$db" "select key || '=' || number from records where key in ('bean', 'ramptvstumppurchased', 'ramp') order by key; select 'stars=' || sum(amount) from deltas where key = 'stars';" | tr '\n' ' ')
        [ "$got" = "bean=2 ramp=8 ramptvstumppurchased=1 stars=2250 " ] || fail "$1 $db holds: $got"
    done
}
check "after the visit"
"$game" --headless --frames 60 --data-dir "$data" > "$data.log" 2>&1
check "after a restart"
echo "store purchases kept"
