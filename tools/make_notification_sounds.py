#!/usr/bin/env python3
"""Writes the two built-in notification sounds of the notification player: WAVE files,
PCM, 16-bit, one channel, 44,100 Hz, with fixed lengths in sample frames.

- text-message-created.wav (15,404 frames): a soft two-note chime, a fifth upwards.
- nudge.wav (17,336 frames): two short knocks of a low, slightly detuned tone.

Both are synthesised here from sines with exponential decays; nothing is sampled.
Run from the repository root: python3 tools/make_notification_sounds.py
"""
import math
import os
import struct
import wave

OUT_DIR = "views/notification_player/resources"
RATE = 44100


def envelope(t, attack, decay):
    """A short linear attack, then an exponential decay (time constant `decay`)."""
    if t < 0:
        return 0.0
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def note(t, start, freq, attack, decay, partials=((1.0, 1.0), (2.0, 0.25), (3.0, 0.08))):
    local = t - start
    if local < 0:
        return 0.0
    env = envelope(local, attack, decay)
    return env * sum(amp * math.sin(2 * math.pi * freq * mult * local) for mult, amp in partials)


def fade_out(t, total, length=0.02):
    """Brings the last `length` seconds smoothly to silence so the file ends without a click."""
    remaining = total - t
    return 1.0 if remaining >= length else max(0.0, remaining / length)


def text_message_created(frames):
    total = frames / RATE
    out = []
    for i in range(frames):
        t = i / RATE
        v = note(t, 0.000, 880.00, 0.004, 0.060) * 0.55 + note(t, 0.090, 1318.51, 0.004, 0.080) * 0.50
        out.append(v * fade_out(t, total))
    return out


def nudge(frames):
    total = frames / RATE
    knock = ((1.0, 1.0), (1.5, 0.35), (2.02, 0.2))
    out = []
    for i in range(frames):
        t = i / RATE
        v = 0.0
        for start in (0.0, 0.17):
            v += note(t, start, 220.0, 0.003, 0.045, knock) * 0.8
            v += note(t, start, 223.0, 0.003, 0.045, ((1.0, 0.4),)) * 0.8
        out.append(v * fade_out(t, total))
    return out


def write_wave(path, samples, peak=0.7):
    top = max(abs(s) for s in samples) or 1.0
    scale = peak * 32767 / top
    data = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    write_wave(os.path.join(OUT_DIR, "text-message-created.wav"), text_message_created(15404))
    write_wave(os.path.join(OUT_DIR, "nudge.wav"), nudge(17336))


if __name__ == "__main__":
    main()
