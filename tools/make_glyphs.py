#!/usr/bin/env python3
"""Writes the glyph set: one SVG per glyph on a 16 x 16 view box (black on transparent),
the declarations of the Glyphs getters and the name list that the getters are built from.

Each glyph is a list of stroked (1-unit outline) and filled shapes made of the
primitives below. Run from the repository root: python3 tools/make_glyphs.py
"""
import math
import os

OUT_SVG = "gui/resources/ombrix_glyphs_impl"
OUT_HEADER = "gui/src/glyphs/Glyphs.h"
OUT_LIST = "gui/src/glyphs/impl/GlyphList.h"


# ---- primitives: each returns ("s" | "f", element) -------------------------------

def S(d):
    return ("s", f'<path d="{d}"/>')


def F(d, evenodd=False):
    rule = ' fill-rule="evenodd"' if evenodd else ""
    return ("f", f'<path d="{d}"{rule}/>')


def circle(cx, cy, r, fill=False):
    return ("f" if fill else "s", f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>')


def rect(x, y, w, h, rx=0, fill=False):
    rr = f' rx="{fmt(rx)}"' if rx else ""
    return ("f" if fill else "s", f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{rr}/>')


def dashed_rect(x, y, w, h):
    return ("s", f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" stroke-dasharray="1.5 1.5"/>')


def fmt(v):
    v = round(v, 3)
    return str(int(v)) if v == int(v) else str(v)


def snap(v):
    """Integer coordinates of straight 1-unit strokes move to the pixel centre before them."""
    return v - 0.5 if v == int(v) else v


def line(x1, y1, x2, y2):
    if x1 == x2:
        x1 = x2 = snap(x1)
    if y1 == y2:
        y1 = y2 = snap(y1)
    return S(f"M{fmt(x1)} {fmt(y1)}L{fmt(x2)} {fmt(y2)}")


def poly(*pts, close=False):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return S(d + ("Z" if close else ""))


def fpoly(*pts):
    return F("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + "Z")


def arc(cx, cy, r, a0, a1):
    """Stroked arc from angle a0 to a1 in degrees (0 = right, 90 = down), clockwise."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return S(f"M{fmt(x0)} {fmt(y0)}A{fmt(r)} {fmt(r)} 0 {large} 1 {fmt(x1)} {fmt(y1)}")


def arc_point(cx, cy, r, a):
    return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))


def head(x, y, angle, size=2.0):
    """An open arrow head at (x, y) pointing along angle (degrees)."""
    a = math.radians(angle)
    p1 = (x - size * math.cos(a - 0.7), y - size * math.sin(a - 0.7))
    p2 = (x - size * math.cos(a + 0.7), y - size * math.sin(a + 0.7))
    return poly(p1, (x, y), p2)


def arrow(x1, y1, x2, y2, size=3.0):
    if x1 == x2:
        x1 = x2 = snap(x1)
    if y1 == y2:
        y1 = y2 = snap(y1)
    angle = math.degrees(math.atan2(y2 - y1, x2 - x1))
    return [line(x1, y1, x2, y2), head(x2, y2, angle, size)]


def circ_arrow(cx, cy, r, a0, a1, size=2.2):
    """Clockwise arc with a head at its end."""
    x1, y1 = arc_point(cx, cy, r, a1)
    return [arc(cx, cy, r, a0, a1), head(x1, y1, a1 + 90, size)]


def ccw_arrow(cx, cy, r, a0, a1, size=2.2):
    """Counter-clockwise arc from a0 back to a1 (a1 < a0) with a head at a1."""
    x1, y1 = arc_point(cx, cy, r, a1)
    return [arc(cx, cy, r, a1, a0), head(x1, y1, a1 - 90, size)]


def translate(items, dx, dy, s=1.0):
    return [(k, f'<g transform="translate({fmt(dx)} {fmt(dy)}) scale({fmt(s)})">{e}</g>') for k, e in items]


# ---- shared parts ----------------------------------------------------------------

def person(cx=6.0, top=1.5, w=1.0):
    r = 2.5 * w
    hy = top + r
    by = hy + r + 1.5 * w
    half = 4.5 * w
    return [circle(cx, hy, r),
            S(f"M{fmt(cx - half)} 14.5C{fmt(cx - half)} {fmt(by + 0.5)} {fmt(cx - half / 2)} {fmt(by)} {fmt(cx)} {fmt(by)}"
              f"S{fmt(cx + half)} {fmt(by + 0.5)} {fmt(cx + half)} 14.5")]


def gear(cx, cy, r_out, r_in, teeth, hole):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [poly(*pts, close=True), circle(cx, cy, hole)]


def star_burst(cx, cy, r0, r1, n):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        out.append(line(cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + r1 * math.cos(a), cy + r1 * math.sin(a)))
    return out


def ring(inner):
    return [circle(8, 8, 6.5)] + inner


def page(x=3.5, y=1.5, w=9, h=13, fold=3):
    return [S(f"M{fmt(x)} {fmt(y)}H{fmt(x + w - fold)}L{fmt(x + w)} {fmt(y + fold)}V{fmt(y + h)}H{fmt(x)}Z"),
            S(f"M{fmt(x + w - fold)} {fmt(y)}V{fmt(y + fold)}H{fmt(x + w)}")]


def monitor(inner=()):
    return [rect(1.5, 2.5, 13, 9, 1), line(8, 11.5, 8, 14), line(5, 14.5, 11, 14.5)] + list(inner)


def speaker(fill=False):
    d = "M1.5 6H4.5L8.5 2.5V13.5L4.5 10H1.5Z"
    return [F(d)] if fill else [S(d)]


def waves(n, x=9.5):
    out = []
    for i in range(n):
        r = 2.5 + 2 * i
        out.append(arc(x - 1, 8, r, -45, 45))
    return out


def handset(fill=False):
    d = ("M4.2 1.8L6.2 4.6C6.5 5 6.4 5.6 6 5.9L5 6.7C5.6 8.2 7.8 10.4 9.3 11L10.1 10C10.4 9.6 11 9.5 11.4 9.8"
         "L14.2 11.8C14.6 12.1 14.7 12.7 14.4 13.1L13.5 14C12.8 14.7 11.6 14.9 10.6 14.4C6.9 12.7 3.3 9.1 1.6 5.4"
         "C1.1 4.4 1.3 3.2 2 2.5L2.9 1.6C3.3 1.3 3.9 1.4 4.2 1.8Z")
    return [F(d)] if fill else [S(d)]


def old_phone(lifted, fill=False):
    base = "M3.5 9.5L5 7.5H11L12.5 9.5V14.5H3.5Z"
    dial = circle(8, 11.5, 1.5)
    if lifted:
        hs = "M2 5.5C2 3 4.5 1 8 1.5C10 1.8 11.5 2.5 12.5 3.5L11.5 5L9.5 4.2L9 5.5C8 5.2 7 5.2 6 5.5L5.5 4.3L3.6 5.5Z"
    else:
        hs = "M1.5 5.5C1.5 3.5 4.5 2.5 8 2.5S14.5 3.5 14.5 5.5L14 6.5H11.5L11 5H5L4.5 6.5H2Z"
    if fill:
        return [F(base + hs + "M8 10A1.5 1.5 0 1 0 8 13A1.5 1.5 0 1 0 8 10Z", evenodd=True)]
    return [S(base), S(hs), dial]


def eye(fill=False):
    d = "M1 8C3 4.5 5.5 3 8 3S13 4.5 15 8C13 11.5 10.5 13 8 13S3 11.5 1 8Z"
    if fill:
        return [F(d + "M8 5.5A2.5 2.5 0 1 0 8 10.5A2.5 2.5 0 1 0 8 5.5Z", evenodd=True), circle(8, 8, 1.2, fill=True)]
    return [S(d), circle(8, 8, 2.5)]


def mic(fill=False):
    body = rect(5.5, 1.5, 5, 8, 2.5, fill=fill)
    return [body, S("M3 7.5C3 10.5 5.2 12 8 12S13 10.5 13 7.5"), line(8, 12, 8, 14.5), line(5.5, 14.5, 10.5, 14.5)]


def headphones(fill=False, x0=0.0, s=1.0):
    items = [S("M2.5 10V8A5.5 5.5 0 0 1 13.5 8V10"),
             rect(1.5, 9, 3, 5, 1, fill=fill), rect(11.5, 9, 3, 5, 1, fill=fill)]
    return translate(items, x0, 0, s) if (x0 or s != 1.0) else items


def video_camera(fill=False):
    return [rect(1.5, 4.5, 9, 7, 1.5, fill=fill), S("M10.5 7L14.5 4.5V11.5L10.5 9Z") if not fill else fpoly((10, 7), (15, 4), (15, 12), (10, 9))]


def trash():
    return [line(2.5, 4, 13.5, 4), S("M6 4V2.5H10V4"), S("M3.8 4L4.6 14.5H11.4L12.2 4"), line(6.5, 6.5, 6.5, 12), line(9.5, 6.5, 9.5, 12)]


def padlock():
    return [rect(3.5, 7, 9, 7.5, 1), S("M5.5 7V5A2.5 2.5 0 0 1 10.5 5V7"), line(8, 10, 8, 11.5)]


def folder():
    return [S("M1.5 3.5H6L7.5 5H14.5V13.5H1.5Z")]


def pencil(x=0.0, y=0.0, s=1.0):
    items = [S("M10.5 2.5L13.5 5.5L5.5 13.5H2.5V10.5Z"), line(8.5, 4.5, 11.5, 7.5)]
    return translate(items, x, y, s) if (x or y or s != 1.0) else items


def smallplus(cx, cy, r=2.0):
    return [line(cx - r, cy, cx + r, cy), line(cx, cy - r, cx, cy + r)]


def smallx(cx, cy, r=1.8):
    return [line(cx - r, cy - r, cx + r, cy + r), line(cx + r, cy - r, cx - r, cy + r)]


def cloud():
    return [S("M4.5 12.5A3 3 0 0 1 4 6.6A4 4 0 0 1 11.6 5.6A3.5 3.5 0 0 1 11.5 12.5Z")]


def hash_mark(cx, cy, s=1.0):
    return [line(cx - 1 * s, cy - 2.2 * s, cx - 1.5 * s, cy + 2.2 * s), line(cx + 1.5 * s, cy - 2.2 * s, cx + 1 * s, cy + 2.2 * s),
            line(cx - 2.3 * s, cy - 0.9 * s, cx + 2.3 * s, cy - 0.9 * s), line(cx - 2.3 * s, cy + 0.9 * s, cx + 2.3 * s, cy + 0.9 * s)]


def dots3(cx, cy, step, vertical=False, r=1.1, fill=True):
    out = []
    for i in (-1, 0, 1):
        x, y = (cx, cy + i * step) if vertical else (cx + i * step, cy)
        out.append(circle(x, y, r, fill=fill))
    return out


def chevron(x, y, d, size=3.5):
    """A chevron with its tip at (x, y) pointing in direction d (l, r, u, dn)."""
    s = size
    pts = {"l": ((x + s, y - s), (x, y), (x + s, y + s)), "r": ((x - s, y - s), (x, y), (x - s, y + s)),
           "u": ((x - s, y + s), (x, y), (x + s, y + s)), "d": ((x - s, y - s), (x, y), (x + s, y - s))}[d]
    return poly(*pts)


def bubble():
    return [S("M2.5 3.5H13.5V10.5H7L4 13.5V10.5H2.5Z")]


def laptop(x=0.0, y=0.0, s=1.0):
    items = [rect(3, 3.5, 10, 7, 0.5), S("M1 12.5H15L14 13.5H2Z")]
    return translate(items, x, y, s) if (x or y or s != 1.0) else items


def phone_body(x, y, w, h):
    return [rect(x, y, w, h, 1), line(x + w / 2 - 0.7, y + h - 1.3, x + w / 2 + 0.7, y + h - 1.3)]


def flame_path():
    return "M8 1.5C9 4 12.5 6 12.5 10A4.5 4.5 0 0 1 3.5 10C3.5 7.5 5 6.5 5.5 5C6.5 6.5 7 7 7.5 7.5C7.5 5.5 7.5 3.5 8 1.5Z"


# ---- the set, in catalogue order -------------------------------------------------

G = {}


def glyph(name, *parts, view=None):
    items = []
    for p in parts:
        if isinstance(p, list):
            items.extend(p)
        else:
            items.append(p)
    G[name] = (items, view)


glyph("addUser", person(6), smallplus(12.5, 5, 2.2))
glyph("removeUser", person(6), line(10.3, 5, 14.7, 5))
glyph("accountSettings", person(6), gear(12, 12, 3.2, 2.3, 6, 0.9))
glyph("manageUsers", circle(11, 3.8, 2), S("M9.6 7.2C10 7 10.5 6.9 11 6.9C13 6.9 14.5 8.2 14.5 10.5"),
      circle(6, 6.3, 2.3), S("M1.5 14.5C1.5 11.8 3.5 10.3 6 10.3S10.5 11.8 10.5 14.5"))
glyph("arrowLeft", arrow(14, 8, 2, 8, 4))
glyph("arrowRight", arrow(2, 8, 14, 8, 4))
glyph("arrowUp", arrow(8, 14, 8, 2, 4))
glyph("arrowDown", arrow(8, 2, 8, 14, 4))
glyph("doubleArrowLeft", chevron(3, 8, "l"), chevron(9, 8, "l"))
glyph("doubleArrowRight", chevron(7, 8, "r"), chevron(13, 8, "r"))
glyph("doubleArrowUp", chevron(8, 3, "u"), chevron(8, 9, "u"))
glyph("doubleArrowDown", chevron(8, 7, "d"), chevron(8, 13, "d"))

glyph("windowClose", line(3.5, 3.5, 12.5, 12.5), line(12.5, 3.5, 3.5, 12.5))
glyph("windowUndock", S("M7.5 2.5H2.5V13.5H13.5V8.5"), arrow(7, 9, 13.5, 2.5, 4))
glyph("windowRestore", rect(2.5, 5.5, 8, 8), S("M5.5 5.5V2.5H13.5V10.5H10.5"))
glyph("windowMaximize", rect(2.5, 2.5, 11, 11), line(2.5, 4.5, 13.5, 4.5))
glyph("plus", smallplus(8, 8, 6))
glyph("minus", line(2, 8, 14, 8))
glyph("photoCamera", S("M1.5 5H4.5L6 3H10L11.5 5H14.5V13.5H1.5Z"), circle(8, 9, 2.8), circle(12.5, 6.8, 0.5, fill=True))
glyph("diagnostics", rect(1.5, 2.5, 13, 11, 1), poly((1.5, 8), (5, 8), (6.5, 5), (8.5, 11), (10, 8), (14.5, 8)))
glyph("search", circle(6.5, 6.5, 4.5), line(9.8, 9.8, 14, 14))
glyph("settings", gear(8, 8, 7, 5, 8, 2.2))
glyph("calendar", rect(1.5, 3, 13, 11.5, 1), line(1.5, 6.5, 14.5, 6.5), line(5, 1.5, 5, 4.5), line(11, 1.5, 11, 4.5),
      [circle(x, y, 0.7, fill=True) for x in (4.5, 8, 11.5) for y in (9, 12)])
glyph("taskBoard", rect(1.5, 1.5, 13, 13, 1), line(6, 1.5, 6, 14.5), line(10.5, 1.5, 10.5, 14.5),
      rect(2.7, 3.5, 2.1, 2, fill=True), rect(2.7, 7, 2.1, 2, fill=True), rect(7.2, 3.5, 2.1, 2, fill=True),
      rect(11.7, 3.5, 1.6, 2, fill=True), rect(11.7, 7, 1.6, 2, fill=True), rect(11.7, 10.5, 1.6, 2, fill=True))

glyph("scrum", circ_arrow(7, 7, 4.5, 90, 360, 2.2), arrow(7, 11.5, 14.5, 11.5, 2.5))
glyph("threeBarMenu", line(2, 4, 14, 4), line(2, 8, 14, 8), line(2, 12, 14, 12))
glyph("threeDotMenu", dots3(8, 8, 5, r=1.4))
glyph("crescent", S("M10 2A6.5 6.5 0 1 0 14.5 11A5.5 5.5 0 0 1 10 2Z"))
glyph("sun", circle(8, 8, 3), star_burst(8, 8, 5, 7, 8))
glyph("headphones", headphones())
glyph("headphonesFilled", headphones(True))
glyph("microphone", mic())
glyph("microphoneFilled", mic(True))
glyph("speaker", speaker(), waves(2))
glyph("speakerFilled", speaker(True), waves(2))
glyph("videoCamera", video_camera())

glyph("videoCameraFilled", video_camera(True))
glyph("eye", eye())
glyph("eyeFilled", eye(True))
glyph("bug", S("M5 6.5H11V10A3 3 0 0 1 5 10Z"), S("M6 6.5A2 2 0 0 1 10 6.5"), line(8, 6.5, 8, 13),
      line(5, 8, 2.5, 7), line(11, 8, 13.5, 7), line(5, 10.5, 2.5, 11.5), line(11, 10.5, 13.5, 11.5),
      line(6.5, 4.8, 5, 2.5), line(9.5, 4.8, 11, 2.5))
glyph("soundWave", [line(x, 8 - h, x, 8 + h) for x, h in ((2, 1.5), (4.4, 3.5), (6.8, 5.5), (9.2, 4), (11.6, 2.5), (14, 1))])
glyph("lightSwitch", rect(1.5, 4.5, 13, 7, 3.5), circle(11, 8, 2, fill=True))
glyph("key", circle(5, 8, 3), line(8, 8, 14.5, 8), line(12.5, 8, 12.5, 10.5), line(14.5, 8, 14.5, 10))
glyph("notification", S("M3.5 11.5V7.5A4.5 4.5 0 0 1 12.5 7.5V11.5L13.5 12.5H2.5Z"), S("M6.5 14A1.5 1.5 0 0 0 9.5 14"), line(8, 1.5, 8, 3))
glyph("undo", S("M4 6H10.5A3.5 3.5 0 0 1 10.5 13H6"), poly((6.5, 3), (3.5, 6), (6.5, 9)))
glyph("redo", S("M12 6H5.5A3.5 3.5 0 0 0 5.5 13H10"), poly((9.5, 3), (12.5, 6), (9.5, 9)))
glyph("filter", S("M1.5 2.5H14.5L9.5 8.5V14L6.5 12.5V8.5Z"))
glyph("power", arc(8, 8.5, 5.5, -50, 230), line(8, 1.5, 8, 7.5))

glyph("questionCircle", ring([S("M6 6.2A2 2 0 1 1 8.7 8C8.2 8.2 8 8.6 8 9.2V9.8"), circle(8, 11.8, 0.8, fill=True)]))
glyph("asterisk", line(8, 2, 8, 14), line(2.8, 5, 13.2, 11), line(13.2, 5, 2.8, 11))
glyph("screenShare", monitor(arrow(8, 9.5, 8, 4.5, 2.5)))
glyph("remoteAccess", monitor([F("M6 4.5L6 10.5L7.6 9.1L8.8 11.2L10 10.6L8.8 8.5L11 8.3Z")]))
glyph("flame", S(flame_path()))
glyph("crashReport", page(), poly((5.5, 6.5), (7.5, 8.5), (6.5, 9.5), (9.5, 12.5)), line(9.5, 12.5, 9.5, 10.8), line(9.5, 12.5, 7.8, 12.5))
glyph("information", ring([line(8, 7, 8, 11.5), circle(8, 4.8, 0.8, fill=True)]))
glyph("applicationProfiles", rect(1.5, 1.5, 13, 13, 1), line(1.5, 4.5, 14.5, 4.5), circle(8, 8, 1.8),
      S("M4.5 13.5C4.5 11.5 6 10.5 8 10.5S11.5 11.5 11.5 13.5"))
glyph("log", page(), line(5.5, 6.5, 10.5, 6.5), line(5.5, 9, 10.5, 9), line(5.5, 11.5, 8.5, 11.5))
glyph("health", S("M8 14C4 11 1.5 8.5 1.5 5.5A3.3 3.3 0 0 1 8 4A3.3 3.3 0 0 1 14.5 5.5C14.5 8.5 12 11 8 14Z"),
      poly((3, 8), (5.5, 8), (6.5, 6), (8.5, 10), (9.5, 8), (13, 8)))
glyph("synchronize", circ_arrow(8, 8, 5.5, 200, 330), circ_arrow(8, 8, 5.5, 20, 150))
glyph("userProfile", circle(8, 8, 6.5), circle(8, 6.5, 2.2), S("M4 12.8C4.6 10.9 6.1 10 8 10S11.4 10.9 12 12.8"))

glyph("broom", line(13.5, 1.5, 8.5, 7.5), S("M7 6.5L10 9L8 14.5C6 13.5 3.5 11.5 2 8.5Z"), line(5.2, 9.6, 4, 11.5), line(7.2, 11, 6.2, 13))
glyph("clearRam", rect(1.5, 4.5, 13, 6, 0.5), [line(x, 10.5, x, 12.5) for x in (3.5, 5.5, 7.5, 9.5, 11.5)],
      rect(3.5, 6.5, 2, 2, fill=True), rect(7, 6.5, 2, 2, fill=True), smallx(12.5, 2.5, 1.2))
glyph("clearDisk", S("M2 4.5A6 2 0 0 1 14 4.5V11.5A6 2 0 0 1 2 11.5Z"), S("M2 4.5A6 2 0 0 0 14 4.5"), smallx(8, 10, 1.7))
glyph("login", S("M9.5 1.5H14.5V14.5H9.5"), arrow(1.5, 8, 10.5, 8, 3.5))
glyph("logout", S("M6.5 1.5H1.5V14.5H6.5"), arrow(5.5, 8, 14.5, 8, 3.5))
glyph("cancelLogin", S("M9.5 1.5H14.5V14.5H9.5"), smallx(5, 8, 3))
glyph("quit", rect(1.5, 1.5, 13, 13, 2), smallx(8, 8, 3.2))
glyph("edit", pencil())
glyph("editText", line(1.5, 2.5, 8.5, 2.5), line(5, 2.5, 5, 11), pencil(6, 6, 0.62))
glyph("editPicture", rect(1.5, 2.5, 10, 9), poly((1.5, 11.5), (5, 7), (7.5, 9.5), (9, 8), (11.5, 10.5)), circle(8.5, 5, 1),
      pencil(7, 7, 0.56))
glyph("trashCan", trash())
glyph("trashCanCrossed", trash(), line(1.5, 1.5, 14.5, 14.5))

glyph("sendFile", page(1.5, 1.5, 8, 13, 2.5), arrow(6, 9, 14.5, 9, 3))
glyph("paperClip", S("M11 5.5V11A3 3 0 0 1 5 11V3.8A2.2 2.2 0 0 1 9.4 3.8V10.5A1.2 1.2 0 0 1 7 10.5V5.5"))
glyph("download", arrow(8, 1.5, 8, 10.5, 3.5), S("M1.5 10.5V14.5H14.5V10.5"))
glyph("cut", circle(4.5, 12, 2.2), circle(11.5, 12, 2.2), line(5.8, 10.2, 12, 1.5), line(10.2, 10.2, 4, 1.5))
glyph("copyText", rect(1.5, 4.5, 9, 10, 1), S("M5.5 4.5V1.5H14.5V11.5H10.5"), line(3.5, 8, 8.5, 8), line(3.5, 10.5, 8.5, 10.5))
glyph("copyImage", rect(1.5, 4.5, 9, 10, 1), S("M5.5 4.5V1.5H14.5V11.5H10.5"), poly((1.5, 13), (4.5, 9.5), (6.5, 11.5), (8, 10), (10.5, 12.5)))
glyph("copyHyperlink", rect(1.5, 4.5, 9, 10, 1), S("M5.5 4.5V1.5H14.5V11.5H10.5"),
      S("M6.5 8.5L7.5 7.5A1.4 1.4 0 0 1 9.5 9.5L8.5 10.5"), S("M5.5 10.5L4.5 11.5A1.4 1.4 0 0 0 6.5 13.5L7.5 12.5"), line(5.2, 11.8, 7.8, 9.2))
glyph("copySelection", dashed_rect(1.5, 4.5, 9, 10), S("M5.5 4.5V1.5H14.5V11.5H10.5"))
glyph("paste", S("M5 2.5H3.5V14.5H12.5V2.5H11"), rect(5.5, 1.5, 5, 2.5, 0.5), line(5.5, 7.5, 10.5, 7.5), line(5.5, 10.5, 10.5, 10.5))
glyph("selectAll", dashed_rect(1.5, 1.5, 13, 13), rect(4.5, 4.5, 7, 7, fill=True))
glyph("saveFile", S("M1.5 1.5H11.5L14.5 4.5V14.5H1.5Z"), rect(4.5, 1.5, 6, 4), rect(3.5, 8.5, 9, 6))
glyph("openHyperlink", S("M7 2.5H2.5V13.5H13.5V9"), arrow(7.5, 8.5, 14, 2, 4))

glyph("i18n", circle(8, 8, 6.5), S("M8 1.5C5.8 3.5 5.8 12.5 8 14.5"), S("M8 1.5C10.2 3.5 10.2 12.5 8 14.5"),
      line(1.5, 8, 14.5, 8), S("M2.8 4.8H13.2"), S("M2.8 11.2H13.2"))
glyph("circleCheckMark", ring([poly((5, 8.2), (7, 10.2), (11, 6))]))
glyph("circlePlus", ring(smallplus(8, 8, 3.2)))
glyph("circleMinus", ring([line(4.8, 8, 11.2, 8)]))
glyph("circleStart", ring([S("M6.5 5V11L11 8Z")]))
glyph("circlePause", ring([line(6.5, 5, 6.5, 11), line(9.5, 5, 9.5, 11)]))
glyph("circleCross", ring(smallx(8, 8, 2.6)))
glyph("circleThreeVerticalDots", ring(dots3(8, 8, 3, vertical=True, r=0.9)))
glyph("circleThreeVerticalDotsFilled", F("M8 1A7 7 0 1 0 8 15A7 7 0 1 0 8 1Z"
                                         "M8 4.1A0.9 0.9 0 1 0 8 5.9A0.9 0.9 0 1 0 8 4.1Z"
                                         "M8 7.1A0.9 0.9 0 1 0 8 8.9A0.9 0.9 0 1 0 8 7.1Z"
                                         "M8 10.1A0.9 0.9 0 1 0 8 11.9A0.9 0.9 0 1 0 8 10.1Z", evenodd=True))
glyph("circleExclamation", ring([line(8, 4.5, 8, 9), circle(8, 11.5, 0.8, fill=True)]))
glyph("admin", S("M8 1.5L13.5 3.5V8C13.5 11 11 13.5 8 14.5C5 13.5 2.5 11 2.5 8V3.5Z"), circle(8, 6.5, 1.6),
      S("M5.3 11.2C5.8 9.9 6.8 9.3 8 9.3S10.2 9.9 10.7 11.2"))
glyph("squareMinus", rect(2.5, 2.5, 11, 11, 1), line(5, 8, 11, 8))

glyph("squarePlus", rect(2.5, 2.5, 11, 11, 1), smallplus(8, 8, 3))
glyph("browseFiles", S("M1.5 13.5V3.5H6L7.5 5H12.5V7"), S("M1.5 13.5L4 7.5H15L12.5 13.5Z"))
glyph("history", ccw_arrow(8, 8, 6, 150 + 360, 200, 2.2), poly((8, 4.5), (8, 8), (10.5, 9.5)))
glyph("nudge", phone_body(5, 2.5, 6, 11), S("M3 5.5L2 7L3 8.5L2 10"), S("M13 5.5L14 7L13 8.5L14 10"))
glyph("headsetAndCamera", S("M1.5 9V7A4 4 0 0 1 9.5 7V9"), rect(1, 8.5, 2, 4, 0.8), rect(8, 8.5, 2, 4, 0.8),
      rect(10, 3, 3.5, 3, 0.5), fpoly((13.5, 3.8), (15.2, 3), (15.2, 6), (13.5, 5.2)))
glyph("chat", bubble(), line(5, 6, 11, 6), line(5, 8, 9, 8))
glyph("permission", page(), poly((5.5, 9.5), (7.2, 11.2), (10.5, 7.5)))
glyph("stopwatch", circle(8, 9, 5.5), line(6.5, 1.5, 9.5, 1.5), line(8, 1.5, 8, 3.5), line(8, 9, 8, 6), line(12.2, 4.3, 13.3, 3.2))
glyph("webApiAccessToken", S("M5 2.5C3.5 2.5 3.5 3.5 3.5 5V6.5L2 8L3.5 9.5V11C3.5 12.5 3.5 13.5 5 13.5"),
      S("M11 2.5C12.5 2.5 12.5 3.5 12.5 5V6.5L14 8L12.5 9.5V11C12.5 12.5 12.5 13.5 11 13.5"), circle(7, 8, 1.5), line(8.5, 8, 10, 8))
glyph("shareScreen", monitor([S("M5 9.5C5 7 6.5 6 9 6"), poly((8, 4.5), (9.8, 6), (8, 7.5))]))
glyph("diamond", S("M4.5 2.5H11.5L14.5 6L8 14L1.5 6Z"), line(1.5, 6, 14.5, 6), poly((6, 2.5), (5.5, 6), (8, 14), (10.5, 6), (10, 2.5)))
glyph("file", page())

glyph("osIconAndroid", S("M3.5 8.5A4.5 4.5 0 0 1 12.5 8.5Z"), rect(3.5, 9.5, 9, 5, 1), line(5, 5, 4, 3), line(11, 5, 12, 3),
      circle(6.3, 7, 0.6, fill=True), circle(9.7, 7, 0.6, fill=True))
glyph("osIconIOS", phone_body(4, 1.5, 8, 13), line(7, 3, 9, 3))
glyph("osIconLinux", S("M8 1.5C10.5 1.5 11 4 11 6C11 7.5 13.5 10 13.5 12.5C13.5 14 11 14.5 8 14.5S2.5 14 2.5 12.5C2.5 10 5 7.5 5 6C5 4 5.5 1.5 8 1.5Z"),
      S("M6 9.5A2 2.5 0 0 0 10 9.5"), circle(6.9, 4.3, 0.5, fill=True), circle(9.1, 4.3, 0.5, fill=True), S("M7 5.8L8 6.6L9 5.8Z"))
glyph("osIconMacOS", S("M6 6H10V10H6Z"), S("M6 6V4.2A1.7 1.7 0 1 0 4.2 6H6"), S("M10 6H11.8A1.7 1.7 0 1 0 10 4.2V6"),
      S("M10 10V11.8A1.7 1.7 0 1 0 11.8 10H10"), S("M6 10H4.2A1.7 1.7 0 1 0 6 11.8V10"))
glyph("osIconUnknown", rect(1.5, 1.5, 13, 13, 3), S("M6 6.2A2 2 0 1 1 8.7 8C8.2 8.2 8 8.6 8 9.2V9.8"), circle(8, 11.8, 0.8, fill=True))
glyph("osIconWindows", rect(2, 2, 5, 5, fill=True), rect(9, 2, 5, 5, fill=True), rect(2, 9, 5, 5, fill=True), rect(9, 9, 5, 5, fill=True))
glyph("userName", rect(1.5, 3.5, 13, 9, 1), circle(5, 7, 1.5), S("M2.8 11C3.2 9.9 4 9.3 5 9.3S6.8 9.9 7.2 11"), line(9, 6.5, 12.5, 6.5), line(9, 9, 12.5, 9))
glyph("password", rect(1.5, 4.5, 13, 7, 1.5), [circle(x, 8, 1, fill=True) for x in (4.5, 8, 11.5)])
glyph("resetPassword", circ_arrow(8, 8, 6, 200, 520 - 30, 2.4), [circle(x, 8, 0.9, fill=True) for x in (5.5, 8, 10.5)])
glyph("resetHash", circ_arrow(8, 8, 6, 200, 520 - 30, 2.4), hash_mark(8, 8, 1.0))
glyph("blockUser", person(6), circle(12, 11.5, 2.8), line(10, 13.5, 14, 9.5))
glyph("unblockUser", person(6), poly((10, 11), (11.6, 12.6), (14.5, 9.5)))

glyph("laptopAndSmartphone", rect(1.5, 3.5, 9, 6.5, 0.5), S("M0.5 11.5H10"), phone_body(11, 5.5, 4, 8))
glyph("phoneCallStart", handset(), arrow(10, 6, 14, 2, 2.5))
glyph("phoneCallEnd", S("M1.6 9.8C1.3 8.8 1.5 7.8 2.5 7.1C6 4.7 10 4.7 13.5 7.1C14.5 7.8 14.7 8.8 14.4 9.8L14 10.9"
                        "C13.8 11.4 13.3 11.6 12.8 11.5L10.6 10.9C10.1 10.8 9.8 10.3 9.9 9.8L10.1 8.7C8.7 8.1 7.3 8.1 5.9 8.7"
                        "L6.1 9.8C6.2 10.3 5.9 10.8 5.4 10.9L3.2 11.5C2.7 11.6 2.2 11.4 2 10.9Z"))
glyph("phoneOnHook", old_phone(False))
glyph("phoneOffHook", old_phone(True))
glyph("phoneOnHookFilled", old_phone(False, True))
glyph("phoneBusy", handset(), dots3(11.5, 3.5, 2, r=0.7))
glyph("phoneOffHookFilled", old_phone(True, True))
glyph("directoryService", rect(5.5, 1.5, 5, 3.5, 0.5), rect(1.5, 11, 5, 3.5, 0.5), rect(9.5, 11, 5, 3.5, 0.5),
      line(8, 5, 8, 8), poly((4, 11), (4, 8), (12, 8), (12, 11)))
glyph("pushNotification", phone_body(3, 2.5, 7, 12), circle(11.5, 3.5, 2.3, fill=True))
glyph("ssl", padlock())
glyph("passwordShow", eye())

glyph("passwordHide", S("M1 8C3 4.5 5.5 3 8 3S13 4.5 15 8C13 11.5 10.5 13 8 13S3 11.5 1 8Z"), circle(8, 8, 2.5), line(2.5, 13.5, 13.5, 2.5))
glyph("volume0", speaker())
glyph("volume1", speaker(), waves(1))
glyph("volume2", speaker(), waves(2))
glyph("volume3", speaker(), waves(3))
glyph("cursorArrowFilled", F("M3 1.5L3 13L6 10.2L8.3 14.8L10.4 13.8L8.2 9.4L12.3 9.2Z"))
glyph("snippingTool", dashed_rect(1.5, 1.5, 13, 13), circle(6, 10.5, 1.5), circle(10, 10.5, 1.5), line(6.8, 9.2, 10, 4), line(9.2, 9.2, 6, 4))
glyph("language", S("M1.5 2.5H11.5V9.5H6L3.5 12V9.5H1.5Z"), poly((4.2, 8), (6.5, 3.8), (8.8, 8)), line(5, 6.6, 8, 6.6), S("M12.5 6.5H14.5V12.5H13V14L11 12.5H8V10.5"))
glyph("mailServer", rect(1.5, 3.5, 13, 9, 1), poly((1.5, 4), (8, 9), (14.5, 4)))
glyph("broadcast", circle(8, 6.5, 1.3, fill=True), line(8, 8, 8, 14.5), arc(8, 6.5, 3.5, 140, 220), arc(8, 6.5, 3.5, -40, 40),
      arc(8, 6.5, 6, 145, 215), arc(8, 6.5, 6, -35, 35))
glyph("testCase", S("M6 1.5V6L2.5 13A1 1 0 0 0 3.4 14.5H12.6A1 1 0 0 0 13.5 13L10 6V1.5"), line(5, 1.5, 11, 1.5), line(4.5, 10, 11.5, 10))
glyph("update", circ_arrow(8, 8, 6, 200, 520 - 30, 2.4), arrow(8, 4.5, 8, 11, 2.5))

glyph("exit", S("M9.5 4.5V1.5H2.5V14.5H9.5V11.5"), arrow(6, 8, 14.5, 8, 3))
glyph("move", line(8, 1.5, 8, 14.5), line(1.5, 8, 14.5, 8), head(8, 1.5, -90, 2.5), head(8, 14.5, 90, 2.5), head(1.5, 8, 180, 2.5), head(14.5, 8, 0, 2.5))
glyph("reply", S("M2.5 7H9.5C12.5 7 14.5 9 14.5 13"), poly((6, 3.5), (2.5, 7), (6, 10.5)))
glyph("streaming", rect(1.5, 4.5, 10, 9, 1), S("M5 6.8V11.2L8.8 9Z"), arc(11.5, 4.5, 2, -90, 0), arc(11.5, 4.5, 3.8, -90, 0))
glyph("udp", line(1.5, 4, 4.5, 4), line(6.5, 4, 9.5, 4), arrow(11.5, 4, 14.5, 4, 2), line(1.5, 8, 4.5, 8), line(6.5, 8, 9.5, 8),
      arrow(11.5, 8, 14.5, 8, 2), line(1.5, 12, 4.5, 12), line(6.5, 12, 9.5, 12), arrow(11.5, 12, 14.5, 12, 2))
glyph("folder", folder())
glyph("developerOptions", poly((5, 4), (1.5, 8), (5, 12)), poly((11, 4), (14.5, 8), (11, 12)), line(9.5, 2.5, 6.5, 13.5))
glyph("firebase", cloud(), S("M8 6.5C8.6 7.6 9.6 8.3 9.6 9.6A1.6 1.6 0 0 1 6.4 9.6C6.4 8.6 7.2 8.1 8 6.5Z"))
glyph("webApp", rect(1.5, 2.5, 13, 11, 1), line(1.5, 5.5, 14.5, 5.5), [circle(x, 4, 0.6, fill=True) for x in (3.3, 5.1, 6.9)],
      poly((5, 8), (3.5, 9.5), (5, 11)), poly((11, 8), (12.5, 9.5), (11, 11)), line(8.8, 7.5, 7.2, 11.5))
glyph("timeout", line(3, 1.5, 13, 1.5), line(3, 14.5, 13, 14.5), S("M4 1.5C4 5.5 7 6.5 7 8S4 10.5 4 14.5"),
      S("M12 1.5C12 5.5 9 6.5 9 8S12 10.5 12 14.5"), fpoly((5.2, 13.5), (8, 11), (10.8, 13.5)))
glyph("reject", circle(8, 8, 6.5), line(3.4, 12.6, 12.6, 3.4))

# Mobile signal bars, on a wider view box of their own.
G["signal"] = ([("f", f'<rect x="{x}" y="{512 - h}" width="112" height="{h}" rx="16"/>')
                for x, h in ((0, 128), (176, 256), (352, 384), (528, 512))], "0 0 640 512")


def svg(items, view):
    strokes = "".join(e for k, e in items if k == "s")
    fills = "".join(e for k, e in items if k == "f")
    body = ""
    if strokes:
        body += ('<g fill="none" stroke="#000" stroke-width="1" stroke-linecap="round" '
                 'stroke-linejoin="round">' + strokes + "</g>")
    if fills:
        body += '<g fill="#000">' + fills + "</g>"
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{view or "0 0 16 16"}">{body}</svg>\n'


NAMES = """addUser removeUser accountSettings manageUsers arrowLeft arrowRight arrowUp arrowDown doubleArrowLeft
doubleArrowRight doubleArrowUp doubleArrowDown windowClose windowUndock windowRestore windowMaximize plus minus
photoCamera diagnostics search settings calendar taskBoard scrum threeBarMenu threeDotMenu crescent sun headphones
headphonesFilled microphone microphoneFilled speaker speakerFilled videoCamera videoCameraFilled eye eyeFilled bug
soundWave lightSwitch key notification undo redo filter power questionCircle asterisk screenShare remoteAccess flame
crashReport information applicationProfiles log health synchronize userProfile broom clearRam clearDisk login logout
cancelLogin quit edit editText editPicture trashCan trashCanCrossed sendFile paperClip download cut copyText copyImage
copyHyperlink copySelection paste selectAll saveFile openHyperlink i18n circleCheckMark circlePlus circleMinus
circleStart circlePause circleCross circleThreeVerticalDots circleThreeVerticalDotsFilled circleExclamation admin
squareMinus squarePlus browseFiles history nudge headsetAndCamera chat permission stopwatch webApiAccessToken
shareScreen diamond file osIconAndroid osIconIOS osIconLinux osIconMacOS osIconUnknown osIconWindows userName password
resetPassword resetHash blockUser unblockUser laptopAndSmartphone phoneCallStart phoneCallEnd phoneOnHook phoneOffHook
phoneOnHookFilled phoneBusy phoneOffHookFilled directoryService pushNotification ssl passwordShow passwordHide volume0
volume1 volume2 volume3 cursorArrowFilled snippingTool language mailServer broadcast testCase update exit move reply
streaming udp signal folder developerOptions firebase webApp timeout reject""".split()


def main():
    assert len(NAMES) == len(set(NAMES)), "duplicate glyph name"
    missing = [n for n in NAMES if n not in G]
    extra = [n for n in G if n not in NAMES]
    assert not missing and not extra, (missing, extra)
    os.makedirs(OUT_SVG, exist_ok=True)
    for old in os.listdir(OUT_SVG):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT_SVG, old))
    for name in NAMES:
        items, view = G[name]
        with open(os.path.join(OUT_SVG, name + ".svg"), "w") as f:
            f.write(svg(items, view))

    os.makedirs(os.path.dirname(OUT_LIST), exist_ok=True)
    with open(OUT_LIST, "w") as f:
        f.write("#pragma once\n\n// Generated by tools/make_glyphs.py: the glyph names in catalogue order.\n"
                "#define OMBRIX_GLYPH_NAMES(X) \\\n")
        f.write(" \\\n".join(f"    X({n})" for n in NAMES) + "\n")

    decls = "\n".join(f"    static const SvgIcon &{n}();" for n in NAMES)
    with open(OUT_HEADER, "w") as f:
        f.write(f"""#pragma once

#include "svg_icon/SvgIcon.h"

#include <QList>
#include <QString>

#include <utility>

// The named set of small monochrome pictograms, compiled in as the resource bundle
// ombrix_glyphs_impl (one SVG per glyph under ":/ombrix_glyphs_impl/<name>.svg").
// Each getter loads its glyph once, on first use, from any thread, and returns the
// shared icon. Generated by tools/make_glyphs.py together with the artwork.
class Glyphs
{{
public:
    Glyphs() = delete;

{decls}

    // The loader behind every getter: registers the bundle on its first call.
    static SvgIcon createIcon(const QString &name);
    // Every glyph as (name, icon), in catalogue order; loads them all.
    static QList<std::pair<QString, SvgIcon> > allGlyphs();
}};

// Registers the glyph bundle with Qt's resource system; returns 1.
int ombrix_glyphs_impl_INIT_RESOURCE();
""")
    print(f"{len(NAMES)} glyphs written")


if __name__ == "__main__":
    main()
