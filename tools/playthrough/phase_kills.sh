#!/bin/sh
# Kills while gifts, strikes and purchases are in flight, by one or two players of one shared backend store,
# with a ledger that must balance after every kill: each gift collected exactly once, each strike paid for
# exactly once, each star counted once.
#   sh tools/playthrough/phase_kills.sh GAME_BINARY WORK_DIR SEED MODE
# KILLS: the kills that must land (default 2 in MODE "short", 300 in "long"); each round kills every player
# once, a kill that comes after its session already ended counts as late, and rounds go on until KILLS kills
# have landed (at most MAX_ROUNDS rounds, default 4 x KILLS). KILL_PLAYERS: 1 (Alice alone) or 2
# (Alice and Bob at once; the default).
# Setup: Cleo, who never plays again, names her machine and shares an invite link; Alice (and Bob) start
# with it and so each has Cleo as the one friend. A first round is played to its end as the reference.
# Every round: a gift of 150 stars waits in each player's push inbox (a row, as a server outside the game adds
# it); each player starts, collects it on the title, opens the airstrike scene and buys Cleo a thunder strike
# for 100 stars; each player is SIGKILLed at a random moment of that session (both at once with two players).
# Every fourth round (2, 6, 10, ...) is a shop round instead: the player starts in the store and buys the
# next level of one of the first page's tiered upgrades with stars (the rows in turn), and is killed in the
# moments around the purchase, which is made and saved in the same frame.
# Then every store must be whole, and the player settles: a start that collects a gift still waiting
# (in the inbox, or kept by the game from an earlier start, which shows as a popup left open at the end of a
# start without taps). The ledger of the round, from outside (sqlite3 on the stores):
#   strikes = new rows from the player in Cleo's push inbox (Cleo never takes them),
#   purchases = tiered levels that went up, each at the price the store logged for it in that start,
#   collected = (stars after - stars before + 100 x strikes + purchases' prices) / 150,
# and the round's gift was taken from the inbox, so collected must be 1: 0 is a lost gift, 2 a doubled
# one; a remainder is a strike paid for without being sent or sent without being paid for. A level that
# went up without a logged price, or by more than one, is a purchase mismatch. Each player is given a
# million stars by another device at the start, so every purchase is affordable.
# Prints "phase kills: ..." lines, last the summary "rounds R kills K ... gifts sent S collected C lost L
# doubled D strikes N strike_mismatches M purchases P purchase_mismatches Q torn T"; exits 1 on any lost or
# doubled gift, mismatch or torn store.
# Taps are in pixels from the bottom-left of the 1280x720 screen.
set -u
. "$(dirname "$0")/lib.sh"

game="$1"
work="$2"
seed="$3"
mode="$4"
case "$mode" in
short) kills="${KILLS:-2}" ;;
long) kills="${KILLS:-300}" ;;
*) echo "phase kills failed: MODE must be short or long, not \"$mode\""; exit 1 ;;
esac
players="${KILL_PLAYERS:-2}"
case "$players" in
1) names="A" ;;
2) names="A B" ;;
*) echo "phase kills failed: KILL_PLAYERS must be 1 or 2, not \"$players\""; exit 1 ;;
esac
case "$kills" in '' | *[!0-9]*) echo "phase kills failed: KILLS must be a whole number, not \"$kills\""; exit 1 ;; esac
command -v sqlite3 > /dev/null || { echo "phase kills failed: the sqlite3 shell is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work/logs"
work="$(cd "$work" && pwd)"
store="$work/backend.sqlite"
settings="$work/settings.json"
logs="$work/logs"
A="$work/A"
B="$work/B"
C="$work/C"

runs=0
errors=0
crashes=0
done_kills=0
late=0
sent=0
collected=0
lost=0
doubled=0
strikes=0
mismatches=0
purchases=0
purchase_mismatches=0
torn=0
played=0
started=$(date +%s)

summary() {
    echo "phase kills: players $players rounds $played kills $done_kills late $late gifts sent $sent collected $collected lost $lost doubled $doubled strikes $strikes strike_mismatches $mismatches purchases $purchases purchase_mismatches $purchase_mismatches torn $torn runs $runs error_lines $errors crashes $crashes wall_s $(($(date +%s) - started))"
}
fail() {
    summary
    echo "phase kills failed: $*"
    exit 1
}

printf '{\n  "backend_store": "%s",\n  "invite_link_base": "https://tumblezot.example/"\n}\n' "$store" > "$settings"
chmod 600 "$settings"

# A number from the seed and a salt, in [0, range).
pick() { awk -v s="$seed" -v salt="$1" -v r="$2" 'BEGIN { srand(s); for (i = 0; i < salt; i++) rand(); print int(rand() * r) }'; }

# Counts a run that ended by itself: its error lines, and a crash or a bad exit fails the phase.
account() { # log status
    runs=$((runs + 1))
    n=$(pt_error_lines "$1")
    errors=$((errors + ${n:-0}))
    [ "$2" -gt 128 ] && crashes=$((crashes + 1))
    [ "$2" -eq 0 ] || fail "the run of $1 ended with exit $2"
    grep -q '^headless: ' "$1" || fail "the run of $1 did not run its frames"
}

# play NAME DATA FRAMES SCRIPT [options]: one start of a player to its end, in the foreground.
play() {
    run="$1" runData="$2" runFrames="$3" runScript="$4"
    shift 4
    status=0
    "$game" --headless --frames "$runFrames" --seed "$seed" --data-dir "$runData" --settings "$settings" \
        --script "$runScript" "$@" > "$logs/$run.log" 2>&1 || status=$?
    account "$logs/$run.log" "$status"
}

# Strikes that reached Cleo from a player (uid).
strikes_from() { sql "$store" "SELECT count(*) FROM push_inbox WHERE token = '$tokenC' AND sender = '$1';"; }

# The title's taps up to the collect button of the gift popup (after the rating prompt's "Later" when it
# comes first); sets title_events and at, the frame of the collect tap.
title_collect() {
    at=950
    title_events=""
    if [ "$(rating_due "$1")" = 1 ]; then
        title_events="{$(tap $at 765 234)}, "
        at=$((at + 100))
    fi
    title_events="$title_events{$(tap $at 640 204)}"
}

# Whole stores: the player's three and the shared backend store.
check_whole() { # data what
    for db in "$1/cloudsave-local.db" "$1/cloudsave-cloud.db" "$1/preferences.sqlite" "$store"; do
        [ -f "$db" ] || continue
        got=$(sql "$db" "PRAGMA integrity_check;")
        if [ "$got" != ok ]; then
            torn=$((torn + 1))
            echo "phase kills: torn store $db after $2: ${got:-unreadable}"
        fi
    done
}

# ---- setup: Cleo shares an invite link; each player starts with it and names a machine.
events "$work/c1.json" "$(tap 600 160 600)" "$(tap 700 875 385)" '"frame": 710, "type": "text", "text": "Cleo"' \
    '"frame": 715, "type": "keyboard", "status": "done"' "$(tap 740 640 160)" "$(tap 820 640 190)"
play c1 "$C" 900 "$work/c1.json" --scene Airstrike
link=$(sed -n 's/^Share sheet: .* \(https:[^ ]*\/invite\/[A-Za-z0-9]*\)$/\1/p' "$logs/c1.log" | tail -n 1)
[ -n "$link" ] || fail "Cleo shared no invite link (no share sheet line in $logs/c1.log)"
tokenC=$(token_of "$C")
[ -n "$tokenC" ] || fail "Cleo has no push token"
# The players join at once.
for p in $names; do
    eval "data=\$$p"
    [ "$p" = A ] && name=Alice || name=Bob
    events "$work/$p-join.json" "$(tap 1050 160 600)" "$(tap 1150 875 385)" \
        "\"frame\": 1160, \"type\": \"text\", \"text\": \"$name\"" '"frame": 1165, "type": "keyboard", "status": "done"' \
        "$(tap 1190 640 160)"
    "$game" --headless --frames 1300 --seed "$seed" --data-dir "$data" --settings "$settings" \
        --script "$work/$p-join.json" --open-url "$link" > "$logs/$p-join.log" 2>&1 &
    eval "pid_$p=\$!"
done
for p in $names; do
    [ "$p" = A ] && name=Alice || name=Bob
    eval "pid=\$pid_$p"
    status=0
    wait "$pid" || status=$?
    account "$logs/$p-join.log" "$status"
    grep -q '^Add Friend Success!$' "$logs/$p-join.log" || fail "$name did not add Cleo as a friend"
    uid=$(uid_of "$name")
    [ -n "$uid" ] || fail "$name's machine is not named in the shared store"
    eval "uid$p=\$uid"
done
echo "phase kills: $([ "$players" = 2 ] && echo "Alice and Bob" || echo Alice) befriended Cleo by $link"
# The stars for the shop rounds come from another device's change.
for p in $names; do
    eval "data=\$$p"
    sql "$data/cloudsave-local.db" "INSERT INTO deltas(key, device, amount, write_time) VALUES('stars', 'kills-topup', 1000000, 1);" ||
        fail "the stars for $p's purchases cannot be given"
done

# ---- one round per player: gift, session (killed or not), settle, ledger.
# Starts a player's session in the background: collect the gift, open the airstrike scene, pick the first
# friend (Cleo), the thunder group and send. Sets pid_<P>.
session() { # P round
    eval "data=\$$1"
    title_collect "$data"
    ready=$((at + 300))
    printf '[%s, {%s}, {%s}, {%s}, {%s}]\n' "$title_events" "$(tap $((at + 100)) 145 248)" "$(tap "$ready" 600 479)" \
        "$(tap $((ready + 80)) 600 339)" "$(tap $((ready + 180)) 760 53)" > "$work/$1-$2.json"
    "$game" --headless --frames $((ready + 450)) --seed "$seed" --data-dir "$data" --settings "$settings" \
        --script "$work/$1-$2.json" > "$logs/$1-$2.log" 2>&1 &
    eval "pid_$1=\$!"
}

# Shop rounds and the shop start: the store opens at its first page (power-ups); a tap on the buy button of
# one row (the rows in turn from round to round) buys that upgrade's next level. Sets pid_<P>.
shop_round() { [ "$force_shop" = 1 ] || [ $(($1 % 4)) -eq 2 ]; }
force_shop=0
shop_frames=600
shop_session() { # P round
    eval "data=\$$1"
    case $((($2 / 4) % 3)) in 0) y=447 ;; 1) y=277 ;; *) y=107 ;; esac
    events "$work/$1-$2.json" "$(tap 420 1135 "$y")"
    "$game" --headless --frames "$shop_frames" --seed "$seed" --data-dir "$data" --settings "$settings" \
        --scene Store --script "$work/$1-$2.json" > "$logs/$1-$2.log" 2>&1 &
    eval "pid_$1=\$!"
}

# The purchases of a player's round: levels that went up since the round began (kept in WORK/P-levels),
# at the prices of the round's log. Sets bought and spent.
purchases_of() { # P round
    eval "data=\$$1"
    bought=0
    spent=0
    for row in $(levels_of "$data"); do
        id=${row%%|*}
        was=$(sed -n "s/^$id|//p" "$work/$1-levels")
        up=$((${row##*|} - ${was:-0}))
        [ "$up" -eq 0 ] && continue
        price=$(price_in "$logs/$1-$2.log" "$id")
        if [ "$up" -ne 1 ] || [ -z "$price" ]; then
            purchase_mismatches=$((purchase_mismatches + 1))
            echo "phase kills: round $2, $1: $id went from level ${was:-0} to ${row##*|} with ${price:-no} logged price"
            continue
        fi
        bought=$((bought + 1))
        spent=$((spent + price))
    done
    purchases=$((purchases + bought))
}

# Collects what waits: the inbox row (the title always shows it), or a gift the game kept from the killed
# start, which a start without taps shows as a popup still open at its end (the chain never reaches "None").
settle() { # P round
    eval "data=\$$1"
    if [ "$(inbox_rows "$data")" = 0 ]; then
        # The rating prompt, when due, is answered "Later", so only a gift can hold the chain up.
        if [ "$(rating_due "$data")" = 1 ]; then
            events "$work/$1-$2-look.json" "$(tap 950 765 234)"
            frames=1150
        else
            printf '[]\n' > "$work/$1-$2-look.json"
            frames=1000
        fi
        play "$1-$2-look" "$data" "$frames" "$work/$1-$2-look.json"
        grep -q '^NextPopup called: None$' "$logs/$1-$2-look.log" && return 0
    fi
    title_collect "$data"
    printf '[%s]\n' "$title_events" > "$work/$1-$2-collect.json"
    play "$1-$2-collect" "$data" $((at + 200)) "$work/$1-$2-collect.json"
    [ "$(inbox_rows "$data")" = 0 ] || fail "$1's gift is still in the inbox after the collecting start ($logs/$1-$2-collect.log)"
}

# The ledger of one round of a player, against the figures taken before it.
ledger() { # P round
    eval "data=\$$1 uid=\$uid$1 before=\$before$1 struck=\$struck$1"
    after=$(stars_of "$data")
    now=$(strikes_from "$uid")
    n=$((now - struck))
    strikes=$((strikes + n))
    purchases_of "$1" "$2"
    delta=$((${after:-0} - ${before:-0} + 100 * n + spent))
    got=$((delta / 150))
    if [ $((delta % 150)) -ne 0 ]; then
        mismatches=$((mismatches + 1))
        echo "phase kills: round $2, $1: stars $before -> $after with $n strike(s) and $bought purchase(s) of $spent: $((delta % 150)) stars unaccounted"
    fi
    collected=$((collected + got))
    if [ "$got" -lt 1 ]; then
        lost=$((lost + 1 - got))
        echo "phase kills: round $2, $1: the gift was lost (stars $before -> $after, $n strike(s))"
    elif [ "$got" -gt 1 ]; then
        doubled=$((doubled + got - 1))
        echo "phase kills: round $2, $1: the gift was collected $got times (stars $before -> $after, $n strike(s))"
    fi
}

# The moment a player dies in a round, in ms after the session's start, from the reference session's wall
# time and the moment its strike went out ("FCM Sent!" in its log): in odd rounds anywhere between a tenth
# and nine tenths of the session; in even rounds between nine tenths of the strike's moment and a twentieth
# past it, where the strike is paid for and sent, so that a strike is in flight in many kills.
kill_delay() { # round salt reference_ms strike_ms
    if [ $(($1 % 2)) -eq 1 ]; then
        echo $(($3 / 10 + $(pick "$2" $(($3 * 8 / 10 + 1)))))
    else
        echo $(($4 * 9 / 10 + $(pick "$2" $(($4 * 15 / 100 + 1)))))
    fi
}

# The ms after t0 at which each reference session's log first shows its line (the strike sent, or the
# purchase's spending); sets hit<P>, empty when the line never came.
watch_references() { # round
    left="$names"
    for p in $names; do eval "hit$p="; done
    while [ -n "$left" ]; do
        next=""
        for p in $left; do
            eval "pid=\$pid_$p"
            shop_round "$1" && line='^Spent ' || line='^FCM Sent!$'
            if grep -q "$line" "$logs/$p-$1.log" 2> /dev/null; then
                eval "hit$p=\$(( (\$(date +%s%N) - t0) / 1000000 ))"
            elif kill -0 "$pid" 2> /dev/null; then
                next="$next $p"
            fi
        done
        left="${next# }"
        [ -n "$left" ] && sleep 0.02
    done
}

round() { # number kill(yes|no)
    for p in $names; do
        eval "data=\$$p uid=\$uid$p"
        eval "before$p=\$(stars_of \"\$data\") struck$p=\$(strikes_from \"\$uid\")"
        levels_of "$data" > "$work/$p-levels"
        sql "$store" "INSERT INTO push_inbox(token, sender, data) VALUES('$(token_of "$data")', 'tumblezot', '{\"starpayload\": \"150\"}');" ||
            fail "the gift row for $p cannot be added"
        sent=$((sent + 1))
    done
    t0=$(date +%s%N)
    for p in $names; do
        if shop_round "$1"; then
            shop_session "$p" "$1"
        else
            session "$p" "$1"
        fi
    done
    if [ "$2" = yes ]; then
        for p in $names; do
            eval "ms=\$ms$p"
            salt=$(($1 * 2))
            [ "$p" = B ] && salt=$((salt + 1))
            if shop_round "$1"; then
                # Between 85 % and 105 % of the moment the reference start spent its stars.
                eval "buyAt=\$buyAt$p"
                delay=$((buyAt * 85 / 100 + $(pick "$salt" $((buyAt * 20 / 100 + 1)))))
            else
                eval "strikeAt=\$strikeAt$p"
                delay=$(kill_delay "$1" "$salt" "$ms" "$strikeAt")
            fi
            eval "at$p=\$((t0 / 1000000 + delay))"
        done
        left="$names"
        while [ -n "$left" ]; do
            nowms=$(($(date +%s%N) / 1000000))
            next=""
            for p in $left; do
                eval "due=\$at$p pid=\$pid_$p"
                if [ "$nowms" -ge "$due" ]; then
                    if kill -KILL "$pid" 2> /dev/null; then
                        done_kills=$((done_kills + 1))
                    else
                        late=$((late + 1))
                    fi
                    wait "$pid" 2> /dev/null
                else
                    next="$next $p"
                fi
            done
            left="${next# }"
            [ -n "$left" ] && sleep 0.05
        done
    else
        watch_references "$1"
        for p in $names; do
            eval "pid=\$pid_$p hit=\$hit$p"
            status=0
            wait "$pid" || status=$?
            account "$logs/$p-$1.log" "$status"
            if shop_round "$1"; then
                [ -n "$hit" ] || fail "$p's reference purchase was not made ($logs/$p-$1.log)"
                eval "buyAt$p=\$hit"
            else
                [ -n "$hit" ] || fail "$p's reference strike was not sent ($logs/$p-$1.log)"
                eval "ms$p=\$(( (\$(date +%s%N) - t0) / 1000000 )) strikeAt$p=\$hit"
            fi
        done
    fi
    for p in $names; do
        eval "data=\$$p"
        check_whole "$data" "round $1 of $p"
    done
    for p in $names; do
        settle "$p" "$1"
        ledger "$p" "$1"
    done
    echo "phase kills: round $1: kills $done_kills gifts sent $sent collected $collected lost $lost doubled $doubled strikes $strikes"
}

# The references without kills: a strike round, then a shop round (numbered -1).
round 0 no
force_shop=1
round -1 no
force_shop=0
[ "$lost$doubled$mismatches$purchase_mismatches" = 0000 ] || fail "the reference rounds without kills do not balance"
# Every round kills each player once, until KILLS kills have landed.
max_rounds="${MAX_ROUNDS:-$((kills * 4))}"
i=1
while [ "$done_kills" -lt "$kills" ]; do
    [ "$i" -le "$max_rounds" ] || fail "only $done_kills of $kills kills landed in $max_rounds rounds"
    round "$i" yes
    played=$i
    i=$((i + 1))
done

[ "$lost" -eq 0 ] || fail "$lost gift(s) lost"
[ "$doubled" -eq 0 ] || fail "$doubled gift(s) doubled"
[ "$mismatches" -eq 0 ] || fail "$mismatches strike(s) paid and sent unevenly"
[ "$purchase_mismatches" -eq 0 ] || fail "$purchase_mismatches purchase(s) saved without their price"
[ "$torn" -eq 0 ] || fail "$torn torn store(s)"
[ "$crashes" -eq 0 ] || fail "$crashes crash(es)"
summary
exit 0
