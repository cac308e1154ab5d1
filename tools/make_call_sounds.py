#!/usr/bin/env python3
"""Generates the call sounds of views/call_view_kit: the dialing beep (1.5 s, 22,050 Hz)
and the ringtone (about 2.3 s, 11,025 Hz), both 16-bit mono PCM WAVE files."""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(__file__), '..', 'views', 'call_view_kit', 'resources', 'call_view_kit_impl')


def write(name, rate, samples):
    with wave.open(os.path.join(OUT, name), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b''.join(struct.pack('<h', max(-32767, min(32767, int(s * 32767)))) for s in samples))


def envelope(t, start, end, fade=0.01):
    """1 inside [start, end) with short linear fades, 0 outside."""
    if t < start or t >= end:
        return 0.0
    return min(1.0, (t - start) / fade, (end - t) / fade)


def beep():
    # One 425 Hz tone of 1 s, then 0.5 s of silence.
    rate = 22050
    count = int(rate * 1.5)
    return rate, [0.5 * envelope(i / rate, 0.0, 1.0) * math.sin(2 * math.pi * 425 * i / rate) for i in range(count)]


def ringtone():
    # Two bursts of a two-tone trill (a 20 Hz alternation of 1300 and 1650 Hz) of 0.8 s,
    # 0.3 s apart, then a short rest.
    rate = 11025
    count = int(rate * 2.3)
    samples = []
    phase = 0.0
    for i in range(count):
        t = i / rate
        frequency = 1300 if int(t * 20) % 2 == 0 else 1650
        phase += 2 * math.pi * frequency / rate
        level = envelope(t, 0.0, 0.8) + envelope(t, 1.1, 1.9)
        samples.append(0.45 * level * math.sin(phase))
    return rate, samples


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    write('beep1500ms.wav', *beep())
    write('ringtone.wav', *ringtone())
