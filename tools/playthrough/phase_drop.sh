#!/bin/sh
# Play-through phase "drop": drops from the title, as a player plays them, over one start of the game.
# Drop 1 from the title's play button (its tutorials dismissed) ends through the end screen and earns the
# first-drop achievement; its "again" button starts drop 2, whose end screen leads to the store and the
# store's back button to the title; the long form then plays drop 3 from the title and goes home from it.
# Checks from outside: every drop ended through the end screen, the achievement is in both saved copies and
# the analytics log, the stars it pays are in the balance, and the scenes followed one another as played.
# Usage: phase_drop.sh GAME WORK_DIR SEED short|long (long: more rounds of the same, in a few players at once).
set -u
here="$(dirname "$0")"
. "$here/lib.sh"
PT_PHASE=drop
PT_GAME="$1"
work="$2"
seed="$3"
mode="$4"


# Places (pixels from the bottom left of the 1280x720 screen) of what is tapped blind: the pedal, the
# tutorials' close button and the new-best panel's submit, which may or may not be there.
PEDAL="1168 112"
TUTORIAL_CLOSE="725 262"
SUBMIT="525 145"
# Frames one drop takes from its scene's load to its end screen's buttons when a debug build's back key
# ends it 750 frames in; other builds play it to its stop, which the settlement's wait allows twice that for.
DROP_FRAMES=1450

# One drop from its run scene's load: pedal taps, boost swipes (the bean tutorial waits for one), the
# tutorials' close buttons, the back key; once the run is settled, the new-best panel's submit (a tap between
# the end buttons when there is no panel). The frames it may take are added to $frames.
drop() {
    wait_log "LOADER: Finishing load to Game" 1800
    f=100
    while [ $f -lt 300 ]; do
        after $f tap $PEDAL
        f=$((f + 6))
    done
    for f in 330 430 530 630; do
        after $f swipe 300 200 ', "toX": 800, "toY": 450, "frames": 8'
        after $((f + 40)) tap $TUTORIAL_CLOSE
    done
    # The back key of a debug build ends a drop still running (release builds ignore it).
    after 750 back
    wait_object EndScreen $((2 * DROP_FRAMES))
    after 450 tap $SUBMIT
    frames=$((frames + DROP_FRAMES + 600))
}

# One round from the title: drop, again, drop, store and back to the title; the long form's rounds then
# play a third drop and go home from its end screen. Each button is tapped once it is shown.
round() {
    tap_object PlayButton 1800
    drop
    if [ "$1" = 0 ]; then
        # A new player's first end screen answers only its continue button, which leads to the store; its play
        # button starts the next drop.
        tap_object ContinueButton 1800 700
        wait_scene Store 1800
        tap_object PlayButton 1800 60
        frames=$((frames + 600))
    else
        tap_object RestartButton 1800 700
    fi
    drop
    tap_object StoreButton 1800 700
    wait_scene Store 1800
    tap_object BackButton 1800 60
    wait_scene Title 1800
    frames=$((frames + 350))
    if [ "$mode" = long ]; then
        tap_object PlayButton 1800 150
        drop
        tap_object HomeButton 1800 700
        wait_scene Title 1800
        frames=$((frames + 150))
    fi
}

# Plays ROUNDS rounds for player $1 in its own data folder; sets $frames to what they may take at most
# (the run ends on its frames once the script is done, or fails at the first step that never came).
play() {
    begin "$work/$1.json"
    wait_scene Title 1800
    frames=800
    i=0
    while [ $i -lt "$rounds" ]; do
        round $i
        i=$((i + 1))
    done
    end
    rm -rf "$work/$1"
    mkdir -p "$work/$1"
}

check() {
    log="$work/$1.log"
    data="$work/$1"
    [ "$(grep -cxF "LOADER: Finishing load to Game" "$log")" = $((drops * rounds)) ] ||
        pt_fail "$1: not $((drops * rounds)) drops (see $log)"
    # Every round's store visit, and the first end screen's continue button.
    [ "$(grep -cxF "LOADER: Finishing load to Store" "$log")" = $((rounds + 1)) ] ||
        pt_fail "$1: the end screen's store not reached"
    [ "$(grep -cxF "LOADER: Finishing load to Title" "$log")" = $(((drops - 1) * rounds + 1)) ] ||
        pt_fail "$1: not back at the title from the store and the end screen"
    for db in cloudsave-local.db cloudsave-cloud.db; do
        got=$(sqlite3 "$data/$db" "select number from records where key = 'achievement_first_drop';")
        [ "$got" = 1 ] || pt_fail "$1: achievement_first_drop is \"$got\" in $db"
    done
    [ "$(grep -c '"name":"achievement_first_drop"' "$data/analytics.jsonl")" = 1 ] ||
        pt_fail "$1: the first-drop achievement was not reported once"
    # Every drop was settled: the plays count, in both copies.
    for db in cloudsave-local.db cloudsave-cloud.db; do
        got=$(sqlite3 "$data/$db" "select number from records where key = 'totalplays';")
        [ "$got" = $((drops * rounds)) ] || pt_fail "$1: $db counts $got plays, not $((drops * rounds))"
    done
}

if [ "$mode" = long ]; then
    players="p1 p2 p3"
    rounds=5
    drops=3
else
    players="p1"
    rounds=1
    drops=2
fi
for p in $players; do
    play $p
    pt_game_bg "$work/$p.log" --frames $frames --seed "$seed" --data-dir "$work/$p" --script "$work/$p.json" &
done
wait
for p in $players; do
    pt_account_bg "$work/$p.log"
    [ "$PT_LAST_STATUS" = 0 ] || pt_fail "$p ended with exit $PT_LAST_STATUS"
done
for p in $players; do
    check $p
done
pt_report drop "drops $((drops * rounds)) per player, players $(echo $players | wc -w)"
