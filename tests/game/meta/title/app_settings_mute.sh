#!/bin/sh
# The settings in the program itself: a fresh headless start reaches the title, whose start-up chain ends once;
# scripted taps on the settings button (top right) and then on the music toggle save "mute-music" 1.
# Usage: app_settings_mute.sh <tumblezot> <data folder> <script>
set -eu
game="$1"
data="$2"
script="$3"
rm -rf "$data"
mkdir -p "$data"

"$game" --headless --frames 900 --script "$script" --data-dir "$data" > "$data.log" 2>&1

fail() { echo "$1"; cat "$data.log"; exit 1; }
[ "$(grep -cxF "NextPopup called: None" "$data.log")" = "1" ] || fail "the start-up chain did not end exactly once"
got=$(sqlite3 "$data/preferences.sqlite" "select key || '=' || value from preferences where key like 'mute-%' order by key;" | tr '\n' ' ')
[ "$got" = "mute-music=1 mute-sfx=0 mute-vibrate=1 " ] || fail "the preferences hold: $got"
echo "music muted from the settings"
