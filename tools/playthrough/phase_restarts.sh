#!/bin/sh
# The play-through's restarts phase: what a player owns must come back after every way the program can end.
# A player plays a drop, buys, equips and wears a hat in the store and names the airstrike machine; the
# saved values are then taken from outside (sqlite3 on the stores, the airstrike file) and compared after
#  - a clean restart (the frames run out, and a SIGTERM at the title),
#  - a SIGKILL at a seed-chosen moment of a session: every store must open whole, each value must be the
#    one of a completed save no older than a look taken just before the kill, and the next start keeps them,
#  - a damaged store (truncated, overwritten bytes, garbage): the program says so in one error line, keeps
#    what the other stores and the readable part hold, and starts and plays.
# "short" does one of each; "long" repeats SIGKILLs at random moments of random sessions for
# RESTARTS_SECONDS of wall time (default 600) and damages every store in every way.
# Usage: phase_restarts.sh GAME_BINARY WORK_DIR SEED MODE
set -u
game="$1"
work="$2/restarts"
seed="$3"
mode="${4:-short}"
here=$(cd "$(dirname "$0")" && pwd)
inputs="$here/restarts"
long_seconds="${RESTARTS_SECONDS:-600}"

rm -rf "$work"
mkdir -p "$work"
peak=0
errors=0
runs=0
kills=0
mismatches=0
damaged=0
crashes=0
late=0
last_ms=0

say() { echo "phase restarts: $*"; }
fail() {
    say "peak_rss_kb=$peak error_lines=$errors runs=$runs kills=$kills late=$late damaged=$damaged mismatches=$mismatches crashes=$crashes"
    say "FAILED: $1"
    exit 1
}

# A number from the seed and a salt, in [0, range).
pick() { awk -v s="$seed" -v salt="$1" -v r="$2" 'BEGIN { srand(s); for (i = 0; i < salt; i++) rand(); print int(rand() * r) }'; }

# The error lines of a log: the logger's error level and the game's own error texts.
error_lines() { grep -cE '^error: |CREATEOBJECT ERROR|Cannot find sound: ' "$1" || true; }

# Counts a finished run: its peak memory, and its error lines unless the run was expected to report some.
account() { # log rss_file expect_errors
    runs=$((runs + 1))
    rss=$(tail -n 1 "$2" 2>/dev/null | tr -dc '0-9')
    [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak=$rss
    [ "$3" = yes ] || errors=$((errors + $(error_lines "$1")))
}

# Runs the game headless to its end: run DATA NAME FRAMES [game options...]; the log is DATA.NAME.log.
run() {
    data="$1"
    name="$2"
    frames="$3"
    shift 3
    log="$data.$name.log"
    started=$(date +%s%N)
    /usr/bin/time -f %M -o "$log.rss" "$game" --headless --seed "$seed" --frames "$frames" --data-dir "$data" \
        "$@" > "$log" 2>&1
    code=$?
    last_ms=$((($(date +%s%N) - started) / 1000000))
    account "$log" "$log.rss" "${expect_errors:-no}"
    if [ "$code" -ne 0 ]; then
        crashes=$((crashes + 1))
        fail "$name ended with code $code (log $log)"
    fi
    grep -q "^headless: $frames frames" "$log" || fail "$name did not run its frames (log $log)"
}

sql() { sqlite3 -cmd ".timeout 3000" "$@"; }

# Values that change at every start by design: the write stamps of the merge, the rating prompt's start
# count, the install id and the day key.
volatile_prefs="'rated-remind','randomID','last-date','facebooktimer','instagramtimer','localEconomy'"

# The saved values of a data folder, one per line: cloud records with their currency changes, preferences,
# the airstrike file.
snapshot() { # data out
    {
        sql "$1/cloudsave-local.db" "select 'cloud ' || key || '=' || number || '|' || text from records order by key;
            select 'stars ' || key || '=' || sum(amount) from deltas group by key order by key;"
        sql "$1/preferences.sqlite" \
            "select 'pref ' || key || '=' || value from preferences where key not in ($volatile_prefs) order by key;"
        printf 'airstrike %s\n' "$(cat "$1/localuser/AirstrikeSaveGame.json" 2>/dev/null)"
    } > "$2" 2>&1
}

# Every line of `want` must be in `got`: compare WANT GOT WHAT
same() {
    if ! missing=$(grep -vxFf "$2" "$1"); then
        return 0
    fi
    mismatches=$((mismatches + $(printf '%s\n' "$missing" | wc -l)))
    printf '%s\n' "$missing" | head -n 5 | sed 's/^/  lost: /'
    fail "$3: saved values differ (want $1, got $2)"
}

# Every store opens whole.
whole() { # data what
    for db in cloudsave-local.db cloudsave-cloud.db preferences.sqlite backend.sqlite; do
        [ -f "$1/$db" ] || continue
        [ -s "$1/$db" ] || fail "$2: $db is empty"
        got=$(sql "$1/$db" "pragma integrity_check;" 2>&1)
        [ "$got" = ok ] || fail "$2: $db is torn: $got"
    done
    # A damaged airstrike file reads as an empty record and stays until the next save replaces it.
    [ "${3:-}" = damaged-airstrike ] || [ -s "$1/localuser/AirstrikeSaveGame.json" ] ||
        fail "$2: the airstrike file is missing or empty"
}

# The sessions a player plays; each starts from the state the one before left. The restarts open the store
# straight after the splash: by then the stores are read, merged with the cloud copy and written again.
session() { # data name
    case "$2" in
    drop) run "$1" drop 1500 --scene Game --script "$inputs/drop.json" ;;
    store) run "$1" store 700 --scene Store --script "$inputs/store.json" ;;
    airstrike) run "$1" airstrike 800 --scene Airstrike --script "$inputs/airstrike.json" ;;
    restart) run "$1" "restart${3:-}" 450 --scene Store ;;
    esac
}
session_frames() { case "$1" in drop) echo 1500 ;; store) echo 700 ;; airstrike) echo 800 ;; esac; }
session_args() {
    case "$1" in
    drop) echo "--scene Game --script $inputs/drop.json" ;;
    store) echo "--scene Store --script $inputs/store.json" ;;
    airstrike) echo "--scene Airstrike --script $inputs/airstrike.json" ;;
    esac
}

# ---- the player's state: a drop, the store, the airstrike machine
base="$work/base"
run "$base" first 2
cp -a "$base" "$work/before-drop"
session "$base" drop
drop_ms=$last_ms
cp -a "$base" "$work/after-drop"
# The store visit needs more stars than one drop brings: another device's changes add them. A hat bought on
# that device comes with the cloud copy.
sql "$base/cloudsave-local.db" "insert into deltas(key, device, amount, write_time) values('stars', 'other', 5000, 1);"
sql "$base/cloudsave-cloud.db" "update records set number = 1, write_time = 4102444800000 where key = 'hat_beanie';
    update records set text = 'beanie', write_time = 4102444800000 where key = 'hat';"
cp -a "$base" "$work/before-store"
session "$base" store
store_ms=$last_ms
cp -a "$base" "$work/before-airstrike"
session "$base" airstrike
airstrike_ms=$last_ms
cp -a "$base" "$work/after-airstrike"
snapshot "$base" "$work/saved.txt"
for want in 'cloud ramp=8|' 'cloud ramptvstumppurchased=1|' 'cloud bean=2|' 'cloud achievement_first_drop=1|' \
            'cloud hat=0|beanie' 'cloud hat_beanie=1|' 'pref tutorial1=1' 'pref daily-score-1=' \
            'airstrike {"seen":[{"saw":"intro-airstrike"}]'; do
    grep -qF "$want" "$work/saved.txt" || fail "the sessions did not save $want (see $work/saved.txt)"
done
grep -q '^cloud distance=[1-9]' "$work/saved.txt" || fail "the drop set no best (see $work/saved.txt)"
whole "$base" "the sessions"

# ---- a clean restart: the frames run out
session "$base" restart
snapshot "$base" "$work/restart.txt"
same "$work/saved.txt" "$work/restart.txt" "clean restart"
say "clean restart kept $(wc -l < "$work/saved.txt") saved values"

# ---- SIGTERM once the stores are loaded
log="$base.sigterm.log"
/usr/bin/time -f %M -o "$log.rss" "$game" --headless --seed "$seed" --frames 100000 --scene Store \
    --data-dir "$base" > "$log" 2>&1 &
pid=$!
waited=0
until grep -q "LOADER: Finishing load to Store" "$log" 2>/dev/null || [ $waited -ge 1200 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
# The game itself, not the memory meter around it.
kill -TERM "$(ps -o pid= --ppid "$pid" | tr -d ' ')" 2>/dev/null
wait "$pid"
code=$?
account "$log" "$log.rss" no
[ "$code" -eq 0 ] || { crashes=$((crashes + 1)); fail "SIGTERM ended the program with code $code (log $log)"; }
grep -q "Quitting on signal 15" "$log" || fail "SIGTERM did not quit the program (log $log)"
snapshot "$base" "$work/sigterm.txt"
same "$work/saved.txt" "$work/sigterm.txt" "SIGTERM restart"

# Each value after a kill is the one of a completed save: between the look taken just before the kill
# and the end of the whole session (values move one way in a session), or one of the two.
between() { # before look killed whole what
    if ! bad=$(awk -F'=' '
        function key(line) { return substr(line, 1, index(line, "=") - 1) }
        function val(line) { return substr(line, index(line, "=") + 1) }
        function num(v) { sub(/\|.*/, "", v); return v + 0 }
        function isnum(v) { sub(/\|$/, "", v); return v ~ /^-?[0-9]+(\.[0-9]+)?$/ }
        FILENAME == ARGV[1] { look[key($0)] = val($0); next }
        FILENAME == ARGV[2] { whole[key($0)] = val($0); next }
        {
            k = key($0); v = val($0); seen[k] = 1
            # The store page last shown is where the screen opens next, not something the player owns.
            if (k == "pref store-category") next
            if (!(k in look) || v == look[k] || v == whole[k]) next
            if (k in whole && isnum(v) && isnum(look[k]) && isnum(whole[k])) {
                lo = num(look[k]); hi = num(whole[k]); if (lo > hi) { t = lo; lo = hi; hi = t }
                if (num(v) >= lo && num(v) <= hi) next
            }
            print k ": " v " (looked " look[k] ", whole " whole[k] ")"; bad = 1
        }
        END {
            for (k in look) if (!(k in seen)) { print k ": lost (looked " look[k] ")"; bad = 1 }
            exit bad
        }' "$2" "$4" "$3"); then
        mismatches=$((mismatches + $(printf '%s\n' "$bad" | wc -l)))
        printf '%s\n' "$bad" | head -n 5 | sed 's/^/  /'
        fail "$5: a value is not one of a completed save"
    fi
}

# One SIGKILL: a session from its starting state, killed after a random time; the stores must open whole,
# hold a completed save no older than the look before the kill, and keep it at the next start.
kill_once() { # session from reference delay_ms n
    data="$work/kill$4"
    rm -rf "$data"
    cp -a "$1" "$data"
    log="$data.session.log"
    # shellcheck disable=SC2046
    "$game" --headless --seed "$seed" --frames "$(session_frames "$5")" --data-dir "$data" $(session_args "$5") \
        > "$log" 2>&1 &
    pid=$!
    sleep "$(awk -v ms="$3" 'BEGIN { printf "%.3f", ms / 1000 }')"
    snapshot "$data" "$data.look.txt"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # A session that ended before the kill was not killed; its stores are checked all the same.
    grep -q "^headless: " "$log" && late=$((late + 1)) || kills=$((kills + 1))
    snapshot "$data" "$data.killed.txt"
    whole "$data" "SIGKILL $4 of $5 after $3 ms"
    between "$1.snap" "$data.look.txt" "$data.killed.txt" "$2" "SIGKILL $4 of $5 after $3 ms"
    session "$data" restart "-after-kill"
    snapshot "$data" "$data.restarted.txt"
    # The next start merges the cloud copy in: a value may only move on towards the session's end.
    between - "$data.killed.txt" "$data.restarted.txt" "$2" "restart after SIGKILL $4 of $5"
    [ "$mode" = long ] && rm -rf "$data" "$data".*
    return 0
}

for name in drop store airstrike; do
    snapshot "$work/before-$name" "$work/before-$name.snap"
done
snapshot "$work/after-drop" "$work/after-drop.snap"
# The reference of a session: the state its whole run left.
reference() {
    case "$1" in
    drop) echo "$work/after-drop.snap" ;;
    store) echo "$work/before-airstrike.snap" ;;
    airstrike) echo "$work/saved.txt" ;;
    esac
}
if [ "$mode" = long ]; then
    end=$(($(date +%s) + long_seconds))
    n=0
    while [ "$(date +%s)" -lt "$end" ]; do
        n=$((n + 1))
        case $(pick "$n" 3) in 0) name=drop ;; 1) name=store ;; *) name=airstrike ;; esac
        eval "whole_ms=\$${name}_ms"
        kill_once "$work/before-$name" "$(reference "$name")" "$(pick $((n + 1000)) "$whole_ms")" "$n" "$name"
    done
else
    # Within the store visit's second half, where the purchases are saved; sooner again while the visit
    # ran faster than the first one and ended before its kill. The reference visit is timed on a machine
    # that may have been busier than it is now, so the delay halves until a kill lands: the last tries
    # kill within a few milliseconds of the start.
    delay=$((store_ms / 2 + $(pick 1 $((store_ms / 2)))))
    n=1
    kill_once "$work/before-store" "$(reference store)" "$delay" "$n" store
    while [ "$kills" -eq 0 ] && [ "$n" -lt 10 ]; do
        n=$((n + 1))
        delay=$((delay / 2))
        kill_once "$work/before-store" "$(reference store)" "$delay" "$n" store
    done
    [ "$kills" -gt 0 ] || fail "every store visit ended before its SIGKILL"
fi
say "SIGKILLs kept the last completed save: $kills (and $late sessions that ended before their kill)"

# ---- damaged stores
# Damages one file in one way: truncate (the second half gone), bytes (a run of garbage inside), header (the
# first bytes overwritten), empty.
damage() { # file how
    size=$(wc -c < "$1")
    case "$2" in
    truncate) truncate -s $((size / 2)) "$1" ;;
    bytes) head -c 4096 /dev/urandom | dd of="$1" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null ;;
    header) printf 'this is no longer a store of any kind' | dd of="$1" bs=1 seek=0 conv=notrunc 2>/dev/null ;;
    empty) : > "$1" ;;
    esac
}

# What must come back whatever single store is damaged: the cloud-saved values live in two copies, so either
# one alone keeps them; the preferences and the airstrike file have one copy each, and start from defaults
# when unreadable.
damage_once() { # file how n
    data="$work/damage$3"
    rm -rf "$data"
    cp -a "$work/after-airstrike" "$data"
    damage "$data/$1" "$2"
    expect_errors=yes
    session "$data" restart "-damaged"
    expect_errors=no
    log="$data.restart-damaged.log"
    damaged=$((damaged + 1))
    grep -q "LOADER: Finishing load to Store" "$log" || fail "$1 ($2): the program did not start (log $log)"
    snapshot "$data" "$data.txt"
    case "$1" in
    preferences.sqlite) grep '^cloud \|^stars \|^airstrike ' "$work/saved.txt" > "$data.want" ;;
    localuser/*) grep -v '^airstrike ' "$work/saved.txt" > "$data.want" ;;
    *) cp "$work/saved.txt" "$data.want" ;;
    esac
    same "$data.want" "$data.txt" "damaged $1 ($2)"
    case "$1" in localuser/*) whole "$data" "damaged $1 ($2)" damaged-airstrike ;; *) whole "$data" "damaged $1 ($2)" ;; esac
    # A second start finds whole stores and says nothing more.
    session "$data" restart "-again"
    snapshot "$data" "$data.again.txt"
    same "$data.txt" "$data.again.txt" "the start after the damaged $1 ($2)"
    [ "$mode" = long ] && rm -rf "$data" "$data".*
    return 0
}

stores="cloudsave-local.db cloudsave-cloud.db preferences.sqlite backend.sqlite localuser/AirstrikeSaveGame.json"
if [ "$mode" = long ]; then
    n=0
    for file in $stores; do
        for how in truncate bytes header empty; do
            n=$((n + 1))
            damage_once "$file" "$how" "$n"
        done
    done
else
    file=$(echo $stores | tr ' ' '\n' | sed -n "$(($(pick 2 5) + 1))p")
    case $(pick 3 4) in 0) how=truncate ;; 1) how=bytes ;; 2) how=header ;; *) how=empty ;; esac
    damage_once "$file" "$how" 1
    say "damaged $file ($how): the rest kept, the game started"
fi

say "peak_rss_kb=$peak error_lines=$errors runs=$runs kills=$kills late=$late damaged=$damaged mismatches=$mismatches crashes=$crashes"
