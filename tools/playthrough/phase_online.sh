#!/bin/sh
# The play-through's online phase: the game once offline (no settings file: every feature that needs a
# host says so once, no error line, the drop plays) and once against tz_localhosts, the local stand-in
# for every web host, through a settings file pointing at it (the clocks asked, a score posted after a
# new best, the more-apps content fetched, a remote value applied, the top list read). "long" repeats
# the pair for its share of the hour of play.
# Usage: phase_online.sh GAME_BINARY WORK_DIR SEED MODE     (MODE: short or long)
# Environment: TZ_LOCALHOSTS (the server program; default: tools/tz_localhosts of the game's build),
# PHASE_ONLINE_SECONDS (long mode's share in wall seconds, default 600), PHASE_ONLINE_ONLY ("offline" or
# "online": only that half, for tests that run the halves side by side).
set -eu
game="$1"
work="$2"
seed="$3"
mode="$4"
case "$mode" in short | long) ;; *) echo "phase online: unknown mode $mode"; exit 2 ;; esac

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$(dirname "$game")/.." && pwd)
hosts="${TZ_LOCALHOSTS:-$build/tools/tz_localhosts}"
media="$build/generated/resources/Episodes"
videos="$build/generated/videos"
data_scripts="$here/online"
[ -x "$hosts" ] || { echo "phase online: no server program at $hosts"; exit 1; }
root="$work/online${PHASE_ONLINE_ONLY:+-$PHASE_ONLINE_ONLY}"
rm -rf "$root"
mkdir -p "$root"
# Plain requests to this machine never go through a proxy.
export no_proxy="127.0.0.1,localhost" NO_PROXY="127.0.0.1,localhost"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY 2>/dev/null || true

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}
trap stop_server EXIT
trap 'stop_server; exit 130' INT TERM

fail() {
    echo "phase online: FAIL $1"
    [ -n "${2:-}" ] && [ -f "$2" ] && tail -n 40 "$2"
    exit 1
}

peak=0
errors=0
crashes=0
rounds=0
offline_lines=0
posts=0
requests=0

# Runs the game; its log goes to $1.log, its peak memory is kept. Arguments after the first go to the game.
play() {
    log="$1"
    shift
    code=0
    /usr/bin/time -f "%M" -o "$log.rss" "$game" --headless --seed "$seed" "$@" > "$log" 2>&1 || code=$?
    rss=$(tail -n 1 "$log.rss" 2>/dev/null || echo 0)
    case "$rss" in '' | *[!0-9]*) rss=0 ;; esac
    [ "$rss" -gt "$peak" ] && peak=$rss
    if [ "$code" -ne 0 ]; then
        crashes=$((crashes + 1))
        fail "the game exited with code $code ($*)" "$log"
    fi
    n=$(grep -cE '^error: |CREATEOBJECT ERROR|Cannot find sound: ' "$log" || true)
    errors=$((errors + n))
}

count() { grep -cF -- "$1" "$2" || true; }

# A fresh data folder with its stores made, the first episode open on the theatre's shelf (the script plays
# it) and, when given, one remote configuration value.
prepare() {
    XDG_CONFIG_HOME="$1/config" "$game" --headless --frames 2 --data-dir "$1/data" > "$1/prepare.log" 2>&1 ||
        fail "could not prepare a data folder" "$1/prepare.log"
    sqlite3 "$1/data/cloudsave-local.db" "update records set number = 1 where key = 'postersunlocked';"
    if [ -n "${2:-}" ]; then
        sqlite3 "$1/data/backend.sqlite" "insert or replace into remote_config(key, value) values($2);"
    fi
}

# The drop from the run scene, the new best's initials submitted, the theatre (its first episode) from
# the title (a new player's first end screen leads through the store), back to the title and on to the
# achievements with the top list.
frames=4200

# One offline round: no settings file at all.
offline_round() {
    dir="$root/offline-$1"
    mkdir -p "$dir/config"
    prepare "$dir"
    # The settings file is looked for under XDG_CONFIG_HOME: an empty folder has none.
    XDG_CONFIG_HOME="$dir/config" play "$dir/drop.log" --frames $frames --scene Game --data-dir "$dir/data" \
        --script "$data_scripts/drop_and_visit.json"
    log="$dir/drop.log"
    [ "$(count "; online features stay off" "$log")" = 1 ] || fail "offline: the missing settings file not said once" "$log"
    # Every feature that needs a host says so once, never again.
    repeated=$(grep -E '^warning: Setting "[a-z_0-9]+" is (missing|not an https address): ' "$log" | sort | uniq -d | head -n 1)
    [ -z "$repeated" ] || fail "offline: said more than once: $repeated" "$log"
    for feature in 'game_api_host" is missing: Server time' 'more_apps_content_host" is missing: More apps' \
        'game_api_host" is missing: Score post' 'game_api_host" is missing: Top list' \
        'media_base_url" is missing: Theatre episodes'; do
        [ "$(count "$feature is off" "$log")" = 1 ] || fail "offline: not said once: $feature" "$log"
    done
    offline_lines=$(grep -cE '^warning: Setting "[a-z_0-9]+" is missing: ' "$log" || true)
    grep -qF "LOADER: Finishing load to Game" "$log" || fail "offline: the drop never started" "$log"
    grep -qF "Completed Run" "$dir/data/social.jsonl" 2>/dev/null || fail "offline: no run was completed" "$log"
    best=$(sqlite3 "$dir/data/cloudsave-local.db" "select number from records where key = 'highscore';")
    [ "${best:-0}" -gt 0 ] || fail "offline: the drop went nowhere" "$log"
    for scene in Theatre Title Achievements; do
        grep -qF "LOADER: Finishing load to $scene" "$log" || fail "offline: the $scene scene was never reached" "$log"
    done
}

# One online round against a fresh local server.
online_round() {
    dir="$root/online-$1"
    mkdir -p "$dir/config" "$dir/data"
    "$hosts" --media "$media" --media "$videos" --settings-out "$dir/config/settings.json" \
        --log "$dir/requests.log" --lifetime 600 > "$dir/hosts.out" 2>&1 &
    server_pid=$!
    tries=0
    until grep -q "listening on" "$dir/hosts.out" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || fail "online: the local server did not start" "$dir/hosts.out"
        kill -0 "$server_pid" 2>/dev/null || fail "online: the local server stopped" "$dir/hosts.out"
        sleep 0.1
    done
    # A remote value: the economy patch names its own version, which the saved economy then carries.
    prepare "$dir" "'patchJSON', '{\"economy_version\": \"localhosts-patch\"}'"
    play "$dir/drop.log" --frames $frames --scene Game --data-dir "$dir/data" \
        --settings "$dir/config/settings.json" --script "$data_scripts/drop_and_visit.json"
    log="$dir/drop.log"
    req="$dir/requests.log"
    stop_server
    for route in "GET /api/time 200" "GET /content/localization/Manifest.json 200" \
        "GET /content/localization/LinkManifest.json 200" "GET /content/localization/strings/" \
        "GET /content/cards/" "POST /api/leaderboard/1 name=" "GET /api/scores/1/ 200" \
        "GET /media/episode1.mp4 200" "GET /clock 200"; do
        grep -qF "$route" "$req" || fail "online: the server never answered $route" "$req"
    done
    grep -qF "Score upload success!" "$log" || fail "online: the score post did not succeed" "$log"
    grep -qF "Content Preloaded!" "$log" || fail "online: the more-apps content was not preloaded" "$log"
    grep -qE '^Server time [0-9]{4}-' "$log" || fail "online: the web API's clock was not read" "$log"
    economy=$(sqlite3 "$dir/data/preferences.sqlite" "select value from preferences where key = 'localEconomy';")
    case "$economy" in *localhosts-patch*) ;; *) fail "online: the remote economy patch was not applied" "$log" ;; esac
    if grep -qE '^warning: Setting "[a-z_0-9]+" is not an https address' "$log"; then
        fail "online: a local host was refused" "$log"
    fi
    posts=$((posts + $(grep -c "POST /api/leaderboard/" "$req" || true)))
    requests=$((requests + $(wc -l < "$req")))
}

started=$(date +%s)
share="${PHASE_ONLINE_SECONDS:-600}"
while :; do
    rounds=$((rounds + 1))
    [ "${PHASE_ONLINE_ONLY:-offline}" = offline ] && offline_round "$rounds"
    [ "${PHASE_ONLINE_ONLY:-online}" = online ] && online_round "$rounds"
    [ "$mode" = long ] || break
    [ $(($(date +%s) - started)) -lt "$share" ] || break
done
[ "$errors" = 0 ] || fail "$errors error lines (see $root/*/drop.log)"
echo "phase online: rounds $rounds, offline feature lines $offline_lines, server requests $requests, score posts $posts"
echo "phase online: peak RSS ${peak} KB, error lines $errors, crashes $crashes"
