"""Synthesised effects and the background tune, encoded to MP3 with lame."""
import io
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050


def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def env(n, attack=0.005, release=0.1, dur=None):
    t = np.arange(n) / RATE
    d = n / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    r = np.clip((d - t) / max(release, 1e-4), 0, 1)
    return a * r


def tone(freq, dur, kind="sine", decay=6.0, vol=0.5, attack=0.004):
    t = t_axis(dur)
    ph = 2 * np.pi * freq * t
    if kind == "sine":
        w = np.sin(ph)
    elif kind == "bell":
        w = np.sin(ph) + 0.5 * np.sin(2.01 * ph) + 0.25 * np.sin(3.02 * ph)
    elif kind == "pluck":
        w = sum(np.sin(ph * k) / k * np.exp(-t * decay * k * 0.6) for k in range(1, 7))
    elif kind == "square":
        w = np.sign(np.sin(ph)) * 0.5
    else:
        w = np.sin(ph)
    return vol * w * np.exp(-t * decay) * np.clip(t / attack, 0, 1)


def noise(dur, seed, vol=0.5):
    return vol * np.random.RandomState(seed).uniform(-1, 1, int(dur * RATE))


def lowpass(x, cutoff, taps=101):
    fc = cutoff / RATE
    n = np.arange(taps) - (taps - 1) / 2
    h = np.sinc(2 * fc * n) * np.hamming(taps)
    h /= h.sum()
    return np.convolve(x, h, mode="same")


def bandpass(x, lo, hi):
    return lowpass(x, hi) - lowpass(x, lo)


def mixin(buf, x, at):
    i = int(at * RATE)
    j = min(len(buf), i + len(x))
    if i < len(buf):
        buf[i:j] += x[: j - i]


def sweep(f0, f1, dur, vol=0.4):
    t = t_axis(dur)
    f = f0 + (f1 - f0) * t / dur
    ph = 2 * np.pi * np.cumsum(f) / RATE
    return vol * np.sin(ph)


def loopable(x, fade=0.05):
    """Cross-fades the end into the start so the sound loops without a click."""
    n = int(fade * RATE)
    out = x[:-n].copy()
    ramp = np.linspace(0, 1, n)
    out[:n] = x[:n] * ramp + x[-n:] * (1 - ramp)
    return out


# ---------------------------------------------------------------- effects

def s_tap():
    return tone(1200, 0.08, "sine", 40, 0.6) + tone(600, 0.08, "sine", 50, 0.3)


def s_sparkle(seed):
    buf = np.zeros(int(0.9 * RATE))
    notes = [1568, 2093, 2637, 3136] if seed == 1 else [1319, 1760, 2217, 2960]
    for k, f in enumerate(notes):
        mixin(buf, tone(f, 0.5, "bell", 8, 0.25), k * 0.07)
    return buf


def s_panel():
    n = noise(0.35, 3, 0.5)
    sw = bandpass(n, 300, 2500) * np.sin(np.linspace(0, np.pi, len(n))) ** 2
    return sw + sweep(300, 900, 0.35, 0.1) * np.sin(np.linspace(0, np.pi, len(n)))


def s_catch():
    buf = np.zeros(int(0.5 * RATE))
    mixin(buf, sweep(400, 900, 0.08, 0.5) * env(int(0.08 * RATE), 0.002, 0.03), 0)
    mixin(buf, tone(1046, 0.4, "bell", 9, 0.3), 0.06)
    mixin(buf, tone(1568, 0.35, "bell", 9, 0.25), 0.12)
    return buf


JINGLES = [
    [523, 659, 784, 1046], [587, 740, 880, 1175], [659, 784, 988, 1319], [440, 554, 659, 880, 1109],
    [392, 494, 587, 784, 988], [698, 880, 1046, 1397], [523, 784, 659, 1046, 1319],
]


def s_jingle(k):
    notes = JINGLES[k - 1]
    buf = np.zeros(int((0.12 * len(notes) + 0.6) * RATE))
    for i, f in enumerate(notes):
        mixin(buf, tone(f, 0.5, "pluck", 5, 0.35), i * 0.12)
        mixin(buf, tone(f * 2, 0.4, "bell", 9, 0.08), i * 0.12)
    return buf


def s_water(seed, dur=2.0):
    n = noise(dur + 0.1, seed, 0.6)
    x = bandpass(n, 800, 6000) * (0.8 + 0.2 * np.sin(np.arange(len(n)) / RATE * 2 * np.pi * 3))
    return loopable(x, 0.1)


def s_dryer(seed, dur=2.0):
    t = t_axis(dur + 0.1)
    hum = 0.25 * np.sin(2 * np.pi * 180 * t) + 0.15 * np.sin(2 * np.pi * 360 * t) + 0.08 * np.sin(2 * np.pi * 540 * t)
    air = bandpass(noise(dur + 0.1, seed, 0.6), 400, 3000)
    return loopable(hum + air, 0.1)


def s_fan(dur=2.0):
    t = t_axis(dur + 0.1)
    air = lowpass(noise(dur + 0.1, 21, 0.7), 900)
    return loopable(air * (0.6 + 0.4 * np.sin(2 * np.pi * 8 * t) ** 2) + 0.08 * np.sin(2 * np.pi * 120 * t), 0.1)


def s_rub(seed, dur=1.0):
    t = t_axis(dur + 0.1)
    n = bandpass(noise(dur + 0.1, seed, 0.8), 1500, 5000)
    x = n * (0.5 + 0.5 * np.abs(np.sin(2 * np.pi * 3 * t)))
    return loopable(x, 0.05)


def s_soap_rub():
    t = t_axis(0.5)
    squeak = 0.3 * np.sin(2 * np.pi * (1800 + 400 * np.sin(2 * np.pi * 6 * t)) * t) * np.sin(np.pi * t / 0.5)
    return squeak + bandpass(noise(0.5, 5, 0.4), 2000, 6000) * np.sin(np.pi * t / 0.5)


def s_clock(dur=2.0):
    buf = np.zeros(int(dur * RATE))
    for k in range(int(dur * 2)):
        f = 2400 if k % 2 == 0 else 1800
        click = tone(f, 0.05, "sine", 80, 0.6) + bandpass(noise(0.05, k, 0.5), 2000, 8000) * np.exp(-t_axis(0.05) * 90)
        mixin(buf, click, k * 0.5)
    return buf


def s_level_done():
    buf = np.zeros(int(2.0 * RATE))
    seq = [(523, 0), (659, 0.15), (784, 0.3), (1046, 0.45), (784, 0.7), (1046, 0.85)]
    for f, at in seq:
        mixin(buf, tone(f, 0.8, "pluck", 4, 0.3), at)
        mixin(buf, tone(f / 2, 0.8, "sine", 4, 0.15), at)
    mixin(buf, tone(1568, 1.0, "bell", 3, 0.15), 0.85)
    return buf


def s_pour(seed, kind, dur=2.0):
    t = t_axis(dur + 0.1)
    n = noise(dur + 0.1, seed, 0.6)
    if kind == "water":
        x = bandpass(n, 500, 4000) * (0.7 + 0.3 * np.sin(2 * np.pi * 11 * t))
        x += 0.1 * np.sin(2 * np.pi * (600 + 200 * np.sin(2 * np.pi * 4 * t)) * t)
    elif kind == "milk":
        x = bandpass(n, 300, 2500) * (0.7 + 0.3 * np.sin(2 * np.pi * 7 * t))
    else:
        x = bandpass(n, 3000, 9000) * 0.7
    return loopable(x, 0.1)


def s_stir(dur=2.0):
    t = t_axis(dur + 0.1)
    n = bandpass(noise(dur + 0.1, 55, 0.7), 600, 3000)
    x = n * (0.2 + 0.8 * np.sin(2 * np.pi * 1.5 * t) ** 4)
    return loopable(x, 0.1)


# ---------------------------------------------------------------- music

def s_music():
    """An 8-bar tune in a major scale with drone and hand drum, 96 beats a minute."""
    bpm = 96.0
    beat = 60.0 / bpm
    bars = 8
    total = bars * 4 * beat
    buf = np.zeros(int(total * RATE) + int(2 * RATE))
    root = 293.66  # D
    scale = [1, 9 / 8, 5 / 4, 4 / 3, 3 / 2, 5 / 3, 15 / 8, 2]
    melody = [0, 2, 4, 5, 4, 2, 4, -1, 4, 5, 7, 5, 4, 2, 1, -1, 2, 4, 5, 4, 2, 1, 0, -1, 4, 2, 1, 2, 0, -1, 0, -1]
    for i, d in enumerate(melody):
        at = i * beat
        if d < 0:
            continue
        f = root * scale[d]
        mixin(buf, tone(f, beat * 1.6, "pluck", 3.0, 0.22), at)
        mixin(buf, tone(f * 2, beat * 0.8, "bell", 7.0, 0.04), at + beat * 0.5)
    # drone: root and fifth, one chord per bar
    for b in range(bars):
        t = t_axis(4 * beat)
        dr = 0.05 * (np.sin(2 * np.pi * root / 2 * t) + 0.6 * np.sin(2 * np.pi * root * 3 / 4 * t))
        dr *= np.clip(t / 0.3, 0, 1) * np.clip((4 * beat - t) / 0.3, 0, 1)
        mixin(buf, dr, b * 4 * beat)
    # hand drum: low "dha" on 1 and 3, light "na" on the off-beats
    for k in range(bars * 8):
        at = k * beat / 2
        if k % 4 == 0:
            tt = t_axis(0.3)
            mixin(buf, 0.35 * np.sin(2 * np.pi * (110 - 40 * tt) * tt) * np.exp(-tt * 12), at)
        elif k % 2 == 1:
            mixin(buf, bandpass(noise(0.08, k, 0.3), 1500, 6000) * np.exp(-t_axis(0.08) * 50), at)
        else:
            mixin(buf, tone(420, 0.15, "sine", 25, 0.12), at)
    # fold the tail back into the start so the loop is seamless
    n = int(total * RATE)
    out = buf[:n].copy()
    tail = buf[n:]
    out[: len(tail)] += tail
    return out


EFFECTS = {
    "tap_sound.mp3": s_tap,
    "Partica_1.mp3": lambda: s_sparkle(1),
    "Partica_2.mp3": lambda: s_sparkle(2),
    "Penal_1.mp3": s_panel,
    "Item_Catch_Done.mp3": s_catch,
    "Shower.mp3": lambda: s_water(11),
    "HAIR DRYER.mp3": lambda: s_dryer(12),
    "Dryer.mp3": lambda: s_dryer(13),
    "Fan2.mp3": s_fan,
    "rub.mp3": lambda: s_rub(14),
    "soap rub.mp3": s_soap_rub,
    "Clock_Find_View.mp3": s_clock,
    "Level_Over_Done.mp3": s_level_done,
    "HG_1_Tool.mp3": lambda: s_pour(31, "water"),
    "HG_2_Tool.mp3": lambda: s_pour(32, "powder"),
    "HG_3_Tool.mp3": lambda: s_pour(33, "milk"),
    "HG_4_Tool.mp3": lambda: s_pour(34, "powder"),
    "HG_5_Tool.mp3": s_stir,
    "main_bg.mp3": s_music,
}
for _k in range(1, 8):
    EFFECTS["appritation_%d.mp3" % _k] = (lambda k: (lambda: s_jingle(k)))(_k)


def mp3_bytes(name):
    x = EFFECTS[name]()
    peak = np.max(np.abs(x)) or 1.0
    x = np.clip(x / peak * 0.85, -1, 1)
    pcm = (x * 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as d:
        wav = os.path.join(d, "in.wav")
        mp3 = os.path.join(d, "out.mp3")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm)
        bitrate = "64" if name == "main_bg.mp3" else "48"
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", bitrate, "--resample", "22.05", wav, mp3], check=True)
        with open(mp3, "rb") as f:
            return f.read()
