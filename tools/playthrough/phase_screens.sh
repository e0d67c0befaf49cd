#!/bin/sh
# Play-through phase "screens": every screen and popup once, as a player reaches it, and back.
#   1. A new player: the title, its settings and their more-apps panel, the achievements, the airstrike, the
#      theatre and the store, each left by its own back button, with the back key pressed on each first.
#   2. A second start, then a third once a run was played (its distance seeded) with a push gift waiting
#      and a local time server: the rating prompt, the daily gift and the push gift; the stars they
#      bring buy a store upgrade.
# Usage: phase_screens.sh GAME WORK_DIR SEED short|long (long repeats the tours).
set -u
here="$(dirname "$0")"
. "$here/lib.sh"
PT_PHASE=screens
PT_GAME="$1"
work="$2"
seed="$3"
mode="$4"
data="$work/player"
rm -rf "$data"
mkdir -p "$data"

# Script events: ev FRAME TYPE [X Y] [extra JSON], written into $script; coordinates from the bottom left.
ev() {
    frame=$1 type=$2
    shift 2
    if [ $# -ge 2 ]; then
        printf '%s{"frame": %d, "type": "%s", "x": %d, "y": %d%s}' "$sep" "$frame" "$type" "$1" "$2" "${3:-}" >> "$script"
    else
        printf '%s{"frame": %d, "type": "%s"}' "$sep" "$frame" "$type" >> "$script"
    fi
    sep=", "
}
begin() { script="$1"; sep=""; printf '[' > "$script"; }
end() { printf ']\n' >> "$script"; }

# The title's buttons and the screens' own back buttons (bottom-left pixels of the 1280x720 screen).
PLAY="640 185"
STORE="145 434"
AWARDS="145 341"
AIRSTRIKE="145 248"
THEATRE="1132 434"
SETTINGS="1210 650"
SETTINGS_MORE_APPS="840 400"
SETTINGS_CLOSE="640 137"
MORE_APPS_CLOSE="60 660"
STORE_BACK="70 650"
AWARDS_BACK="85 682"
AIRSTRIKE_HOME="50 675"
THEATRE_BACK="150 640"
RATE_LATER="767 233"
GIFT_COLLECT="640 233"
PUSH_COLLECT="640 233"
STORE_BEAN="850 470"

# One tour from the title (shown from frame $1 on) over every screen and back; prints the frame it ends on.
# On each screen the back key comes first: it must leave the screen working (or close it, where it does).
tour() {
    t=$1
    ev $t back; t=$((t + 30))
    ev $t tap $SETTINGS; t=$((t + 60))
    ev $t back; t=$((t + 30))
    ev $t tap $SETTINGS_MORE_APPS; t=$((t + 90))
    ev $t back; t=$((t + 60))
    ev $t tap $SETTINGS_MORE_APPS; t=$((t + 90))
    ev $t tap $MORE_APPS_CLOSE; t=$((t + 60))
    ev $t tap $SETTINGS_CLOSE; t=$((t + 60))
    for visit in "$AWARDS:$AWARDS_BACK" "$AIRSTRIKE:$AIRSTRIKE_HOME" "$THEATRE:$THEATRE_BACK" "$STORE:$STORE_BACK"; do
        ev $t tap ${visit%%:*}; t=$((t + 180))
        ev $t back; t=$((t + 30))
        ev $t tap ${visit#*:}; t=$((t + 150))
    done
    echo $t
}
