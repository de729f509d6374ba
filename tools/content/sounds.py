"""Music and effects, synthesised here (simple oscillators, envelopes and seeded noise) and
written as 16-bit mono WAV, then encoded to MP3 with lame at fixed settings (constant bit rate,
no info tag), so every run gives the same bytes. Music loops are about 24 seconds long."""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

import common

RATE = 22050


def osc(kind, phase):
    p = phase % 1.0
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    return math.sin(2 * math.pi * p)


def note_freq(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12)


class Track:
    def __init__(self, seconds):
        self.buf = [0.0] * int(seconds * RATE)

    def tone(self, start, length, freq, kind="sine", vol=0.3, attack=0.01, release=0.08, slide=0.0,
             vibrato=0.0):
        i0 = int(start * RATE)
        n = int(length * RATE)
        phase = 0.0
        for i in range(n):
            if i0 + i >= len(self.buf):
                break
            t = i / RATE
            f = freq * (1 + slide * t / max(length, 1e-6)) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
            phase += f / RATE
            env = min(1.0, t / attack) if attack > 0 else 1.0
            if t > length - release:
                env *= max(0.0, (length - t) / release)
            self.buf[i0 + i] += vol * env * osc(kind, phase)

    def noise(self, start, length, vol=0.3, seed=0, decay=8.0, lowpass=0.5):
        rng = random.Random(seed)
        i0 = int(start * RATE)
        prev = 0.0
        for i in range(int(length * RATE)):
            if i0 + i >= len(self.buf):
                break
            t = i / RATE
            prev = prev + lowpass * (rng.uniform(-1, 1) - prev)
            self.buf[i0 + i] += vol * math.exp(-decay * t) * prev

    def pcm(self, gain=1.0):
        peak = max(1e-6, max(abs(v) for v in self.buf))
        scale = min(gain, 0.9 / peak)
        return b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in self.buf)


def write_wav(rel, track):
    path = common.out_path(rel)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(track.pcm())


def write_mp3(rel, track, bitrate):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        with wave.open(src, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(track.pcm())
        subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(bitrate), "-t", "--noreplaygain",
                        "-q", "2", src, common.out_path(rel)], check=True)


# ---------------------------------------------------------------- music

SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}

SONGS = {
    # root note, scale, tempo, chord degrees per bar, melody seed, lead voice, mood
    "mainbg": (60, "major", 112, [0, 5, 3, 4, 0, 5, 3, 4, 0, 3, 4, 0], 11, "pulse"),
    "mapbg": (55, "major", 96, [0, 3, 4, 0, 5, 3, 4, 4, 0, 3, 1, 4], 12, "triangle"),
    "gamebg1": (57, "minor", 132, [0, 5, 6, 4, 0, 5, 2, 4, 0, 5, 6, 4, 0, 3, 4, 4], 13, "square"),
    "gamebg2": (50, "minor", 144, [0, 0, 5, 6, 0, 0, 3, 4, 5, 6, 0, 4, 0, 0, 5, 6], 14, "saw"),
}


def degree(root, scale, d, octave=0):
    steps = SCALES[scale]
    return root + steps[d % 7] + 12 * (d // 7 + octave)


def song(name):
    root, scale, bpm, chords, seed, lead = SONGS[name]
    beat = 60.0 / bpm
    bar = 4 * beat
    seconds = bar * len(chords)
    tr = Track(seconds + 0.05)
    rng = random.Random(seed)
    melody_deg = 4
    for b, ch in enumerate(chords):
        t0 = b * bar
        # Bass on every beat, chord pad held for the bar.
        for k in range(4):
            tr.tone(t0 + k * beat, beat * 0.9, note_freq(degree(root, scale, ch, -2)), "triangle", 0.32)
        for third in (0, 2, 4):
            tr.tone(t0, bar, note_freq(degree(root, scale, ch + third, -1)), "sine", 0.07, attack=0.2, release=0.3)
        # Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths.
        for k in range(8):
            t = t0 + k * beat / 2
            if k % 4 == 0:
                tr.tone(t, 0.18, 110, "sine", 0.45, attack=0.002, release=0.15, slide=-0.6)
            if k % 4 == 2:
                tr.noise(t, 0.16, 0.28, seed=seed * 100 + b * 8 + k, decay=18, lowpass=0.7)
            tr.noise(t, 0.04, 0.06, seed=seed * 1000 + b * 8 + k, decay=60, lowpass=0.95)
        # Melody: stepwise walk over the chord, quarter and eighth notes.
        t = t0
        while t < t0 + bar - 1e-6:
            length = beat if rng.random() < 0.6 else beat / 2
            melody_deg += rng.choice([-2, -1, -1, 0, 1, 1, 2])
            melody_deg = max(ch, min(ch + 9, melody_deg))
            if rng.random() < 0.12:
                t += length
                continue
            tr.tone(t, length * 0.92, note_freq(degree(root, scale, melody_deg, 0)), lead, 0.13, attack=0.01,
                    release=0.05, vibrato=0.004)
            t += length
    return tr


# ---------------------------------------------------------------- effects


def effect(name):
    if name == "okbackTouch":
        tr = Track(0.12)
        tr.tone(0, 0.06, 880, "square", 0.25, release=0.03)
        tr.tone(0.05, 0.06, 1320, "square", 0.2, release=0.04)
    elif name == "touchMapPop":
        tr = Track(0.2)
        tr.tone(0, 0.18, 500, "sine", 0.5, slide=1.2, release=0.1)
    elif name == "19":  # the horn that starts the battle
        tr = Track(1.1)
        for i, n in enumerate((55, 62, 67)):
            tr.tone(i * 0.18, 1.0 - i * 0.18, note_freq(n), "saw", 0.18, attack=0.04, release=0.3, vibrato=0.01)
    elif name == "laser":
        tr = Track(0.4)
        tr.tone(0, 0.38, 1800, "square", 0.2, slide=-0.8, release=0.1)
    elif name == "bomb1":
        tr = Track(0.9)
        tr.noise(0, 0.9, 0.8, seed=1, decay=5, lowpass=0.15)
        tr.tone(0, 0.5, 70, "sine", 0.6, slide=-0.5, release=0.3)
    elif name == "flybomb":
        tr = Track(1.0)
        tr.tone(0, 0.35, 1400, "sine", 0.15, slide=-0.7, release=0.05)
        tr.noise(0.35, 0.65, 0.8, seed=2, decay=5, lowpass=0.12)
        tr.tone(0.35, 0.4, 60, "sine", 0.6, slide=-0.4, release=0.2)
    elif name == "fly":
        tr = Track(1.6)
        tr.tone(0, 1.6, 95, "saw", 0.25, attack=0.4, release=0.6, vibrato=0.03)
        tr.noise(0, 1.6, 0.15, seed=3, decay=0.5, lowpass=0.1)
    elif name.startswith("die"):
        k = int(name[-1])
        tr = Track(0.5)
        tr.tone(0, 0.45, (520, 380, 260)[k - 1], "square", 0.22, slide=-0.6, release=0.2, vibrato=0.05)
    elif name == "doorclose":
        tr = Track(0.8)
        tr.noise(0, 0.8, 0.7, seed=4, decay=7, lowpass=0.1)
        tr.tone(0, 0.5, 55, "sine", 0.7, release=0.4)
        tr.tone(0.02, 0.08, 300, "square", 0.1)
    elif name.startswith("gun"):  # arrow towers: twang and whoosh
        k = int(name[-1])
        tr = Track(0.3)
        tr.tone(0, 0.12, 200 + 60 * k, "triangle", 0.4, slide=-0.5, release=0.08)
        tr.noise(0.02, 0.25, 0.2, seed=10 + k, decay=14, lowpass=0.6)
    elif name.startswith("jigun"):  # machine guns: three to five quick shots
        k = int(name[-1])
        tr = Track(0.5)
        for i in range(2 + k):
            tr.noise(i * 0.08, 0.07, 0.5, seed=20 + k * 10 + i, decay=40, lowpass=0.8)
            tr.tone(i * 0.08, 0.04, 160, "square", 0.2)
    elif name.startswith("leiji"):  # lightning
        k = int(name[-1])
        tr = Track(0.6)
        tr.noise(0, 0.6, 0.45, seed=30 + k, decay=6, lowpass=0.9)
        tr.tone(0, 0.5, 60 * k, "saw", 0.3, vibrato=0.3, release=0.2)
    elif name == "win":
        tr = Track(2.0)
        for i, n in enumerate((60, 64, 67, 72)):
            tr.tone(i * 0.15, 0.3 if i < 3 else 1.4, note_freq(n), "pulse", 0.2, release=0.2)
            tr.tone(i * 0.15, 0.3 if i < 3 else 1.4, note_freq(n - 12), "triangle", 0.2, release=0.2)
    elif name == "over":
        tr = Track(2.0)
        for i, n in enumerate((67, 63, 60, 55)):
            tr.tone(i * 0.3, 0.45 if i < 3 else 1.1, note_freq(n), "square", 0.18, release=0.25, vibrato=0.01)
    else:
        raise ValueError(name)
    return tr


# Every sound file the game names, with its role.
MUSIC = {"mainbg": "main menu", "mapbg": "world map", "gamebg1": "battle, odd levels", "gamebg2": "battle, even levels"}
EFFECTS_MP3 = {"okbackTouch": "button touch", "touchMapPop": "build or upgrade popup opens", "bomb1": "splash bomb lands",
               "flybomb": "airstrike bomb", "fly": "airstrike plane", "die1": "creature dies", "die2": "creature dies",
               "die3": "creature dies", "doorclose": "door closes", "gun1": "arrow tower level 1",
               "gun2": "arrow tower level 2", "gun3": "arrow tower level 3", "jigun1": "machine gun level 1",
               "jigun2": "machine gun level 2", "jigun3": "machine gun level 3", "leiji1": "lightning levels 1 and 3",
               "leiji2": "lightning level 2", "win": "battle won", "over": "battle lost"}
EFFECTS_WAV = {"19": "first wave starts", "laser": "tutorial tip appears"}


def generate():
    for name in sorted(MUSIC):
        write_mp3("data/music/%s.mp3" % name, song(name), 40)
    for name in sorted(EFFECTS_MP3):
        write_mp3("data/geffect/%s.mp3" % name, effect(name), 48)
    for name in sorted(EFFECTS_WAV):
        write_wav("data/geffect/%s.wav" % name, effect(name))
