#!/usr/bin/env python3
"""Writes an input script for measuring the sound of a whole drop pedalled as fast as a player can.

  tools/audio/make_pedal_script.py OUT.json [--every 5] [--drop-frames 2400] [--end-frames 1500]

From the title as a new player: play, then a tap on the pedal button every `every` frames (5 frames is 12
taps a second at 60 frames a second) for `drop-frames` frames, with a swipe every 300 frames for the bean
boost (and its tutorial); then the back key ends the drop and the end screen is watched for `end-frames`
frames with no input.
"""

import argparse
import json

PEDAL = (1160, 120)
SWIPE = {"x": 300, "y": 150, "toX": 800, "toY": 350, "frames": 8}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--every", type=int, default=5)
    parser.add_argument("--drop-frames", type=int, default=2400)
    parser.add_argument("--end-frames", type=int, default=1500)
    args = parser.parse_args()
    steps = [
        {"wait": "scene", "name": "Title", "limit": 1800},
        {"type": "tap", "object": "PlayButton", "after": 464, "limit": 600},
        {"wait": "scene", "name": "Game", "limit": 1200},
    ]
    swipes = set(range(500, args.drop_frames, 300))
    frame = 100
    while frame < args.drop_frames:
        near_swipe = any(s - 2 <= frame <= s + SWIPE["frames"] + 2 for s in swipes)
        if frame in swipes:
            steps.append(dict({"after": frame, "type": "swipe"}, **SWIPE))
        if not near_swipe:
            steps.append({"after": frame, "type": "tap", "x": PEDAL[0], "y": PEDAL[1]})
        frame += 1 if near_swipe else args.every
    steps.append({"after": args.drop_frames + 60, "type": "back"})
    steps.append({"wait": "object", "name": "EndScreen", "limit": 7200})
    # A level tilt changes nothing; it only keeps the script (and the capture) going over the end screen.
    steps.append({"after": args.end_frames, "type": "tilt", "x": 0, "y": 0, "z": -1})
    with open(args.out, "w") as f:
        f.write("[\n" + ",\n".join(" " + json.dumps(s) for s in steps) + "\n]\n")


if __name__ == "__main__":
    main()
