#!/bin/sh
# Two headless starts of the program over one data folder: the first writes the airstrike save file as
# "{}" and says so, the second keeps the file exactly as it finds it, members it does not know included.
# Usage: app_save_file.sh <tumblezot> <data folder>
set -eu
game="$1"
data="$2"
file="$data/localuser/AirstrikeSaveGame.json"
rm -rf "$data"
mkdir -p "$(dirname "$data")"

"$game" --headless --frames 2 --data-dir "$data" > "$data.log" 2>&1
grep -qxF 'LOADED LOCAL: {}' "$data.log" || { echo "no LOADED LOCAL: {} line"; cat "$data.log"; exit 1; }
[ "$(cat "$file")" = '{}' ] || { echo "first start wrote: $(cat "$file")"; exit 1; }

kept='{"seen":[{"saw":"intro-airstrike"}],"stealth":true,"older-format":{"a":[1,2]}}'
printf '%s' "$kept" > "$file"
"$game" --headless --frames 2 --data-dir "$data" > "$data.log" 2>&1
grep -qxF "LOADED LOCAL: $kept" "$data.log" || { echo "the kept record was not loaded"; cat "$data.log"; exit 1; }
[ "$(cat "$file")" = "$kept" ] || { echo "second start changed the file to: $(cat "$file")"; exit 1; }
echo "airstrike save file kept across starts"
