# Helpers shared by the play-through phases (sourced by tools/playthrough/phase_*.sh, POSIX sh).
# A phase runs the game a number of times; pt_game runs it once and keeps the figures of every run:
#   pt_game LOG [game options...]   runs "$PT_GAME --headless ..." under /usr/bin/time, log in LOG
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
    pt_time="$pt_log.time"
    PT_LAST_STATUS=0
    /usr/bin/time -f '%M' -o "$pt_time" "$PT_GAME" --headless "$@" > "$pt_log" 2>&1 || PT_LAST_STATUS=$?
    PT_RUNS=$((PT_RUNS + 1))
    kb=$(tail -n 1 "$pt_time" 2>/dev/null | tr -cd '0-9')
    [ -n "$kb" ] && [ "$kb" -gt "$PT_PEAK_KB" ] && PT_PEAK_KB=$kb
    errors=$(pt_error_lines "$pt_log")
    PT_ERRORS=$((PT_ERRORS + ${errors:-0}))
    if [ "$PT_LAST_STATUS" -gt 128 ] || grep -q 'terminated by signal' "$pt_time" 2>/dev/null; then
        PT_CRASHES=$((PT_CRASHES + 1))
        echo "crash: $pt_log (exit $PT_LAST_STATUS)" >&2
    fi
    if [ "${errors:-0}" -gt 0 ]; then
        grep -e '^error: ' -e 'CREATEOBJECT ERROR' -e 'Cannot find sound: ' "$pt_log" | head -n 5 | sed "s|^|$pt_log: |" >&2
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
