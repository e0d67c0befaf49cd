#!/bin/sh
# Two players on one machine: two data folders, A and B, whose settings share one backend store.
#   sh tools/playthrough/phase_two_players.sh GAME_BINARY WORK_DIR SEED MODE
# MODE "short" plays the path once: A opens the airstrike scene, names its machine "Alice" and shares an
# invite link (read from the share sheet's log line); B starts with --open-url <that link>, names its
# machine "Bob" and so becomes A's friend; a push gift with stars waits for each (a row in push_inbox, as a
# server outside the game would add it) and is collected on the title; B sends A a thunder strike while A
# is closed (delivered at A's next start, from the tray), then A sends B one by the finger lever while B has
# the airstrike scene open (delivered at once, with the banner). MODE "long" then repeats strikes both ways
# (by the send button), each paid for by a new gift, for TWO_PLAYERS_SECONDS (default 600) of wall time.
# Last, with the local web API, both players drop once and post their new bests, and both bests are in the
# top list their achievements screens read.
# Everything is checked from outside: sqlite3 on the shared store and the players' stores, and the logs.
# When the build holds tz_localhosts (the local stand-in for the web hosts; TZ_LOCALHOSTS names another),
# it runs for the phase and the players use its time server and web API; without one the strike log
# ("who dealt it") stays empty, as in the game, and its check is skipped.
# Prints "phase two_players: ..." lines with the figures; exits 0 on success, else 1 with a one-line reason.
# Taps are in pixels from the bottom-left of the 1280x720 screen.
set -u
. "$(dirname "$0")/lib.sh"

game="$1"
work="$2"
seed="$3"
mode="$4"
case "$mode" in
short | long) ;;
*) echo "phase two_players failed: MODE must be short or long, not \"$mode\""; exit 1 ;;
esac
command -v sqlite3 > /dev/null || { echo "phase two_players failed: the sqlite3 shell is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work/logs"
work="$(cd "$work" && pwd)"
store="$work/backend.sqlite"
settings="$work/settings.json"
A="$work/A"
B="$work/B"
logs="$work/logs"

runs=0
peak=0
errors=0
crashes=0
strikes=0
gifts=0
started=$(date +%s)

report() {
    echo "phase two_players: runs $runs peak_rss_kb $peak error_lines $errors crashes $crashes strikes $strikes gifts $gifts wall_s $(($(date +%s) - started)) $*"
}

fail() {
    report
    echo "phase two_players failed: $*"
    exit 1
}

# The local web hosts, when the build has them: their settings file names the time server and web API.
hosts="${TZ_LOCALHOSTS:-$(dirname "$game")/../tools/tz_localhosts}"
hosts_settings=""
server=""
stop_server() {
    [ -n "$server" ] && kill "$server" 2> /dev/null && wait "$server" 2> /dev/null
    server=""
}
trap stop_server EXIT
trap 'stop_server; exit 130' INT TERM
if [ -x "$hosts" ]; then
    # Plain requests to this machine never go through a proxy.
    export no_proxy="127.0.0.1,localhost" NO_PROXY="127.0.0.1,localhost"
    "$hosts" --settings-out "$work/hosts-settings.json" --log "$logs/requests.log" --lifetime 3900 \
        > "$logs/hosts.out" 2>&1 &
    server=$!
    tries=0
    until grep -q "listening on" "$logs/hosts.out" 2> /dev/null; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] && kill -0 "$server" 2> /dev/null || { echo "phase two_players failed: the local hosts did not start"; exit 1; }
        sleep 0.1
    done
    hosts_settings="$work/hosts-settings.json"
fi

# The settings both players start with: the shared store, the invite address and the local hosts' clocks.
{
    printf '{\n  "backend_store": "%s",\n  "invite_link_base": "https://tumblezot.example/"' "$store"
    if [ -n "$hosts_settings" ]; then
        for key in time_server_url game_api_host score_salt; do
            value=$(sed -n "s/^ *\"$key\" *: *\"\\([^\"]*\\)\".*/\\1/p" "$hosts_settings" | head -n 1)
            [ -n "$value" ] && printf ',\n  "%s": "%s"' "$key" "$value"
        done
    fi
    printf '\n}\n'
} > "$settings"
chmod 600 "$settings"
has_time_server=0
grep -q '"time_server_url"' "$settings" && has_time_server=1

# Sums one finished run's figures: its log, its time file and its exit status.
account() {
    log="$1"
    status="$2"
    runs=$((runs + 1))
    kb=$(tail -n 1 "$log.time" 2> /dev/null | tr -cd '0-9')
    [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
    n=$(pt_error_lines "$log")
    errors=$((errors + ${n:-0}))
    [ "${n:-0}" -gt 0 ] && grep -e '^error: ' -e 'CREATEOBJECT ERROR' -e 'Cannot find sound: ' "$log" | head -n 3 >&2
    if [ "$status" -gt 128 ] || grep -q 'terminated by signal' "$log.time" 2> /dev/null; then
        crashes=$((crashes + 1))
        fail "the run of $log crashed (exit $status)"
    fi
    [ "$status" -eq 0 ] || fail "the run of $log ended with exit $status"
}

# play NAME DATA FRAMES SCRIPT [options]: one headless start of a player, in the foreground.
play() {
    name="$1"
    data="$2"
    frames="$3"
    script="$4"
    shift 4
    status=0
    /usr/bin/time -f '%M' -o "$logs/$name.log.time" "$game" --headless --frames "$frames" --seed "$seed" \
        --data-dir "$data" --settings "$settings" --script "$script" "$@" > "$logs/$name.log" 2>&1 || status=$?
    account "$logs/$name.log" "$status"
}

# beside NAME DATA FRAMES SCRIPT SEED [options]: one start of a player in the background, while the other
# plays; joined (and counted) by join_beside.
beside_pid=""
beside_log=""
beside() {
    beside_log="$logs/$1.log"
    data="$2"
    frames="$3"
    script="$4"
    runSeed="$5"
    shift 5
    /usr/bin/time -f '%M' -o "$beside_log.time" "$game" --headless --frames "$frames" --seed "$runSeed" \
        --data-dir "$data" --settings "$settings" --script "$script" "$@" > "$beside_log" 2>&1 &
    beside_pid=$!
}
join_beside() {
    [ -n "$beside_pid" ] || return 0
    status=0
    wait "$beside_pid" || status=$?
    beside_pid=""
    account "$beside_log" "$status"
}

# A gift as a server outside the game sends it: one push_inbox row for the player's token, with stars and
# optionally a hat.
gift() {
    payload="\"starpayload\": \"$2\""
    [ -n "${3:-}" ] && payload="$payload, \"hatpayload\": \"$3\""
    sql "$store" "INSERT INTO push_inbox(token, sender, data) VALUES('$(token_of "$1")', 'tumblezot', '{$payload}');" ||
        fail "the gift row cannot be added"
}

# The airstrike scene's parts the scripts wait for (paths from the scene's root).
VIEWS="AirstrikeCanvas/Mask"
# The gift popup's collect button (pixels from the bottom left of the 1280x720 screen), tapped once the popup
# has come in, and the rating prompt's "Later".
GIFT_COLLECT="640 204"
RATE_LATER="MiddleContainer/RatePopup/Parallax/Container/LaterButton"
SEND_BUTTON="AirstrikeCanvas/SendPanel/SendBtn"

# title_then_airstrike PLAYER [hat]: the steps of a start on the title that collects the waiting gift (after
# the rating prompt's "Later" when it comes first; a hat comes in a second popup) and opens the airstrike
# scene; sets title_events. Each button is tapped once it is shown; frames is what the start may take.
title_events=""
frames=0
title_then_airstrike() {
    title_events="{$(wait_for scene Title 1800)}"
    frames=1400
    if [ "$(rating_due "$1")" = 1 ]; then
        # A popup takes taps once it has come in.
        title_events="$title_events, {$(wait_for object "$RATE_LATER" 1800)}, {$(wait_for tap "$RATE_LATER" 600 60)}"
        frames=$((frames + 100))
    fi
    title_events="$title_events, {$(wait_for log "NextPopup called: GiftPopup" 1800)}, {$(tap_after 90 $GIFT_COLLECT)}"
    if [ -n "${2:-}" ]; then
        # The hat's popup follows once the stars' has gone.
        title_events="$title_events, {$(wait_for log "NextPopup called: " 1800)}, {$(tap_after 90 $GIFT_COLLECT)}"
        frames=$((frames + 200))
    fi
    title_events="$title_events, {$(wait_for tap AirstrikeButton 1800 60)}"
}

# strike_events [lever]: on the airstrike scene, pick the first friend, the thunder group (100 stars), and
# send; by the lever when "lever" is given, else by the send button.
strike_events() {
    friend="{$(wait_for scene Airstrike 1800)}, {$(wait_for object "$VIEWS/FriendsView" 1800)}, {$(tap_after 60 600 479)}"
    friend="$friend, {$(wait_for object "$VIEWS/FartsView" 600)}, {$(tap_after 30 600 339)}"
    friend="$friend, {$(wait_for object "$SEND_BUTTON" 600 30)}"
    if [ "${1:-}" = lever ]; then
        echo "$friend, {\"after\": 30, \"type\": \"swipe\", \"x\": 360, \"y\": 92, \"toX\": 760, \"toY\": 92, \"frames\": 30}"
    else
        echo "$friend, {$(wait_for tap "$SEND_BUTTON" 600)}"
    fi
}

# Entries of a player's strike log of a type and name, stamped at or after a time (Unix seconds); the log
# keeps only its newest entries, so counts alone stop growing.
feed_count() { sql "$store" "SELECT count(*) FROM documents, json_each(documents.fields) WHERE documents.path = 'users/$1/data/notifications' AND json_extract(json_each.value, '\$.Type') = '$2' AND json_extract(json_each.value, '\$.\"Display Name\"') = '$3' AND json_extract(json_each.value, '\$.Timestamp.\$timestamp.seconds') >= ${4:-0};"; }

# name_machine NAME: the airstrike scene's steps that switch the machine on and name it NAME.
name_machine() {
    printf '{%s}, {%s}, {%s}, ' "$(wait_for scene Airstrike 1800)" "$(wait_for tap AirstrikeCanvas/SwitchBtn 1800 30)" \
        "$(wait_for tap "$VIEWS/NameCreateView/EditBtn" 1800 30)"
    printf '{"after": 10, "type": "text", "text": "%s"}, {"after": 15, "type": "keyboard", "status": "done"}, ' "$1"
    printf '{%s}' "$(wait_for tap "$VIEWS/NameCreateView/ConfirmBtn" 600 25)"
}

# 1. A opens the airstrike scene, turns the machine on, names it and shares an invite link.
printf '[%s, {%s}]\n' "$(name_machine Alice)" "$(wait_for tap "$VIEWS/InviteView/InviteBtn" 600 30)" > "$work/a1.json"
play a1 "$A" 1200 "$work/a1.json" --scene Airstrike
link=$(sed -n 's/^Share sheet: .* \(https:[^ ]*\/invite\/[A-Za-z0-9]*\)$/\1/p' "$logs/a1.log" | tail -n 1)
[ -n "$link" ] || fail "A shared no invite link (no share sheet line in $logs/a1.log)"
uidA=$(uid_of Alice)
[ -n "$uidA" ] || fail "A's machine is not named Alice in the shared store"
[ "$link" = "https://tumblezot.example/invite/$uidA" ] || fail "the shared link $link is not A's"
[ "$(sql "$store" "SELECT count(*) FROM links WHERE path = 'invite/$uidA';")" = 1 ] ||
    fail "the invite path is not registered in table links"

# 2. B starts with the link: the title, then the airstrike scene, where B names its machine.
printf '[{%s}, %s]\n' "$(wait_for scene Title 1800)" "$(name_machine Bob)" > "$work/b1.json"
play b1 "$B" 1800 "$work/b1.json" --open-url "$link"
grep -q '^Add Friend Success!$' "$logs/b1.log" || fail "B did not add A as a friend"
uidB=$(uid_of Bob)
[ -n "$uidB" ] || fail "B's machine is not named Bob in the shared store"
friend_of() { sql "$store" "SELECT json_extract(fields, '\$.$2.\"Display Name\"') || '/' || json_extract(fields, '\$.$2.\"Can Receive\"') FROM documents WHERE path = 'users/$1/data/friends';"; }
[ "$(friend_of "$uidA" "$uidB")" = "Bob/1" ] || fail "A's friend list holds B as \"$(friend_of "$uidA" "$uidB")\""
[ "$(friend_of "$uidB" "$uidA")" = "Alice/1" ] || fail "B's friend list holds A as \"$(friend_of "$uidB" "$uidA")\""
echo "phase two_players: friends by invite link $link"

# strike FROM_NAME FROM_DATA TO_DATA TO_UID FROM_DISPLAY MODE RUN [lever [HAT]]: FROM collects a gift of 150
# stars (and the hat HAT) on the title and sends TO a thunder strike (100 stars), by the lever when asked.
# MODE "closed": TO is not running (the push waits in the inbox); "open": TO has the airstrike scene open
# meanwhile and gets the push at once.
strike() {
    from="$1"
    fromData="$2"
    toData="$3"
    toUid="$4"
    fromName="$5"
    how="$6"
    run="$7"
    lever="${8:-}"
    hat="${9:-}"
    before=$(stars_of "$fromData")
    gift "$fromData" 150 "$hat"
    title_then_airstrike "$fromData" "$hat"
    printf '[%s, %s]\n' "$title_events" "$(strike_events "$lever")" > "$work/$run.json"
    frames=$((frames + 450))
    sentAfter=$(($(date +%s) - 1))
    if [ "$how" = open ]; then
        # The target opens its airstrike scene first and stays until the strike has come (at most a minute
        # after the sender is done), then quits as on SIGTERM, saving first.
        printf '[]\n' > "$work/$run-target.json"
        arrived="$logs/$run-target.log"
        status=0
        /usr/bin/time -f '%M' -o "$arrived.time" "$game" --headless --frames 100000 --seed "$seed" \
            --data-dir "$toData" --settings "$settings" --script "$work/$run-target.json" --scene Airstrike \
            > "$arrived" 2>&1 &
        target=$!
        play "$run" "$fromData" "$frames" "$work/$run.json"
        tries=0
        until grep -q '^Message Opened From System Tray: False$' "$arrived"; do
            tries=$((tries + 1))
            [ $tries -lt 600 ] && kill -0 "$target" 2> /dev/null || break
            sleep 0.1
        done
        for child in $(pgrep -P "$target"); do kill -TERM "$child" 2> /dev/null; done
        wait "$target" || status=$?
        account "$arrived" "$status"
        grep -q '^Message Opened From System Tray: False$' "$arrived" ||
            fail "the running target did not get the strike at once ($arrived)"
    else
        play "$run" "$fromData" "$frames" "$work/$run.json"
    fi
    grep -q '^Successfully added 150 stars to reward queue$' "$logs/$run.log" || fail "$from's gift was not delivered"
    [ "$(inbox_rows "$fromData")" = 0 ] || fail "$from's inbox still holds rows"
    if [ -n "$hat" ]; then
        [ "$(sql "$fromData/cloudsave-local.db" "SELECT number || '/' || (SELECT text FROM records WHERE key = 'hat') FROM records WHERE key = 'hat_$hat';")" = "1/$hat" ] ||
            fail "$from does not own and wear the gift hat $hat"
    fi
    gifts=$((gifts + 1))
    grep -q '^FCM Sent!$' "$logs/$run.log" || fail "$from's strike was not sent ($logs/$run.log)"
    after=$(stars_of "$fromData")
    [ "$after" = "$((${before:-0} + 150 - 100))" ] ||
        fail "$from had ${before:-0} stars, got 150 and paid 100 for the strike, and holds $after"
    strikes=$((strikes + 1))
    if [ "$has_time_server" = 1 ]; then
        [ "$(feed_count "$toUid" received "$fromName" "$sentAfter")" -ge 1 ] ||
            fail "the target's strike log does not list the strike from $fromName"
    fi
}

# 3. B collects its gift and strikes A, who is closed; A then collects its gift (the strike arrives from
# the tray at that start) and strikes B by the lever while B has its airstrike scene open.
strike B "$B" "$A" "$uidA" Bob closed b2
[ "$(inbox_rows "$A")" = 1 ] || fail "the strike for A is not waiting in A's inbox"
strike A "$A" "$B" "$uidB" Alice open a2 lever crown
grep -q '^Message Opened From System Tray: True$' "$logs/a2.log" || fail "A did not get B's strike at its start"
grep -q '"event":"airstrike_pulled_finger"' "$A/analytics.jsonl" || fail "A's lever did not send"
echo "phase two_players: strikes both ways, gifts collected, strike log checked $has_time_server"

# 4. Long mode: strikes both ways until the time share is used.
if [ "$mode" = long ]; then
    budget=${TWO_PLAYERS_SECONDS:-600}
    round=0
    while [ $(($(date +%s) - started)) -lt "$budget" ]; do
        round=$((round + 1))
        strike B "$B" "$A" "$uidA" Bob open "r$round-b"
        strike A "$A" "$B" "$uidB" Alice open "r$round-a"
    done
fi

# 5. The friends' scores in the top list, with the local web API (last: a played run brings the daily gift to
# later titles). Both players drop at once, from the run scene (the online phase's drop script, cut after the
# new best's initials are submitted; B on the next seed, another hill's luck), each posting its new best;
# then both open the achievements screen, whose top list the web API serves and which holds both bests.
if [ -n "$hosts_settings" ]; then
    { sed '/"SubmitButton"/q' "$(dirname "$0")/online/drop_and_visit.json" | sed '$ s/},$/}/'; echo ']'; } > "$work/drop.json"
    beside drop-b "$B" 2450 "$work/drop.json" $((seed + 1)) --scene Game
    play drop-a "$A" 2450 "$work/drop.json" --scene Game
    join_beside
    printf '[]\n' > "$work/none.json"
    beside list-b "$B" 800 "$work/none.json" "$seed" --scene Achievements
    play list-a "$A" 800 "$work/none.json" --scene Achievements
    join_beside
    [ "$(grep -c 'POST /api/leaderboard/1 name=' "$logs/requests.log")" -ge 2 ] || fail "the two new bests were not both posted"
    [ "$(grep -c 'GET /api/scores/1/ 200' "$logs/requests.log")" -ge 2 ] || fail "the achievements screens did not read the top list"
    api=$(sed -n 's/^ *"game_api_host" *: *"\([^"]*\)".*/\1/p' "$hosts_settings" | head -n 1)
    list=$(curl -s --noproxy '*' "$api/scores/1/")
    for player in A B; do
        eval "data=\$$player"
        best=$(sql "$data/cloudsave-local.db" "SELECT number FROM records WHERE key = 'highscore';")
        [ "${best:-0}" -gt 0 ] || fail "player $player's drop went nowhere"
        case "$list" in
        *"\"score\":$best}"*) ;;
        *) fail "player $player's best $best is not in the top list: $list" ;;
        esac
    done
    echo "phase two_players: both bests in the top list: $list"
fi

stop_server
[ "$errors" = 0 ] || fail "$errors error lines in the logs of $logs"
report
