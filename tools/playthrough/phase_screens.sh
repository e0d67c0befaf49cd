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


# What the tours tap, each once it is shown: the title's buttons, the settings popup's and the screens' own
# (object names, or paths from a scene's root where a name is not unique).
SETTINGS_POPUP="MiddleContainer/SettingsPopup/Parallax/Container"
SETTINGS_MORE_APPS="$SETTINGS_POPUP/OptionGroup/MoreAppsButton"
SETTINGS_CLOSE="$SETTINGS_POPUP/CloseButton"
MORE_APPS_CLOSE="Quarvel More Apps/QuarvelMoreApps_Landscape/SafeArea/CloseButton"
RATE_LATER="MiddleContainer/RatePopup/Parallax/Container/LaterButton"
# The gift popups' collect button and the store's first bean can (pixels from the bottom left of the
# 1280x720 screen), tapped once the popup or the store has come in.
GIFT_COLLECT="640 200"
STORE_BEAN_BUY="1135 447"

# One tour from the title over every screen and back; $frames grows by what it may take. The back key comes
# first on each screen: it closes the more-apps panel and leaves the other screens working.
tour() {
    wait_scene Title 1800
    after 30 back
    tap_object SettingsButton 600 60
    wait_object "$SETTINGS_CLOSE" 600
    after 30 back
    tap_object "$SETTINGS_MORE_APPS" 600 60
    wait_object "$MORE_APPS_CLOSE" 600
    after 60 back
    tap_object "$SETTINGS_MORE_APPS" 600 60
    tap_object "$MORE_APPS_CLOSE" 600 60
    tap_object "$SETTINGS_CLOSE" 600 60
    for visit in AchievementsButton:Achievements:BackButton AirstrikeButton:Airstrike:HomeBtn \
                 TheatreButton:Theatre:BackButton StoreButton:Store:BackButton; do
        button=${visit%%:*}
        rest=${visit#*:}
        tap_object "$button" 1800 120
        wait_scene "${rest%%:*}" 1800
        after 30 back
        tap_object "${rest#*:}" 1800 60
    done
    frames=$((frames + 2400))
}

count() { grep -cxF "$2" "$1" || true; }

# 1. A new player's tours (long: one after another over the same start).
tours=${PT_TOURS:-1}
[ "$mode" = long ] && tours=10
begin "$work/tour.json"
frames=800
i=0
while [ $i -lt $tours ]; do
    tour
    i=$((i + 1))
done
wait_scene Title 1800
end
pt_game "$work/tour.log" --frames $frames --seed "$seed" --data-dir "$data" --script "$work/tour.json"
[ "$PT_LAST_STATUS" = 0 ] || pt_fail "the tour ended with exit $PT_LAST_STATUS"
for scene in Achievements Airstrike Theatre Store; do
    [ "$(count "$work/tour.log" "LOADER: Finishing load to $scene")" = "$tours" ] ||
        pt_fail "the tour did not reach $scene $tours times"
done
[ "$(count "$work/tour.log" "LOADER: Finishing load to Title")" = $((4 * tours + 1)) ] ||
    pt_fail "the tour did not come back to the title from every screen"

# 2. A second start, and then the third: the rating prompt's turn. A run was played (its best distance is in
# both copies), a push message with a star gift waits for this install, and a local web API tells the time,
# so the daily gift comes too; its stars and the push gift's buy the first bean can in the store.
begin "$work/start2.json"
wait_scene Title 1800
after 0 back
end
pt_game "$work/start2.log" --frames 1200 --seed "$seed" --data-dir "$data" --script "$work/start2.json"
[ "$PT_LAST_STATUS" = 0 ] || pt_fail "the second start ended with exit $PT_LAST_STATUS"
token=$(sed -n 's/.*"token" *: *"\([^"]*\)".*/\1/p' "$data/push-token.json" 2>/dev/null)
[ -n "$token" ] || pt_fail "no push token in $data/push-token.json"
for db in cloudsave-local.db cloudsave-cloud.db; do
    sqlite3 "$data/$db" "update records set number = 120 where key = 'distance'; select changes();" | grep -qx 1 ||
        pt_fail "cannot seed the played distance in $db"
done
sqlite3 "$data/backend.sqlite" "insert into push_inbox(token, sender, data) values('$token', 'playthrough', '{\"starpayload\": \"1000\"}');" ||
    pt_fail "cannot queue the push gift"
port_file="$work/time-server.port"
rm -f "$port_file"
python3 - "$port_file" <<'PY' &
import http.server, json, sys, time
class Time(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        ok = self.path.startswith("/time")
        body = json.dumps({"time": int(time.time())}).encode() if ok else b"{}"
        self.send_response(200 if ok else 404)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Time)
with open(sys.argv[1] + ".tmp", "w") as out:
    out.write(str(server.server_port))
import os; os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
server=$!
trap 'kill $server 2>/dev/null' EXIT
i=0
while [ ! -s "$port_file" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$port_file" ] || pt_fail "the local time server did not start"
printf '{"game_api_host": "http://127.0.0.1:%s"}\n' "$(cat "$port_file")" > "$work/settings.json"

begin "$work/popups.json"
wait_scene Title 1800
# A popup takes taps once it has come in; each one gone says so ("NextPopup called: <popup>"), and the next
# comes in.
wait_object "$RATE_LATER" 1800
tap_object "$RATE_LATER" 600 60
wait_log "NextPopup called: RatePopup" 600
after 150 tap $GIFT_COLLECT
wait_log "NextPopup called: GiftPopup" 1800
after 150 tap $GIFT_COLLECT
wait_log "NextPopup called: NotificationPopup" 1800
tap_object StoreButton 1800 60
wait_scene Store 1800
after 200 tap $STORE_BEAN_BUY
tap_object BackButton 1800 300
wait_scene Title 1800
end
pt_game "$work/popups.log" --frames 2600 --seed "$seed" --data-dir "$data" --settings "$work/settings.json" \
    --script "$work/popups.json"
[ "$PT_LAST_STATUS" = 0 ] || pt_fail "the third start ended with exit $PT_LAST_STATUS"
kill $server 2>/dev/null
trap - EXIT
log="$work/popups.log"
for line in "Downloaded time! Parsing time..." "NextPopup called: NotificationPopup" "star cost of bean is 500" \
            "LOADER: Finishing load to Store"; do
    pt_need_line "$log" "$line"
done
# The rating prompt was shown (its reminder count starts again) and left with "later".
remind=$(sqlite3 "$data/preferences.sqlite" "select value from preferences where key = 'rated-remind';")
[ "$remind" = 0 ] || pt_fail "the rating prompt did not show at the third start (reminder count $remind)"
for event in '"event":"daily_reward"' '"event":"store_bean","parameters":{"Tier":"1"}'; do
    grep -qF "$event" "$data/analytics.jsonl" || pt_fail "no analytics $event"
done
for db in cloudsave-local.db cloudsave-cloud.db; do
    got=$(sqlite3 "$data/$db" "select 'bean=' || number from records where key = 'bean'; select 'stars=' || sum(amount) from deltas where key = 'stars';" | tr '\n' ' ')
    [ "$got" = "bean=1 stars=500 " ] || pt_fail "$db holds $got after the gifts and the purchase"
done
pt_report screens "tours $tours"
