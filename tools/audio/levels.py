#!/usr/bin/env python3
"""Levels of the game's sound: peaks, clipped samples and loudness.

  tools/audio/levels.py mix FILE [--rate 44100] [--channels 2] [--window 2] [--from S] [--to S]
      FILE is raw interleaved 32-bit float samples as SDL's disk audio driver writes them
      (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE). Prints the peak in dBFS, the samples at or past
      full scale, and per window the peak, the clipped samples and the loudness (RMS, dBFS).
  tools/audio/levels.py clips SOUNDS_DIR [--music-volume 0.4]
      SOUNDS_DIR holds the clips (Music/, SFX/ of .wav). Prints every clip's peak and loudness while
      it sounds, music at the volume it plays at, and how far the effects stand above the music.

Exit status 0; 2 for bad arguments or unreadable files.
"""

import argparse
import math
import os
import statistics
import struct
import sys
import wave
from array import array

FULL_SCALE = 0.99997  # a 16-bit full-scale sample read back as float, or a float clamped at 1.0
SILENT_DB = -120.0


def db(value):
    return 20.0 * math.log10(value) if value > 0.0 else SILENT_DB


def read_raw(path):
    samples = array("f")
    with open(path, "rb") as f:
        data = f.read()
    usable = len(data) - len(data) % 4
    samples.frombytes(data[:usable])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def window_stats(samples, start, end):
    peak = 0.0
    clipped = 0
    energy = 0.0
    for i in range(start, end):
        v = samples[i]
        a = -v if v < 0.0 else v
        if a > peak:
            peak = a
        if a >= FULL_SCALE:
            clipped += 1
        energy += v * v
    count = max(1, end - start)
    return peak, clipped, math.sqrt(energy / count)


def run_mix(args):
    try:
        samples = read_raw(args.file)
    except OSError as error:
        print(f"levels: cannot read {args.file}: {error}", file=sys.stderr)
        return 2
    per_second = args.rate * args.channels
    first = int(max(0.0, args.start) * per_second)
    last = len(samples) if args.end is None else min(len(samples), int(args.end * per_second))
    first -= first % args.channels
    if last <= first:
        print("levels: no samples in that range", file=sys.stderr)
        return 2
    step = max(args.channels, int(args.window * per_second))
    step -= step % args.channels
    print(f"{(last - first) / per_second:.1f} s of sound from {first / per_second:.1f} s")
    print(f"{'from s':>7} {'peak dBFS':>10} {'clipped':>8} {'RMS dBFS':>9}")
    total_peak = 0.0
    total_clipped = 0
    loudness = []
    for start in range(first, last, step):
        end = min(last, start + step)
        peak, clipped, rms = window_stats(samples, start, end)
        total_peak = max(total_peak, peak)
        total_clipped += clipped
        loudness.append(db(rms))
        print(f"{start / per_second:7.1f} {db(peak):10.2f} {clipped:8d} {db(rms):9.2f}")
    print(f"peak {db(total_peak):.2f} dBFS ({total_peak:.4f}), clipped samples {total_clipped}")
    sounding = [v for v in loudness if v > -60.0]
    if sounding:
        print(f"window loudness: quietest {min(sounding):.2f}, median {statistics.median(sounding):.2f}, "
              f"loudest {max(sounding):.2f} dBFS")
    return 0


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("only 16-bit clips are read")
        channels = w.getnchannels()
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    values = struct.unpack("<%dh" % (len(raw) // 2), raw)
    mono = [values[i] / 32768.0 for i in range(0, len(values), channels)]
    return mono, rate


def sounding_rms(samples, rate):
    """Loudness while the clip sounds: RMS over the 50 ms windows louder than -60 dBFS."""
    size = max(1, rate // 20)
    energies = []
    for start in range(0, len(samples), size):
        chunk = samples[start:start + size]
        energy = sum(v * v for v in chunk) / len(chunk)
        if energy > 1e-6:
            energies.append(energy)
    return math.sqrt(sum(energies) / len(energies)) if energies else 0.0


def run_clips(args):
    rows = {"Music": [], "SFX": []}
    for group in rows:
        folder = os.path.join(args.dir, group)
        if not os.path.isdir(folder):
            print(f"levels: no folder {folder}", file=sys.stderr)
            return 2
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".wav"):
                continue
            try:
                samples, rate = read_wav(os.path.join(folder, name))
            except (OSError, ValueError, wave.Error) as error:
                print(f"levels: cannot read {name}: {error}", file=sys.stderr)
                return 2
            gain = args.music_volume if group == "Music" else 1.0
            peak = max((abs(v) for v in samples), default=0.0) * gain
            rows[group].append((name[:-4], db(peak), db(sounding_rms(samples, rate) * gain)))
    for group, entries in rows.items():
        print(f"{group}{' at volume %g' % args.music_volume if group == 'Music' else ''}:")
        for name, peak, rms in entries:
            mark = "  <- full scale" if peak > db(FULL_SCALE) - 0.01 else ""
            print(f"  {name:32} peak {peak:7.2f}  RMS {rms:7.2f} dBFS{mark}")
    music = [rms for _, _, rms in rows["Music"]]
    effects = sorted(rms for _, _, rms in rows["SFX"])
    if music and effects:
        music_level = statistics.mean(music)
        loud = effects[int(0.9 * (len(effects) - 1))]
        print(f"music {music_level:.2f} dBFS; effects median {statistics.median(effects):.2f}, "
              f"90th percentile {loud:.2f}, loudest {effects[-1]:.2f} dBFS")
        print(f"effects above music: median {statistics.median(effects) - music_level:+.2f} dB, "
              f"90th percentile {loud - music_level:+.2f} dB")
        full = sum(1 for group in rows.values() for _, peak, _ in group if peak > db(FULL_SCALE) - 0.01)
        print(f"clips at full scale: {full}")
    return 0


def main():
    parser = argparse.ArgumentParser(description="Levels of the game's sound.")
    sub = parser.add_subparsers(dest="mode", required=True)
    mix = sub.add_parser("mix", help="a raw float capture of the output")
    mix.add_argument("file")
    mix.add_argument("--rate", type=int, default=44100)
    mix.add_argument("--channels", type=int, default=2, choices=(1, 2))
    mix.add_argument("--window", type=float, default=2.0, help="seconds per line")
    mix.add_argument("--from", dest="start", type=float, default=0.0, help="start, seconds")
    mix.add_argument("--to", dest="end", type=float, default=None, help="end, seconds")
    clips = sub.add_parser("clips", help="the generated clips")
    clips.add_argument("dir")
    clips.add_argument("--music-volume", type=float, default=0.4)
    args = parser.parse_args()
    if args.mode == "mix" and (args.rate <= 0 or args.window <= 0.0):
        parser.error("--rate and --window must be positive")
    return run_mix(args) if args.mode == "mix" else run_clips(args)


if __name__ == "__main__":
    sys.exit(main())
