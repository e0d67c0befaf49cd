#!/bin/sh
# The featured panel in the program itself: a headless start on the "Store" scene of a wide screen, where a
# tap on the panel's first page (the plush toy) opens the promotional video. With the clip in the data
# folder it plays and is reported; without the clip and without a download address the overlay closes by
# itself and nothing is written. A 16:9 screen has no panel.
# Usage: app_store_featured.sh <tumblezot> <data folder> <script> <clip>
set -eu
game="$1"
data="$2"
script="$3"
clip="$4"

fail() { echo "$1"; cat "$data.log"; exit 1; }
run() {
    "$game" --headless --frames 700 --scene Store --script "$script" --data-dir "$data" "$@" > "$data.log" 2>&1 ||
        fail "the program failed"
}

rm -rf "$data" && mkdir -p "$data"
run --screen 1280x720
grep -qxF "widescreen panel False" "$data.log" || fail "no line: widescreen panel False"
! grep -qF "Selected offer: " "$data.log" || fail "a 16:9 screen selected offers"

rm -rf "$data" && mkdir -p "$data"
cp "$clip" "$data/wobzel-plush-ad.mp4"
run --screen 2340x1080
for line in "widescreen panel True" "Video Event: Started"; do
    grep -qxF "$line" "$data.log" || fail "no line: $line"
done
for line in "Special offer data: " "Selected offer: "; do
    grep -qF "$line" "$data.log" || fail "no line: $line"
done
for event in wobzel_plush_featured_clicked_video wobzel_plush_video_ad_shown; do
    grep -qF "\"event\":\"$event\"" "$data/analytics.jsonl" || fail "no analytics event $event"
done

rm -rf "$data" && mkdir -p "$data"
run --screen 2340x1080
grep -qF '"event":"wobzel_plush_featured_clicked_video"' "$data/analytics.jsonl" || fail "the panel tap was not reported"
! grep -qF '"event":"wobzel_plush_video_ad_shown"' "$data/analytics.jsonl" || fail "a clip that is not there was shown"
[ ! -e "$data/wobzel-plush-ad.mp4" ] || fail "a clip was written"
! grep -qxF "Video Event: Started" "$data.log" || fail "a clip that is not there started"
echo "featured panel and plush video work"
