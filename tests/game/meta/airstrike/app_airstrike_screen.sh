#!/bin/sh
# Two headless starts of the program on the airstrike scene over one data folder. The first finds the local
# backend ready and opens on the introduction; a tap on the switch turns the machine on, a tap on the
# confirm button names it and stores the introduction as seen. The second opens with the machine on, and a
# tap on the switch turns it off. Taps are in pixels from the bottom-left of the 1280x720 screen.
# Usage: app_airstrike_screen.sh <tumblezot> <data folder>
set -eu
game="$1"
data="$2"
rm -rf "$data" "$data.script"
mkdir -p "$(dirname "$data")"

printf '%s' '[{"frame": 600, "type": "tap", "x": 160, "y": 600}, {"frame": 720, "type": "tap", "x": 640, "y": 160}]' \
    > "$data.script"
"$game" --headless --frames 800 --scene Airstrike --data-dir "$data" --script "$data.script" > "$data.log" 2>&1
for event in airstrike_machine_on airstrike_machine_name_confirmed; do
    grep -q "\"$event\"" "$data/analytics.jsonl" || { echo "no $event"; cat "$data.log"; exit 1; }
done
grep -q '"saw":"intro-airstrike"' "$data/localuser/AirstrikeSaveGame.json" ||
    { echo "the file holds: $(cat "$data/localuser/AirstrikeSaveGame.json")"; exit 1; }

printf '%s' '[{"frame": 600, "type": "tap", "x": 160, "y": 600}]' > "$data.script"
"$game" --headless --frames 660 --scene Airstrike --data-dir "$data" --script "$data.script" > "$data.log" 2>&1
grep -q '"airstrike_machine_off"' "$data/analytics.jsonl" || { echo "no airstrike_machine_off"; cat "$data.log"; exit 1; }
[ "$(grep -c '"airstrike_machine_on"' "$data/analytics.jsonl")" = 1 ] || { echo "switched on again"; exit 1; }
echo "airstrike screen switched on, named, and off at the next start"
