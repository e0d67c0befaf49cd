# Helpers shared by the play-through phases (sourced by tools/playthrough/phase_*.sh, POSIX sh).
# A phase runs the game a number of times; pt_game runs it once and keeps the figures of every run:
#   pt_game LOG [game options...]   runs "$PT_GAME --headless ..." under /usr/bin/time, log in LOG,
#                                   its exit status in PT_LAST_STATUS
# and after the runs
#   pt_report NAME [more text]     prints "phase NAME: runs R peak_rss_kb M error_lines E crashes C ..."
# Error lines are the logger's error level and the game's own error texts; a crash is a run that ended on
# a signal (exit status above 128, or time's "Command terminated by signal").

PT_RUNS=0
PT_PEAK_KB=0
PT_ERRORS=0
PT_CRASHES=0
PT_LAST_STATUS=0

pt_error_lines() {
    grep -c -e '^error: ' -e 'CREATEOBJECT ERROR' -e 'Cannot find sound: ' "$1" 2>/dev/null || true
}

pt_game() {
    pt_log="$1"
    shift
    PT_LAST_STATUS=0
    /usr/bin/time -f '%M' -o "$pt_log.time" "$PT_GAME" --headless "$@" > "$pt_log" 2>&1 || PT_LAST_STATUS=$?
    pt_account "$pt_log" "$PT_LAST_STATUS"
}

# The same in the background, for players that play at once: pt_game_bg LOG [options...] &, then `wait`
# and pt_account_bg LOG for each; the run's exit status is kept in LOG.status.
pt_game_bg() {
    pt_log="$1"
    shift
    status=0
    /usr/bin/time -f '%M' -o "$pt_log.time" "$PT_GAME" --headless "$@" > "$pt_log" 2>&1 || status=$?
    echo "$status" > "$pt_log.status"
}
pt_account_bg() {
    PT_LAST_STATUS=$(cat "$1.status" 2>/dev/null || echo 255)
    pt_account "$1" "$PT_LAST_STATUS"
}

# Adds the figures of one finished run (its log, its exit status) to the phase's.
pt_account() {
    pt_log="$1"
    pt_status="$2"
    pt_time="$pt_log.time"
    PT_RUNS=$((PT_RUNS + 1))
    kb=$(grep -E '^[0-9]+$' "$pt_time" 2>/dev/null | tail -n 1)
    [ -n "$kb" ] && [ "$kb" -gt "$PT_PEAK_KB" ] && PT_PEAK_KB=$kb
    errors=$(pt_error_lines "$pt_log")
    PT_ERRORS=$((PT_ERRORS + ${errors:-0}))
    if [ "$pt_status" -gt 128 ] || grep -q 'terminated by signal' "$pt_time" 2>/dev/null; then
        PT_CRASHES=$((PT_CRASHES + 1))
        echo "crash: $pt_log (exit $pt_status)"
    fi
    if [ "${errors:-0}" -gt 0 ]; then
        grep -e '^error: ' -e 'CREATEOBJECT ERROR' -e 'Cannot find sound: ' "$pt_log" | head -n 5 | sed "s|^|$pt_log: |"
    fi
    return 0
}

pt_report() {
    name="$1"
    shift
    echo "phase $name: runs $PT_RUNS peak_rss_kb $PT_PEAK_KB error_lines $PT_ERRORS crashes $PT_CRASHES $*"
}

# Fails the phase with a one-line reason (after its figures, so the driver still sums them).
pt_fail() {
    pt_report "$PT_PHASE"
    echo "phase $PT_PHASE failed: $*"
    exit 1
}

# The line LINE (whole, fixed text) is in the log FILE, else the phase fails.
pt_need_line() {
    grep -qxF "$2" "$1" || pt_fail "no line \"$2\" in $1"
}

# Scripted input: begin FILE, then the steps, then end. Steps:
#   ev FRAME TYPE [X Y [more JSON fields]]    an event on a fixed frame of the run
#   after N TYPE [X Y [more JSON fields]]     an event N frames after the last waiting step was met
#   wait_scene NAME [LIMIT [AFTER]]           waits until the player is on scene NAME
#   wait_object PATH [LIMIT [AFTER]]          waits until the object is shown (a tap there reaches it)
#   wait_log TEXT [LIMIT [AFTER]]             waits for a log line with TEXT, written since the last wait
#   tap_object PATH [LIMIT [AFTER]]           waits until the object is shown, then taps it
# LIMIT is the frames a wait may take before the run fails (default 3600); AFTER delays its first look to
# that many frames after the last waiting step was met.
pt_event() {
    key=$1 frame=$2 type=$3
    shift 3
    if [ $# -ge 2 ]; then
        printf '%s{"%s": %d, "type": "%s", "x": %d, "y": %d%s}' "$sep" "$key" "$frame" "$type" "$1" "$2" "${3:-}" >> "$script"
    else
        printf '%s{"%s": %d, "type": "%s"}' "$sep" "$key" "$frame" "$type" >> "$script"
    fi
    sep=", "
}
ev() { pt_event frame "$@"; }
after() { pt_event after "$@"; }
pt_wait() {
    printf '%s{%s, "limit": %d%s}' "$sep" "$1" "${2:-3600}" "${3:+, \"after\": $3}" >> "$script"
    sep=", "
}
wait_scene() { pt_wait "\"wait\": \"scene\", \"name\": \"$1\"" "${2:-}" "${3:-}"; }
wait_object() { pt_wait "\"wait\": \"object\", \"name\": \"$1\"" "${2:-}" "${3:-}"; }
wait_log() { pt_wait "\"wait\": \"log\", \"text\": \"$1\"" "${2:-}" "${3:-}"; }
tap_object() { pt_wait "\"type\": \"tap\", \"object\": \"$1\"" "${2:-}" "${3:-}"; }
begin() { script="$1"; sep=""; printf '[' > "$script"; }
end() { printf ']\n' >> "$script"; }

# ---- The phases of several players over one shared backend store (phase_two_players.sh, phase_kills.sh);
# they set $store to that store's file.
#   sql DB SQL...            sqlite3 in batch mode, waiting up to 5 s for another process's lock
#   events FILE EVENT...     writes the JSON list of the given steps, each the inside of one {...}
#   tap FRAME X Y            the inside of a tap step on frame FRAME at pixel X,Y
#   tap_after N X Y          the same N frames after the last waiting step was met
#   wait_for KIND NAME [LIMIT [AFTER]]   the inside of a waiting step: KIND scene, object or log (NAME is
#                            then the text), or tap (waits for the object NAME and taps it)
#   token_of DATA / uid_of NAME / stars_of DATA / pref_of DATA KEY / inbox_rows DATA / rating_due DATA
#   levels_of DATA / price_in LOG ID
sql() { sqlite3 -batch -cmd ".timeout 5000" "$@" 2> /dev/null; }

events() {
    file="$1"
    shift
    { printf '['; sep=''; for e in "$@"; do printf '%s{%s}' "$sep" "$e"; sep=', '; done; printf ']\n'; } > "$file"
}
tap() { printf '"frame": %d, "type": "tap", "x": %d, "y": %d' "$1" "$2" "$3"; }
tap_after() { printf '"after": %d, "type": "tap", "x": %d, "y": %d' "$1" "$2" "$3"; }
wait_for() {
    case "$1" in
    tap) printf '"type": "tap", "object": "%s"' "$2" ;;
    log) printf '"wait": "log", "text": "%s"' "$2" ;;
    *) printf '"wait": "%s", "name": "%s"' "$1" "$2" ;;
    esac
    printf ', "limit": %d%s' "${3:-3600}" "${4:+, \"after\": $4}"
}

# This install's push token (never logged), the uid of the player whose machine has a display name, the
# star balance (the saved number and every device's change since) and a preference of a data folder.
token_of() { sed -n 's/.*"token" *: *"\([A-Za-z0-9]*\)".*/\1/p' "$1/push-token.json" 2> /dev/null; }
uid_of() { sql "$store" "SELECT substr(path, 7) FROM documents WHERE path LIKE 'users/%' AND path NOT LIKE 'users/%/%' AND json_extract(fields, '\$.\"Display Name\"') = '$1';" | head -n 1; }
stars_of() { sql "$1/cloudsave-local.db" "SELECT (SELECT coalesce(sum(number), 0) FROM records WHERE key = 'stars') + (SELECT coalesce(sum(amount), 0) FROM deltas WHERE key = 'stars');"; }
pref_of() { sql "$1/preferences.sqlite" "SELECT value FROM preferences WHERE key = '$2';"; }
inbox_rows() { sql "$store" "SELECT count(*) FROM push_inbox WHERE token = '$(token_of "$1")';"; }
# The store's tiered upgrades, each a level saved under the item's id: their "id|level" lines in a data
# folder, and the price the store last logged for an id in a session's log (empty when it logged none).
tiered_ids="'bean', 'atomic', 'rubber', 'babyoil', 'magnet', 'ticketmagnet', 'lunchboxtreasure', 'biketime', 'flatchy', 'jellyfish', 'birdcannonrate', 'trucktime', 'rocketshiptime', 'asteroidcreamupgrades'"
levels_of() { sql "$1/cloudsave-local.db" "SELECT key, number FROM records WHERE key IN ($tiered_ids) ORDER BY key;"; }
price_in() { sed -n "s/^star cost of $2 is \([0-9]*\)\$/\1/p" "$1" | tail -n 1; }
# 1 when the title's rating prompt comes first at this player's next start (every third start, until rated).
rating_due() {
    remind=$(pref_of "$1" rated-remind)
    rated=$(pref_of "$1" rated)
    [ "${rated:-0}" = 0 ] && [ $((${remind:-0} + 1)) -ge 3 ] && echo 1 || echo 0
}
