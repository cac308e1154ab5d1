#!/usr/bin/env python3
"""Generates the test sound of views/media_device_view_kit: three rising chime notes of
about 2.1 s in all, 16-bit mono PCM at 44,100 Hz."""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(__file__), '..', 'views', 'media_device_view_kit', 'resources',
                   'media_device_view_kit_impl', 'test.wav')


def main():
    rate = 44100
    count = int(rate * 2.1)
    notes = [(0.0, 660.0), (0.5, 880.0), (1.0, 1320.0)]
    samples = []
    for i in range(count):
        t = i / rate
        s = 0.0
        for start, freq in notes:
            if t >= start:
                dt = t - start
                attack = min(1.0, dt / 0.01)
                s += 0.28 * attack * math.exp(-3.0 * dt) * math.sin(2 * math.pi * freq * dt)
        fade = min(1.0, (2.1 - t) / 0.05)
        samples.append(max(-1.0, min(1.0, s * fade)))
    with wave.open(OUT, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b''.join(struct.pack('<h', int(x * 32767)) for x in samples))


if __name__ == '__main__':
    main()
