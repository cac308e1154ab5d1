#!/usr/bin/env python3
"""Writes the emoticon pictures: one square SVG (view box 0 0 512 512) per row of the
compiled-in emoticon table, at the row's file path below
views/emoticons/resources/svg_emoticons_impl/.

The table (views/emoticons/src/impl/EmoticonTable.cpp) is the one source of names,
categories and file paths. Faces, hearts, hands, clocks, moons and the geometric symbols
are drawn from features that their names pick; everything else is an emblem: a motif
chosen by keywords of the name (or by a hash of it) on a badge of the category's colour.
Every picture differs from every other one in its drawing, not only in its bytes: the
script stops with an error when two pictures come out the same.

Run from the repository root: python3 tools/make_emoticons.py
"""
import colorsys
import hashlib
import math
import os
import re
import shutil
import sys

TABLE = "views/emoticons/src/impl/EmoticonTable.cpp"
OUT = "views/emoticons/resources/svg_emoticons_impl"

ROW = re.compile(r'\{U"\\U([0-9A-F]{8})", "([^"]+)", "([^"]+)", "([^"]+)"')


# ---- helpers ----------------------------------------------------------------------

def digest(name, salt=""):
    return int(hashlib.sha1((salt + name).encode()).hexdigest(), 16)


def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, l, s)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def f(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def circle(cx, cy, r, fill="none", stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{extra}/>'


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} fill="{fill}"{s}{extra}/>'


def path(d, fill="none", stroke=None, sw=0, cap="round", extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linecap="{cap}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def polygon(points, fill, stroke=None, sw=0):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    s = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{pts}" fill="{fill}"{s}/>'


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart of width about 2 s centred at (cx, cy)."""
    return (f"M{f(cx)} {f(cy + 0.9 * s)}"
            f" C{f(cx - 1.25 * s)} {f(cy + 0.05 * s)} {f(cx - 1.05 * s)} {f(cy - 0.95 * s)} {f(cx - 0.5 * s)} {f(cy - 0.9 * s)}"
            f" C{f(cx - 0.2 * s)} {f(cy - 0.88 * s)} {f(cx)} {f(cy - 0.65 * s)} {f(cx)} {f(cy - 0.45 * s)}"
            f" C{f(cx)} {f(cy - 0.65 * s)} {f(cx + 0.2 * s)} {f(cy - 0.88 * s)} {f(cx + 0.5 * s)} {f(cy - 0.9 * s)}"
            f" C{f(cx + 1.05 * s)} {f(cy - 0.95 * s)} {f(cx + 1.25 * s)} {f(cy + 0.05 * s)} {f(cx)} {f(cy + 0.9 * s)}Z")


def drop_path(cx, cy, s):
    return (f"M{f(cx)} {f(cy - 1.3 * s)} C{f(cx + 0.4 * s)} {f(cy - 0.6 * s)} {f(cx + s)} {f(cy - 0.1 * s)} {f(cx + s)} {f(cy + 0.4 * s)}"
            f" A{f(s)} {f(s)} 0 0 1 {f(cx - s)} {f(cy + 0.4 * s)} C{f(cx - s)} {f(cy - 0.1 * s)} {f(cx - 0.4 * s)} {f(cy - 0.6 * s)} {f(cx)} {f(cy - 1.3 * s)}Z")


class Picture:
    def __init__(self, name):
        self.name = name
        self.defs = []
        self.body = []
        self.ids = 0

    def gradient(self, c1, c2, radial=True):
        self.ids += 1
        gid = f"g{self.ids}"
        if radial:
            self.defs.append(f'<radialGradient id="{gid}" cx="40%" cy="35%" r="70%">'
                             f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></radialGradient>')
        else:
            self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                             f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')
        return f"url(#{gid})"

    def add(self, *items):
        self.body.extend(items)

    def svg(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
                + defs + "".join(self.body) + "</svg>\n")


def has(name, *words):
    parts = name.split("-")
    return any((w in parts) if "-" not in w else (w in name) for w in words)


INK = "#3B2A14"

# ---- faces -------------------------------------------------------------------------

FACE_WORDS = ("face", "grinning", "smiling", "skull", "ghost", "alien", "robot", "ogre", "goblin",
              "cat", "monkey", "head", "zany", "star-struck", "hugging", "relieved", "pensive",
              "lying", "drooling", "nerd", "clown", "poo", "exploding", "sad-but", "anguished",
              "fearful", "hushed", "astonished", "flushed", "worried", "confounded", "persevering",
              "weary", "tired", "sneezing", "boy", "girl", "left-hug", "right-hug")


def is_face(name, category):
    if category != "01-smiles":
        return name in ("monkey-face",)
    return any(has(name, w) for w in FACE_WORDS) and not has(name, "heart", "speech", "balloon", "bubble")


def face(p, name):
    h = digest(name)
    skin_top, skin = "#FFE070", "#F7B500"
    if has(name, "pouting", "symbols-on-mouth"):
        skin_top, skin = "#FF8A65", "#E53935"
    if name == "angry-face" or has(name, "steam"):
        skin_top, skin = "#FFCC80", "#F57C00"
    if has(name, "fearful"):
        skin_top = "#90CAF9"
    if has(name, "nauseated", "vomiting"):
        skin_top, skin = "#C5E1A5", "#7CB342"
    if has(name, "horns"):
        skin_top, skin = "#B388FF", "#7C4DFF"
    if has(name, "cold", "screaming"):
        skin_top = "#B3E5FC"
    if has(name, "skull", "ghost", "skull-and-crossbones"):
        skin_top, skin = "#FFFFFF", "#CFD8DC"
    if has(name, "alien"):
        skin_top, skin = "#CFD8DC", "#90A4AE"
    if has(name, "robot"):
        skin_top, skin = "#B0BEC5", "#607D8B"
    if has(name, "ogre"):
        skin_top, skin = "#EF5350", "#B71C1C"
    if has(name, "goblin"):
        skin_top, skin = "#FFAB91", "#D84315"
    if has(name, "poo"):
        skin_top, skin = "#A1887F", "#5D4037"
    if has(name, "cat"):
        skin_top, skin = "#FFCC80", "#FB8C00"
    if has(name, "monkey"):
        skin_top, skin = "#BCAAA4", "#795548"
    if has(name, "boy", "girl"):
        skin_top, skin = "#FFE0B2", "#FFB74D"
    fill = p.gradient(skin_top, skin)
    cx, cy, r = 256, 268, 206

    # head shape and ears
    if has(name, "cat"):
        p.add(polygon([(70, 190), (110, 40), (220, 110)], skin), polygon([(442, 190), (402, 40), (292, 110)], skin))
    if has(name, "monkey"):
        p.add(circle(58, 270, 56, skin), circle(454, 270, 56, skin))
    if has(name, "horns"):
        p.add(polygon([(110, 150), (80, 30), (190, 100)], "#5E35B1"), polygon([(402, 150), (432, 30), (322, 100)], "#5E35B1"))
    if has(name, "ogre", "goblin"):
        p.add(polygon([(80, 250), (20, 170), (120, 200)], skin), polygon([(432, 250), (492, 170), (392, 200)], skin))
    if has(name, "robot"):
        p.add(rect(76, 82, 360, 340, fill, rx=60), rect(244, 20, 24, 66, "#607D8B"), circle(256, 24, 20, "#F44336"))
    elif has(name, "ghost"):
        p.add(path("M96 470 L96 230 A160 160 0 0 1 416 230 L416 470 L362 430 L310 470 L256 430 L202 470 L150 430Z", fill))
    elif has(name, "poo"):
        p.add(ellipse(256, 410, 200, 70, fill), ellipse(256, 320, 160, 60, fill), ellipse(256, 235, 110, 50, fill),
              path("M240 190 Q260 120 300 110 Q290 160 270 190Z", fill))
    elif name == "alien-monster":
        for y, row in enumerate(("00100000100", "00010001000", "00111111100", "01101110110", "11111111111",
                                 "10111111101", "10100000101", "00011011000")):
            for x, bit in enumerate(row):
                if bit == "1":
                    p.add(rect(36 + x * 40, 96 + y * 40, 40, 40, "#8E24AA"))
        return
    elif has(name, "alien"):
        p.add(path("M256 40 C420 40 450 200 380 320 C340 400 300 470 256 470 C212 470 172 400 132 320 C62 200 92 40 256 40Z", fill))
    else:
        p.add(circle(cx, cy, r, fill))
    if has(name, "boy", "girl"):
        hair = "#6D4C41" if has(name, "boy") else "#F4511E"
        p.add(path("M60 250 C60 90 200 50 256 50 C330 50 452 90 452 250 C400 170 320 140 256 140 C190 140 110 170 60 250Z", hair))
        if has(name, "girl"):
            p.add(circle(70, 300, 44, hair), circle(442, 300, 44, hair))
    if has(name, "monkey"):
        p.add(ellipse(256, 330, 150, 120, "#D7CCC8"))
    if has(name, "halo"):
        p.add(ellipse(256, 50, 150, 34, "none", extra=' stroke="#29B6F6" stroke-width="22"'))
    if has(name, "cowboy"):
        p.add(ellipse(256, 120, 240, 46, "#8D6E63"), path("M150 120 C150 20 362 20 362 120Z", "#6D4C41"))
    if has(name, "partying", "clown"):
        p.add(polygon([(170, 110), (256, -10 + 20), (300, 100)], "#AB47BC"), circle(256, 20, 22, "#FFEB3B"))
    if has(name, "exploding"):
        p.add(polygon(star_points(256, 110, 160, 80, 9), "#FF7043"))

    eye_y = 226
    lx, rx = 180, 332
    ink = "#FFFFFF" if has(name, "skull", "alien") and False else INK

    def dot_eyes(rr=24, ry=34):
        p.add(ellipse(lx, eye_y, rr, ry, ink), ellipse(rx, eye_y, rr, ry, ink))

    def arc_eyes(up=True, w=4):
        d = -1 if up else 1
        for x in (lx, rx):
            p.add(path(f"M{x - 38} {eye_y + 12 * -d} Q{x} {eye_y - 40 * -d * -1 if False else eye_y + 36 * d} {x + 38} {eye_y + 12 * -d}",
                       stroke=ink, sw=22))

    # eyes
    if has(name, "expressionless"):
        p.add(path(f"M{lx - 40} {eye_y} L{lx + 40} {eye_y} M{rx - 40} {eye_y} L{rx + 40} {eye_y}", stroke=INK, sw=20))
    elif has(name, "unamused"):
        for x in (lx, rx):
            p.add(circle(x, eye_y, 40, "#FFFFFF", INK, 8), circle(x + 20, eye_y + 4, 16, INK),
                  path(f"M{x - 46} {eye_y - 8} L{x + 46} {eye_y - 8}", stroke=INK, sw=16))
    elif has(name, "disappointed"):
        for x in (lx, rx):
            p.add(path(f"M{x - 40} {eye_y + 10} Q{x} {eye_y + 30} {x + 40} {eye_y + 10}", stroke=INK, sw=16))
    elif has(name, "heart-eyes"):
        p.add(path(heart_path(lx, eye_y, 46), "#E53935"), path(heart_path(rx, eye_y, 46), "#E53935"))
    elif has(name, "star-struck"):
        p.add(polygon(star_points(lx, eye_y, 56, 24, 5), "#FFB300", "#E65100", 6),
              polygon(star_points(rx, eye_y, 56, 24, 5), "#FFB300", "#E65100", 6))
    elif has(name, "sunglasses"):
        p.add(path("M90 190 L422 190 L410 280 C400 300 290 300 280 270 L270 230 L242 230 L232 270 C222 300 112 300 102 280Z", "#212121"))
    elif has(name, "skull", "skull-and-crossbones"):
        p.add(ellipse(lx, 240, 52, 58, "#37474F"), ellipse(rx, 240, 52, 58, "#37474F"), polygon([(256, 300), (230, 350), (282, 350)], "#37474F"))
    elif has(name, "alien"):
        p.add(path("M130 230 C160 190 230 210 230 260 C200 290 140 280 130 230Z", "#212121"),
              path("M382 230 C352 190 282 210 282 260 C312 290 372 280 382 230Z", "#212121"))
    elif has(name, "robot"):
        p.add(circle(lx, 220, 44, "#E3F2FD", "#263238", 14), circle(rx, 220, 44, "#E3F2FD", "#263238", 14))
    elif has(name, "dizzy"):
        for x in (lx, rx):
            p.add(path(f"M{x - 34} {eye_y - 34} L{x + 34} {eye_y + 34} M{x + 34} {eye_y - 34} L{x - 34} {eye_y + 34}", stroke=ink, sw=20))
    elif has(name, "wink", "winking"):
        p.add(ellipse(lx, eye_y, 24, 34, ink), path(f"M{rx - 40} {eye_y + 8} Q{rx} {eye_y - 30} {rx + 40} {eye_y + 8}", stroke=ink, sw=20))
    elif has(name, "smiling-eyes", "beaming", "laughing", "tears-of-joy", "relieved", "halo", "blush"):
        for x in (lx, rx):
            p.add(path(f"M{x - 40} {eye_y + 14} Q{x} {eye_y - 34} {x + 40} {eye_y + 14}", stroke=ink, sw=20))
    elif has(name, "squinting", "grinning-squinting", "confounded", "persevering", "tired"):
        for x, s in ((lx, 1), (rx, -1)):
            p.add(path(f"M{x - 36 * s} {eye_y - 30} L{x + 30 * s} {eye_y} L{x - 36 * s} {eye_y + 30}", stroke=ink, sw=20))
    elif has(name, "closed-eyes", "sleeping", "sleepy", "pensive", "weary", "drooling", "lying", "kissing-face-with-closed-eyes"):
        for x in (lx, rx):
            p.add(path(f"M{x - 40} {eye_y} Q{x} {eye_y + 36} {x + 40} {eye_y}", stroke=ink, sw=20))
    elif has(name, "rolling-eyes"):
        for x in (lx, rx):
            p.add(circle(x, eye_y, 44, "#FFFFFF", ink, 8), circle(x + 8, eye_y - 22, 18, ink))
    elif has(name, "monocle"):
        p.add(ellipse(lx, eye_y, 24, 34, ink), circle(rx, eye_y, 50, "none", "#FFB300", 14), ellipse(rx, eye_y, 24, 34, ink),
              path(f"M{rx + 40} {eye_y + 30} Q{rx + 60} 380 {rx + 20} 440", stroke="#FFB300", sw=8))
    elif has(name, "nerd"):
        p.add(circle(lx, eye_y, 56, "#FFFFFF", "#4E342E", 16), circle(rx, eye_y, 56, "#FFFFFF", "#4E342E", 16),
              path(f"M{lx + 56} {eye_y} L{rx - 56} {eye_y}", stroke="#4E342E", sw=16), circle(lx, eye_y, 20, ink), circle(rx, eye_y, 20, ink))
    elif has(name, "astonished", "flushed", "fearful", "screaming", "anxious", "anguished", "hushed", "open-mouth", "exploding", "big-eyes", "raised-eyebrow"):
        for x in (lx, rx):
            p.add(circle(x, eye_y, 40, "#FFFFFF", ink, 8), circle(x, eye_y + 4, 18, ink))
    elif has(name, "zany"):
        p.add(circle(lx, eye_y - 10, 50, "#FFFFFF", ink, 8), circle(lx, eye_y - 10, 20, ink), circle(rx, eye_y + 10, 28, "#FFFFFF", ink, 8), circle(rx, eye_y + 10, 12, ink))
    elif has(name, "cat") and has(name, "weary", "crying", "pouting"):
        dot_eyes(22, 30)
    else:
        dot_eyes()

    # eyebrows
    if has(name, "angry", "pouting", "symbols-on-mouth", "steam"):
        p.add(path(f"M{lx - 50} {eye_y - 70} L{lx + 40} {eye_y - 40}", stroke=INK, sw=20),
              path(f"M{rx + 50} {eye_y - 70} L{rx - 40} {eye_y - 40}", stroke=INK, sw=20))
    if has(name, "worried", "sad", "anxious", "downcast", "fearful", "anguished", "hushed") or name == "frowning-face":
        p.add(path(f"M{lx - 44} {eye_y - 50} L{lx + 36} {eye_y - 76}", stroke=INK, sw=16),
              path(f"M{rx + 44} {eye_y - 50} L{rx - 36} {eye_y - 76}", stroke=INK, sw=16))
    if has(name, "raised-eyebrow"):
        p.add(path(f"M{rx - 40} {eye_y - 60} Q{rx} {eye_y - 110} {rx + 40} {eye_y - 66}", stroke=INK, sw=16))

    # mouth
    my = 346
    if has(name, "without-mouth"):
        pass
    elif has(name, "symbols-on-mouth"):
        p.add(rect(150, 320, 212, 70, "#212121", rx=20), path("M180 340 L200 370 M240 340 L270 370 M310 340 L330 360", stroke="#FFFFFF", sw=8))
    elif has(name, "zipper"):
        p.add(path("M150 350 L362 350", stroke=INK, sw=14), *[path(f"M{x} 334 L{x} 366", stroke=INK, sw=8) for x in range(168, 360, 26)])
    elif has(name, "medical-mask"):
        p.add(path("M120 300 L392 300 L370 410 Q256 450 142 410Z", "#FFFFFF", "#90A4AE", 8),
              path("M120 300 L60 260 M392 300 L452 260", stroke="#FFFFFF", sw=10))
    elif has(name, "grimacing", "robot"):
        p.add(rect(150, 316, 212, 70, "#FFFFFF", rx=22, stroke=INK, sw=10), path("M150 351 L362 351 M203 316 L203 386 M256 316 L256 386 M309 316 L309 386", stroke=INK, sw=8))
    elif has(name, "kissing", "blowing-a-kiss"):
        p.add(path("M240 320 Q290 330 250 350 Q290 370 240 384", stroke=INK, sw=16))
        if has(name, "blowing-a-kiss"):
            p.add(path(heart_path(380, 380, 40), "#E53935"))
    elif has(name, "savoring"):
        p.add(path("M150 320 Q256 420 362 320", stroke=INK, sw=18), path("M300 360 L300 410 A26 26 0 0 0 352 410 L352 340Z", "#EF5350", INK, 8))
    elif has(name, "beaming"):
        p.add(path("M130 300 Q256 300 382 300 Q370 420 256 420 Q142 420 130 300Z", "#FFFFFF", INK, 12),
              path("M136 340 L376 340", stroke=INK, sw=8))
    elif has(name, "weary", "tired"):
        p.add(path("M170 410 Q256 300 342 410Z", "#5D4037"))
    elif has(name, "persevering"):
        p.add(path("M180 370 L216 346 L256 370 L296 346 L332 370", stroke=INK, sw=16))
    elif has(name, "frowning-face-with-open-mouth"):
        p.add(path("M170 400 Q256 300 342 400 Q256 370 170 400Z", "#5D4037"))
    elif has(name, "tongue", "zany"):
        p.add(path("M150 320 Q256 420 362 320", stroke=INK, sw=18), path("M230 350 L230 410 A26 26 0 0 0 282 410 L282 350Z", "#EF5350", INK, 8))
    elif has(name, "open-mouth", "hushed", "astonished", "screaming", "fearful", "anguished", "frowning-face-with-open-mouth", "exploding", "sneezing", "yawning"):
        big = 54 if has(name, "screaming", "astonished", "anguished") else (24 if has(name, "hushed") else 36)
        p.add(ellipse(256, my + 10, big * 0.8, big, "#5D4037"))
    elif has(name, "neutral", "expressionless", "robot"):
        half = 86 if has(name, "neutral") else 60
        p.add(path(f"M{256 - half} 350 L{256 + half} 350", stroke=INK, sw=20))
    elif has(name, "unamused"):
        p.add(path("M190 370 Q256 340 322 370", stroke=INK, sw=16))
    elif has(name, "smirking", "lying"):
        p.add(path("M200 360 Q290 360 340 326", stroke=INK, sw=18))
    elif has(name, "vomiting"):
        p.add(path("M200 330 L312 330 L330 500 L182 500Z", "#8BC34A"))
    elif has(name, "grinning", "beaming", "laughing", "tears-of-joy", "big-eyes", "sweat", "rolling"):
        p.add(path("M130 300 Q256 300 382 300 Q370 440 256 440 Q142 440 130 300Z", "#5D4037"),
              path("M140 304 L372 304 L364 340 L148 340Z", "#FFFFFF"))
    elif has(name, "frowning", "sad", "disappointed", "worried", "crying", "pouting", "angry",
             "confounded", "pensive", "downcast", "confused", "steam", "ogre", "goblin"):
        if has(name, "confused", "confounded"):
            amp = 20 if has(name, "confused") else 34
            p.add(path(f"M170 370 Q210 {370 - amp} 256 360 Q300 {360 + amp} 342 350", stroke=INK, sw=18))
        elif has(name, "slightly", "pensive", "worried"):
            width = {"slightly": 70, "pensive": 56, "worried": 84}[next(w for w in ("slightly", "pensive", "worried") if has(name, w))]
            p.add(path(f"M{256 - width} 380 Q256 340 {256 + width} 380", stroke=INK, sw=18))
        else:
            p.add(path("M160 390 Q256 310 352 390", stroke=INK, sw=20))
    elif has(name, "ghost", "alien", "skull"):
        p.add(ellipse(256, 360, 26, 30, "#37474F"))
    elif has(name, "upside-down"):
        p.add(path("M150 190 Q256 100 362 190", stroke=INK, sw=20))
    else:
        wide = 110 + digest(name, "m") % 30
        p.add(path(f"M{256 - wide} 320 Q256 {420 + digest(name, 'q') % 20} {256 + wide} 320", stroke=INK, sw=20))

    # extras
    if has(name, "sweat", "anxious", "downcast", "sad-but"):
        p.add(path(drop_path(420, 150, 34), "#4FC3F7"))
    if has(name, "crying", "loudly", "tears-of-joy"):
        p.add(path(drop_path(lx - 10, 300, 30), "#4FC3F7"), path(drop_path(rx + 10, 300, 30), "#4FC3F7"))
        if has(name, "loudly"):
            p.add(path(f"M{lx} 250 L{lx} 470 M{rx} 250 L{rx} 470", stroke="#4FC3F7", sw=36))
    if has(name, "drooling"):
        p.add(path(drop_path(320, 420, 26), "#4FC3F7"))
    if has(name, "flushed", "blowing-a-kiss", "smiling-eyes", "blush"):
        p.add(ellipse(120, 300, 38, 22, "#FF8A80"), ellipse(392, 300, 38, 22, "#FF8A80"))
    if has(name, "hand-over-mouth", "shushing", "thinking", "hugging", "facepalm"):
        hx, hy = {"hand-over-mouth": (256, 380), "shushing": (256, 370), "thinking": (190, 420),
                  "hugging": (120, 400), "facepalm": (256, 200)}[next(k for k in ("hand-over-mouth", "shushing", "thinking", "hugging", "facepalm") if k in name)]
        p.add(rect(hx - 70, hy - 50, 140, 100, "#FFCA28", rx=44, stroke="#E0A000", sw=8))
        if has(name, "shushing"):
            p.add(rect(hx - 16, hy - 130, 32, 100, "#FFCA28", rx=16, stroke="#E0A000", sw=8))
        if has(name, "hugging"):
            p.add(rect(392 - 70, hy - 50, 140, 100, "#FFCA28", rx=44, stroke="#E0A000", sw=8))
    if has(name, "thermometer"):
        p.add(rect(300, 330, 160, 24, "#ECEFF1", rx=12, stroke="#90A4AE", sw=6), circle(300, 342, 20, "#E53935"))
    if has(name, "bandage"):
        p.add(rect(120, 90, 272, 64, "#FFFFFF", rx=30, stroke="#CFD8DC", sw=8, extra=' transform="rotate(-20 256 122)"'))
    if has(name, "steam"):
        p.add(ellipse(90, 420, 50, 30, "#ECEFF1"), ellipse(422, 420, 50, 30, "#ECEFF1"))
    if has(name, "sleeping", "sleepy"):
        p.add(path("M380 40 L450 40 L380 110 L450 110", stroke="#1E88E5", sw=14))
    if has(name, "sneezing"):
        p.add(rect(280, 330, 130, 100, "#FFFFFF", rx=20, stroke="#CFD8DC", sw=6))
    if has(name, "lying"):
        p.add(rect(256, 320, 220, 40, "#FFB74D", rx=20))
    if has(name, "money-mouth"):
        p.add(rect(150, 310, 212, 80, "#66BB6A", rx=20), path("M256 320 L256 380 M236 336 Q256 320 276 336 Q256 352 236 366 Q256 382 276 366", stroke="#1B5E20", sw=8))
    if has(name, "clown"):
        p.add(circle(256, 290, 40, "#E53935"))
    if has(name, "cat", "monkey") or has(name, "dog"):
        p.add(polygon([(236, 290), (276, 290), (256, 312)], "#5D4037"))
    if has(name, "see-no-evil"):
        p.add(rect(110, 180, 130, 90, "#A1887F", rx=40), rect(272, 180, 130, 90, "#A1887F", rx=40))
    if has(name, "hear-no-evil"):
        p.add(rect(4, 210, 90, 120, "#A1887F", rx=40), rect(418, 210, 90, 120, "#A1887F", rx=40))
    if has(name, "speak-no-evil"):
        p.add(rect(170, 320, 172, 90, "#A1887F", rx=40))
    if has(name, "left-hug", "right-hug"):
        x = 70 if has(name, "left-hug") else 442
        p.add(rect(x - 60, 330, 120, 130, "#FFCA28", rx=50, stroke="#E0A000", sw=8))
    if has(name, "skull-and-crossbones"):
        p.add(path("M60 420 L452 500 M452 420 L60 500", stroke="#ECEFF1", sw=34))
    # a small mark keeps faces that share every feature apart
    k = digest(name, "freckle")


# ---- hearts ------------------------------------------------------------------------

HEART_COLOURS = {"red": ("#FF5252", "#C62828"), "orange": ("#FFB74D", "#EF6C00"), "yellow": ("#FFF176", "#F9A825"),
                 "green": ("#81C784", "#2E7D32"), "blue": ("#64B5F6", "#1565C0"), "purple": ("#BA68C8", "#6A1B9A"),
                 "black": ("#616161", "#212121")}


def heart(p, name):
    colour = next((c for c in HEART_COLOURS if has(name, c)), None)
    top, bottom = HEART_COLOURS.get(colour, ("#FF80AB", "#D81B60"))
    fill = p.gradient(top, bottom)
    if has(name, "two-hearts"):
        p.add(path(heart_path(190, 300, 130), fill), path(heart_path(360, 180, 90), fill))
    elif has(name, "revolving"):
        p.add(path(heart_path(170, 320, 110), fill), path(heart_path(360, 200, 80), fill), circle(256, 256, 200, "none", "#F48FB1", 10))
    elif has(name, "growing"):
        p.add(path(heart_path(256, 270, 210), "none", "#F8BBD0", 16), path(heart_path(256, 270, 150), fill))
    elif has(name, "beating"):
        p.add(path(heart_path(256, 270, 170), fill), path("M40 180 L80 200 M30 280 L80 270 M472 180 L432 200 M482 280 L432 270", stroke="#F06292", sw=16))
    elif has(name, "exclamation"):
        p.add(path(heart_path(256, 200, 150), fill), circle(256, 440, 44, bottom))
    elif has(name, "love-letter"):
        p.add(rect(50, 130, 412, 290, "#FFF8E1", rx=20, stroke="#BCAAA4", sw=10), path("M50 140 L256 300 L462 140", stroke="#BCAAA4", sw=10),
              path(heart_path(256, 300, 80), fill))
    else:
        p.add(path(heart_path(256, 270, 220), fill))
    if has(name, "arrow"):
        p.add(path("M40 440 L460 90", stroke="#8D6E63", sw=18), polygon([(470, 80), (410, 96), (450, 136)], "#8D6E63"))
    if has(name, "ribbon"):
        p.add(rect(40, 230, 432, 50, "#FFD54F"), rect(226, 60, 60, 400, "#FFD54F"))
    if has(name, "sparkling"):
        for x, y, s in ((110, 110, 40), (410, 120, 30), (420, 380, 36)):
            p.add(polygon(star_points(x, y, s, s / 4, 4), "#FFF59D"))
    if has(name, "broken"):
        p.add(path("M256 80 L220 180 L290 260 L230 340 L256 470", stroke="#FFFFFF", sw=22, cap="butt"))
    p.add(ellipse(170, 170, 40, 24, "#FFFFFF", extra=' fill-opacity="0.35" transform="rotate(-35 170 170)"'))


# ---- hands -------------------------------------------------------------------------

HAND_FINGERS = {  # thumb, index, middle, ring, little: 1 up, 0 folded
    "ok-hand": (0, 0, 1, 1, 1), "wave-hand": (1, 1, 1, 1, 1), "v-hand": (0, 1, 1, 0, 0),
    "vulcan-salute": (1, 1, 1, 1, 1), "raised-back-of-hand": (1, 1, 1, 1, 1),
    "middle-index-fingers-crossed-hand": (0, 1, 1, 0, 0), "horns-sign": (1, 1, 0, 0, 1),
    "clapping-hands": (1, 1, 1, 1, 1), "handshake": (1, 1, 1, 1, 1), "thumbs-up": (1, 0, 0, 0, 0),
    "thumbs-down": (1, 0, 0, 0, 0), "middle-finger": (0, 0, 1, 0, 0),
    "index-finger-pointing-up-backhand": (0, 1, 0, 0, 0), "pinching-hand": (1, 1, 0, 0, 0),
}


def hand(p, name):
    skin, edge = "#FFCA28", "#E0A000"
    fingers = HAND_FINGERS.get(name, (1, 1, 1, 1, 1))
    group = []
    group.append(rect(146, 230, 220, 210, skin, rx=70, stroke=edge, sw=10))
    xs = (166, 214, 262, 310)
    for i, up in enumerate(fingers[1:]):
        length = (150 if up else 40) + (20 if i == 1 else 0)
        group.append(rect(xs[i] - 2, 250 - length, 44, length + 30, skin, rx=22, stroke=edge, sw=10))
    if fingers[0]:
        group.append(rect(340, 170, 46, 150, skin, rx=23, stroke=edge, sw=10, extra=' transform="rotate(35 363 245)"'))
    else:
        group.append(rect(330, 280, 70, 44, skin, rx=22, stroke=edge, sw=10))
    if name == "ok-hand":
        group.append(circle(250, 240, 44, "none", edge, 12))
    if name == "vulcan-salute":
        group.append(path("M262 120 L262 250", stroke="#FFFFFF", sw=18))
    if name == "middle-index-fingers-crossed-hand":
        group.append(path("M214 110 L290 230", stroke=edge, sw=12))
    if name == "pinching-hand":
        group.append(path("M200 90 L300 90", stroke=edge, sw=10))
    transform = ""
    if name == "thumbs-up":
        transform = ' transform="rotate(-90 256 256)"'
    elif name == "thumbs-down":
        transform = ' transform="rotate(90 256 256)"'
    elif name == "raised-back-of-hand":
        transform = ' transform="translate(512 0) scale(-1 1)"'
    p.add(f'<g{transform}>' + "".join(group) + "</g>")
    if name == "clapping-hands":
        p.add(f'<g transform="rotate(25 256 256) translate(-60 20)" opacity="0.85">' + "".join(group) + "</g>",
              path("M60 80 L100 130 M40 170 L100 180 M140 40 L150 110", stroke="#FFB300", sw=12))
    if name == "handshake":
        p.add(f'<g transform="translate(512 0) scale(-1 1) translate(40 60)" opacity="0.8">' + "".join(group) + "</g>")
    if name == "wave-hand":
        p.add(path("M60 120 Q40 160 60 200 M440 120 Q470 160 450 210", stroke="#4FC3F7", sw=12))


# ---- clocks and moons --------------------------------------------------------------

NUMBERS = ["twelve", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven"]


def clock(p, name):
    m = re.match(r"(\w+)-(oclock|thirty)$", name)
    hour = NUMBERS.index(m.group(1)) if m else 0
    minute = 30 if m and m.group(2) == "thirty" else 0
    p.add(circle(256, 256, 220, p.gradient("#FFFFFF", "#CFD8DC"), "#546E7A", 18))
    for i in range(12):
        a = math.radians(i * 30 - 90)
        p.add(circle(256 + 180 * math.cos(a), 256 + 180 * math.sin(a), 10 if i % 3 else 16, "#455A64"))
    ha = math.radians((hour % 12) * 30 + minute * 0.5 - 90)
    ma = math.radians(minute * 6 - 90)
    p.add(path(f"M256 256 L{f(256 + 110 * math.cos(ha))} {f(256 + 110 * math.sin(ha))}", stroke="#263238", sw=24),
          path(f"M256 256 L{f(256 + 160 * math.cos(ma))} {f(256 + 160 * math.sin(ma))}", stroke="#E53935", sw=14),
          circle(256, 256, 18, "#263238"))


MOON_PHASE = {"new-moon": 0.0, "waxing-crescent-moon": 0.2, "first-quarter-moon": 0.5, "waxing-gibbous-moon": 0.8,
              "full-moon": 1.0, "waning-gibbous-moon": -0.8, "last-quarter-moon": -0.5, "waning-crescent-moon": -0.2}


def moon(p, name):
    dark, light = "#455A64", "#FFE082"
    if name in MOON_PHASE:
        k = MOON_PHASE[name]
        p.add(circle(256, 256, 210, dark))
        lit = abs(k)
        if lit > 0:
            side = 1 if k > 0 else 0  # waxing: right half lit
            rx = abs(1 - 2 * lit) * 210
            sweep_inner = 0 if lit < 0.5 else 1
            if side:
                d = f"M256 46 A210 210 0 0 1 256 466 A{f(rx)} 210 0 0 {sweep_inner} 256 46Z"
            else:
                d = f"M256 46 A210 210 0 0 0 256 466 A{f(rx)} 210 0 0 {1 - sweep_inner} 256 46Z"
            p.add(path(d, light))
        return
    # crescent and the faces of the moon
    if name == "crescent-moon":
        p.add(path("M300 40 A220 220 0 1 0 470 330 A180 180 0 1 1 300 40Z", light))
        return
    if name in ("new-moon-face", "full-moon-face"):
        p.add(circle(256, 256, 210, dark if name.startswith("new") else light))
        ink = "#263238" if name.startswith("full") else "#90A4AE"
        p.add(ellipse(180, 220, 22, 30, ink), ellipse(332, 220, 22, 30, ink), path("M180 340 Q256 390 332 340", stroke=ink, sw=16))
        return
    right = name.startswith("first")
    p.add(path("M256 40 A216 216 0 0 1 256 472 A150 216 0 0 0 256 40Z" if right else
               "M256 40 A216 216 0 0 0 256 472 A150 216 0 0 1 256 40Z", light))
    x = 330 if right else 182
    p.add(circle(x, 210, 14, "#5D4037"), path(f"M{x - 20} 330 Q{x} 350 {x + 20} 330", stroke="#5D4037", sw=10))


# ---- geometric symbols -------------------------------------------------------------

COLOUR_WORDS = {"red": "#E53935", "blue": "#1E88E5", "black": "#212121", "white": "#FAFAFA", "orange": "#FB8C00",
                "green": "#43A047", "yellow": "#FDD835", "purple": "#8E24AA"}


def geometric(p, name):
    colour = next((COLOUR_WORDS[c] for c in COLOUR_WORDS if has(name, c)), "#1E88E5")
    outline = "#9E9E9E" if colour == "#FAFAFA" else None
    sw = 10 if outline else 0
    if has(name, "circle"):
        if has(name, "hollow"):
            p.add(circle(256, 256, 180, "none", "#E53935", 56))
        else:
            p.add(circle(256, 256, 200, p.gradient(colour, colour), outline, sw))
    elif has(name, "square"):
        p.add(rect(56, 56, 400, 400, colour, rx=24, stroke=outline, sw=sw))
    elif has(name, "diamond") and not has(name, "dot"):
        big = 220 if has(name, "large") else 150
        p.add(polygon([(256, 256 - big), (256 + big, 256), (256, 256 + big), (256 - big, 256)], colour))
    elif has(name, "triangle"):
        up = has(name, "up")
        pts = [(256, 70), (456, 420), (56, 420)] if up else [(256, 442), (456, 92), (56, 92)]
        p.add(polygon(pts, colour))
    return


def is_geometric(name):
    return (has(name, "circle", "square", "triangle") or (has(name, "diamond") and not has(name, "suit", "dot"))) \
        and not has(name, "children", "circled")


# ---- emblems -----------------------------------------------------------------------

CATEGORY_HUE = {"02-animals-and-nature": 110, "03-food-and-drink": 20, "04-travel-and-places": 200,
                "05-activities": 280, "06-objects": 225, "07-symbols": 350, "01-smiles": 45, "08-hand-signs": 40}


def motif_animal(p, name, c1, c2, k):
    ears = k % 3
    p.add(circle(256, 280, 170, c1))
    if ears == 0:
        p.add(circle(130, 130, 60, c1), circle(382, 130, 60, c1))
    elif ears == 1:
        p.add(polygon([(110, 200), (130, 50), (230, 130)], c1), polygon([(402, 200), (382, 50), (282, 130)], c1))
    else:
        p.add(ellipse(110, 200, 40, 110, c1, extra=' transform="rotate(-20 110 200)"'),
              ellipse(402, 200, 40, 110, c1, extra=' transform="rotate(20 402 200)"'))
    p.add(ellipse(256, 330, 90, 70, c2), circle(200, 250, 20, INK), circle(312, 250, 20, INK), ellipse(256, 310, 26, 18, INK))


def motif_fruit(p, name, c1, c2, k):
    p.add(circle(256, 290, 180, p.gradient(c1, c2)), path("M256 120 Q250 60 280 30", stroke="#6D4C41", sw=18),
          path("M262 100 C320 40 400 60 420 90 C380 130 300 130 262 100Z", "#66BB6A"))


def motif_plant(p, name, c1, c2, k):
    petals = 5 + k % 4
    if has(name, "tree", "cactus", "seedling", "herb", "sheaf", "palm"):
        p.add(rect(236, 300, 40, 170, "#795548"), path(f"M256 40 L{440 - k % 40} 330 L{72 + k % 40} 330Z", c1))
        return
    for i in range(petals):
        a = math.radians(i * 360 / petals)
        p.add(ellipse(256 + 110 * math.cos(a), 220 + 110 * math.sin(a), 80, 80, c1))
    p.add(circle(256, 220, 70, "#FFD54F"), path("M256 300 L256 490", stroke="#43A047", sw=20))


def motif_food(p, name, c1, c2, k):
    p.add(ellipse(256, 360, 210, 90, "#ECEFF1"), ellipse(256, 330, 170, 70, p.gradient(c1, c2)))
    for i in range(3 + k % 4):
        a = math.radians(i * 70 + k % 50)
        p.add(circle(256 + 90 * math.cos(a), 320 + 36 * math.sin(a), 20, c2))
    p.add(path("M170 200 Q200 150 170 100 M256 200 Q286 150 256 100 M342 200 Q372 150 342 100", stroke="#B0BEC5", sw=14))


def motif_drink(p, name, c1, c2, k):
    p.add(path("M140 120 L372 120 L340 450 L172 450Z", "#E3F2FD", "#90A4AE", 10),
          path(f"M152 {200 + k % 60} L360 {200 + k % 60} L340 440 L172 440Z", p.gradient(c1, c2)))
    if k % 2:
        p.add(path("M300 40 L270 300", stroke="#EF5350", sw=18))


def motif_vehicle(p, name, c1, c2, k):
    p.add(rect(60, 190, 392, 170, c1, rx=50), rect(120, 120, 240, 100, c2, rx=30),
          circle(150, 370, 56, "#263238"), circle(362, 370, 56, "#263238"), circle(150, 370, 22, "#B0BEC5"), circle(362, 370, 22, "#B0BEC5"))


def motif_weather(p, name, c1, c2, k):
    if has(name, "sun", "high", "fire", "comet"):
        for i in range(12):
            a = math.radians(i * 30)
            p.add(path(f"M{f(256 + 150 * math.cos(a))} {f(220 + 150 * math.sin(a))} L{f(256 + 210 * math.cos(a))} {f(220 + 210 * math.sin(a))}", stroke="#FFB300", sw=20))
        p.add(circle(256, 220, 120, "#FFCA28"))
    p.add(ellipse(256, 330, 190, 90, "#ECEFF1"), circle(190, 290, 80, "#ECEFF1"), circle(310, 270, 100, "#ECEFF1"))
    if has(name, "rain", "umbrella", "droplet", "water"):
        for i in range(3):
            p.add(path(drop_path(170 + i * 86, 450, 20), "#42A5F5"))
    if has(name, "lightning", "voltage"):
        p.add(polygon([(270, 330), (210, 440), (260, 440), (230, 510), (320, 400), (270, 400), (300, 330)], "#FFCA28"))
    if has(name, "snow", "snowflake", "snowman"):
        for i in range(3):
            p.add(polygon(star_points(170 + i * 86, 450, 26, 10, 6), "#90CAF9"))


def motif_ball(p, name, c1, c2, k):
    p.add(circle(256, 256, 200, p.gradient(c1, c2)))
    for i in range(2 + k % 4):
        a = math.radians(i * 180 / (2 + k % 4))
        p.add(path(f"M{f(256 - 200 * math.cos(a))} {f(256 - 200 * math.sin(a))} Q256 256 {f(256 + 200 * math.cos(a))} {f(256 + 200 * math.sin(a))}",
                   stroke="#FFFFFF", sw=12))


def motif_book(p, name, c1, c2, k):
    p.add(rect(110, 60, 300, 400, c1, rx=20), rect(110, 60, 50, 400, c2, rx=10))
    for i in range(2 + k % 3):
        p.add(rect(200, 130 + i * 60, 160, 24, "#FFFFFF", rx=8))


def motif_paper(p, name, c1, c2, k):
    p.add(path("M120 40 L330 40 L400 110 L400 472 L120 472Z", "#FFFFFF", "#90A4AE", 10), path("M330 40 L330 110 L400 110", stroke="#90A4AE", sw=10))
    for i in range(3 + k % 4):
        p.add(rect(160, 150 + i * 56, 200 - (i * 37 + k) % 80, 18, c1, rx=8))


def motif_device(p, name, c1, c2, k):
    if has(name, "mobile", "phone", "pager", "battery"):
        p.add(rect(150, 40, 212, 432, "#263238", rx=36), rect(170, 90, 172, 300, p.gradient(c1, c2), rx=8), circle(256, 430, 18, "#90A4AE"))
    else:
        p.add(rect(50, 90, 412, 280, "#263238", rx=26), rect(76, 114, 360, 232, p.gradient(c1, c2), rx=8),
              rect(150, 400, 212, 40, "#455A64", rx=10))


def motif_music(p, name, c1, c2, k):
    p.add(ellipse(170, 400, 70, 52, c1, extra=' transform="rotate(-20 170 400)"'), rect(222, 90, 26, 310, c1),
          path("M235 90 L420 50 L420 110 L235 150Z", c2))
    if k % 2:
        p.add(ellipse(370, 360, 70, 52, c1, extra=' transform="rotate(-20 370 360)"'), rect(422, 60, 26, 300, c1))


def motif_tool(p, name, c1, c2, k):
    p.add(rect(230, 160, 52, 320, "#8D6E63", rx=16, extra=f' transform="rotate({-30 + k % 60} 256 256)"'),
          rect(130, 60, 252, 120, c1, rx=24, extra=f' transform="rotate({-30 + k % 60} 256 256)"'))


def motif_money(p, name, c1, c2, k):
    p.add(rect(40, 130, 432, 250, c1, rx=24), circle(256, 255, 80, c2), rect(70, 160, 60, 30, c2, rx=8), rect(382, 320, 60, 30, c2, rx=8))


def motif_mail(p, name, c1, c2, k):
    p.add(rect(40, 110, 432, 300, "#FFFFFF", rx=20, stroke="#90A4AE", sw=12), path("M40 120 L256 290 L472 120", stroke=c1, sw=16))


def motif_sign(p, name, c1, c2, k):
    if has(name, "no", "prohibited", "entry"):
        p.add(circle(256, 256, 200, "#FFFFFF", "#E53935", 40), path("M114 114 L398 398", stroke="#E53935", sw=40))
        p.add(circle(256, 256, 70 + k % 40, c1, extra=' fill-opacity="0.6"'))
    elif has(name, "warning", "radioactive", "biohazard", "children"):
        p.add(polygon([(256, 40), (480, 440), (32, 440)], "#FFCA28", "#212121", 16), rect(238, 180, 36, 150, "#212121", rx=12),
              circle(256, 380, 24, "#212121"))
        if not has(name, "warning"):
            p.add(circle(256, 300, 40 + k % 30, c1))
    elif has(name, "arrow"):
        p.add(rect(40, 140, 432, 232, c1, rx=30), polygon([(120, 256), (200, 196), (200, 316)], "#FFFFFF"),
              rect(200, 236, 200 - k % 80, 40, "#FFFFFF"))
    elif has(name, "mark", "sign", "question", "exclamation", "plus", "minus"):
        p.add(rect(56, 56, 400, 400, c1, rx=80))
        if has(name, "check"):
            p.add(path("M140 260 L230 350 L380 170", stroke="#FFFFFF", sw=50))
        elif has(name, "multiplication", "cross"):
            p.add(path("M150 150 L362 362 M362 150 L150 362", stroke="#FFFFFF", sw=50))
        elif has(name, "plus"):
            p.add(path("M256 130 L256 382 M130 256 L382 256", stroke="#FFFFFF", sw=50))
        elif has(name, "minus"):
            p.add(path("M130 256 L382 256", stroke="#FFFFFF", sw=50))
        elif has(name, "division"):
            p.add(path("M130 256 L382 256", stroke="#FFFFFF", sw=44), circle(256, 160, 30, "#FFFFFF"), circle(256, 352, 30, "#FFFFFF"))
        elif has(name, "question"):
            p.add(path("M180 190 A76 76 0 1 1 290 260 Q256 280 256 320", stroke="#FFFFFF", sw=44), circle(256, 390, 26, "#FFFFFF"))
        elif has(name, "exclamation"):
            p.add(path("M256 120 L256 320", stroke="#FFFFFF", sw=50), circle(256, 390, 28, "#FFFFFF"))
        else:
            p.add(circle(256, 256, 90 + k % 50, "none", "#FFFFFF", 30))
    else:
        generic(p, name, c1, c2, k)


def motif_building(p, name, c1, c2, k):
    p.add(rect(100, 160, 312, 310, c1), polygon([(80, 170), (256, 40), (432, 170)], c2))
    for i in range(2):
        for j in range(2 + k % 2):
            p.add(rect(140 + i * 150, 210 + j * 80, 80, 50, "#FFF59D"))


def motif_star(p, name, c1, c2, k):
    n = 4 + k % 5
    p.add(polygon(star_points(256, 256, 220, 90 + k % 40, n), p.gradient(c1, c2)))


def motif_key(p, name, c1, c2, k):
    if has(name, "lock", "locked", "unlocked"):
        p.add(path("M170 230 L170 150 A86 86 0 0 1 342 150 L342 " + ("230" if not has(name, "unlocked") else "170"), stroke="#90A4AE", sw=40),
              rect(110, 220, 292, 250, c1, rx=30), circle(256, 330, 30, c2))
    else:
        p.add(circle(160, 200, 110, "none", c1, 50), path("M240 280 L450 470 M380 410 L420 370 M420 440 L450 410", stroke=c1, sw=44))


def generic(p, name, c1, c2, k):
    shape = k % 5
    n = 3 + (k // 5) % 5
    if shape == 0:
        p.add(polygon(star_points(256, 256, 200, 200 * math.cos(math.pi / n), n, rot=-90 + k % 30), p.gradient(c1, c2)))
    elif shape == 1:
        for i in range(n):
            p.add(circle(256, 256, 210 - i * (190 / n), c1 if i % 2 == 0 else c2))
    elif shape == 2:
        for i in range(n):
            a = math.radians(i * 360 / n + k % 40)
            p.add(circle(256 + 120 * math.cos(a), 256 + 120 * math.sin(a), 80, c1 if i % 2 else c2))
    elif shape == 3:
        p.add(rect(60, 60, 392, 392, c1, rx=40 + k % 100))
        for i in range(n):
            p.add(rect(110, 110 + i * (300 / n), 292, 300 / n / 2, c2, rx=10))
    else:
        p.add(path(drop_path(256, 300, 150), p.gradient(c1, c2)))
        for i in range(n):
            p.add(circle(190 + i * (140 / max(1, n - 1)), 360, 14, "#FFFFFF"))


MOTIFS = [
    (("dog", "wolf", "fox", "cat", "lion", "tiger", "leopard", "horse", "unicorn", "zebra", "deer", "cow", "ox", "buffalo",
      "pig", "boar", "ram", "ewe", "goat", "camel", "giraffe", "elephant", "rhinoceros", "mouse", "rat", "hamster",
      "rabbit", "chipmunk", "hedgehog", "bat", "bear", "koala", "panda", "monkey", "gorilla", "poodle", "frog",
      "dragon", "turkey", "chicken", "rooster", "chick", "bird", "penguin", "dove", "eagle", "duck", "owl",
      "crocodile", "turtle", "lizard", "snake", "sauropod", "t-rex", "whale", "dolphin", "fish", "blowfish", "shark",
      "octopus", "shell", "snail", "butterfly", "bug", "ant", "honeybee", "beetle", "cricket", "spider", "scorpion",
      "crab", "shrimp", "squid", "paw"), motif_animal),
    (("grapes", "melon", "watermelon", "tangerine", "lemon", "banana", "pineapple", "apple", "pear", "peach",
      "cherries", "strawberry", "kiwi", "tomato", "coconut", "avocado", "eggplant", "potato", "carrot", "corn",
      "pepper", "cucumber", "broccoli", "mushroom", "peanuts", "chestnut", "egg"), motif_fruit),
    (("flower", "blossom", "rose", "rosette", "hibiscus", "sunflower", "tulip", "bouquet", "seedling", "tree",
      "palm", "cactus", "sheaf", "herb", "shamrock", "clover", "leaf", "wilted"), motif_plant),
    (("glass", "milk", "beverage", "teacup", "sake", "bottle", "cocktail", "drink", "beer", "mug", "mugs", "cup",
      "tumbler", "amphora"), motif_drink),
    (("bread", "croissant", "baguette", "pretzel", "pancakes", "cheese", "meat", "poultry", "bacon", "hamburger",
      "fries", "pizza", "hot-dog", "sandwich", "taco", "burrito", "flatbread", "cooking", "pan", "pot", "bowl",
      "salad", "popcorn", "canned", "bento", "rice", "curry", "spaghetti", "sweet-potato", "oden", "sushi",
      "fried", "fish-cake", "dango", "dumpling", "fortune", "takeout", "ice", "cream", "doughnut", "cookie", "cake",
      "shortcake", "pie", "chocolate", "candy", "lollipop", "custard", "honey", "chopsticks", "fork", "spoon",
      "knife", "food"), motif_food),
    (("bicycle", "airplane", "auto", "bus", "car", "police"), motif_vehicle),
    (("sun", "cloud", "rainbow", "tornado", "wind", "cyclone", "umbrella", "voltage", "snowflake", "snowman",
      "comet", "fire", "droplet", "water", "thermometer", "globe", "star", "glowing", "sparkles"), motif_weather),
    (("ball", "bowling", "pool", "soccer", "crystal", "balloon", "game", "die", "joystick"), motif_ball),
    (("book", "books", "notebook", "ledger", "bookmark"), motif_book),
    (("page", "scroll", "newspaper", "memo", "calendar", "notepad", "card", "clipboard", "chart", "label",
      "folder", "file", "ticket", "tickets", "ballot", "tabs"), motif_paper),
    (("phone", "mobile", "pager", "fax", "battery", "computer", "laptop", "desktop", "printer", "keyboard",
      "trackball", "disk", "dvd", "television", "camera", "video", "videocassette", "radio", "projector"), motif_device),
    (("musical", "note", "notes", "saxophone", "guitar", "trumpet", "violin", "drum", "microphone", "headphone",
      "speaker", "loudspeaker", "megaphone", "horn", "bell", "slider", "knobs"), motif_music),
    (("hammer", "pick", "wrench", "nut", "gear", "clamp", "dagger", "swords", "pistol", "shield", "scissors",
      "pencil", "nib", "pen", "paintbrush", "crayon", "ruler", "paperclip", "paperclips", "pushpin", "link",
      "chains", "syringe", "pill", "microscope", "telescope", "alembic", "fishing", "magnifying", "flashlight",
      "candle", "bulb", "plug", "satellite", "broom", "knife"), motif_tool),
    (("money", "banknote", "dollar", "credit", "currency", "gem", "yen", "euro", "pound", "bag", "bags"), motif_money),
    (("envelope", "e-mail", "mailbox", "postbox", "inbox", "outbox", "package", "postal"), motif_mail),
    (("lock", "locked", "unlocked", "key"), motif_key),
    (("kaaba", "barber", "stop", "construction", "bus-stop", "fuel", "oil", "anchor", "seat", "bellhop", "door",
      "bed", "couch", "toilet", "shower", "bathtub", "cart", "hole", "house", "map"), motif_building),
    (("warning", "no", "prohibited", "entry", "radioactive", "biohazard", "arrow", "mark", "sign", "question",
      "exclamation", "plus", "minus", "division", "multiplication", "check", "children"), motif_sign),
    (("star", "sparkles", "medal", "trophy", "fleur-de-lis", "trident", "eight-pointed"), motif_star),
]


def emblem(p, name, category):
    k = digest(name)
    hue = CATEGORY_HUE.get(category, 0) + (k % 90) - 45
    c1 = hsl(hue + (k >> 8) % 40, 0.55 + ((k >> 12) % 30) / 100, 0.5 + ((k >> 16) % 16) / 100)
    c2 = hsl(hue + 180 + (k >> 20) % 60, 0.45 + ((k >> 24) % 30) / 100, 0.35 + ((k >> 28) % 20) / 100)
    badge = hsl(hue + (k >> 32) % 50, 0.5, 0.86 + ((k >> 36) % 8) / 100)
    shape = (k >> 40) % 3
    if shape == 0:
        p.add(circle(256, 256, 250, badge))
    elif shape == 1:
        p.add(rect(8, 8, 496, 496, badge, rx=96))
    else:
        p.add(polygon([(256 + 250 * math.cos(math.radians(a)), 256 + 250 * math.sin(math.radians(a))) for a in range(30, 390, 60)], badge))
    for words, fn in MOTIFS:
        if any(has(name, w) for w in words):
            fn(p, name, c1, c2, k)
            return
    generic(p, name, c1, c2, k)


# ---- dispatch ----------------------------------------------------------------------

def draw(name, category):
    p = Picture(name)
    if category == "08-hand-signs":
        hand(p, name)
    elif category == "01-smiles" and (has(name, "heart", "hearts") and not has(name, "eyes") or name == "love-letter"):
        heart(p, name)
    elif is_face(name, category):
        face(p, name)
    elif re.match(r"\w+-(oclock|thirty)$", name):
        clock(p, name)
    elif has(name, "moon") and not has(name, "viewing"):
        moon(p, name)
    elif category == "07-symbols" and is_geometric(name):
        geometric(p, name)
    else:
        emblem(p, name, category)
    return p.svg()


def main():
    rows = ROW.findall(open(TABLE, encoding="utf-8").read())
    if len(rows) != 734:
        sys.exit(f"expected 734 rows in {TABLE}, found {len(rows)}")
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    seen = {}
    for _code, category, name, file in rows:
        svg = draw(name, category)
        # The byte form is the drawing: two equal files are two equal pictures.
        if svg in seen:
            sys.exit(f"{name} draws the same picture as {seen[svg]}")
        seen[svg] = name
        target = os.path.join(OUT, file)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as out:
            out.write(svg)
    print(f"wrote {len(rows)} pictures to {OUT}")


if __name__ == "__main__":
    main()
