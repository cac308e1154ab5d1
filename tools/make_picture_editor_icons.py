#!/usr/bin/env python3
"""Writes the picture editor's artwork: nine monochrome icons on a 24 x 24 view box (black
on transparent, tinted by the widgets that draw them) and the grey camera-unavailable
picture that the camera preview shows before the first frame.

Shapes come from the primitives of tools/make_glyphs.py. Run from the repository root:
python3 tools/make_picture_editor_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import F, S, arc, arc_point, circle, fmt, head, rect  # noqa: E402

OUT_DIR = "views/entity_picture_editor/resources"


def seg(x1, y1, x2, y2):
    return S(f"M{fmt(x1)} {fmt(y1)}L{fmt(x2)} {fmt(y2)}")


def svg(items, view=24, stroke="#000", width=1.5):
    strokes = "".join(e for k, e in items if k == "s")
    fills = "".join(e for k, e in items if k == "f")
    body = ""
    if strokes:
        body += (f'<g fill="none" stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linecap="round" '
                 f'stroke-linejoin="round">' + strokes + "</g>")
    if fills:
        body += f'<g fill="{stroke}">' + fills + "</g>"
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {view} {view}">{body}</svg>\n'


def brightness():
    items = [circle(12, 12, 4)]
    for i in range(8):
        a = math.radians(i * 45)
        items.append(seg(12 + 6.5 * math.cos(a), 12 + 6.5 * math.sin(a), 12 + 9 * math.cos(a), 12 + 9 * math.sin(a)))
    return items


def contrast():
    # A disc, its right half filled.
    return [circle(12, 12, 8.5), F("M12 3.5A8.5 8.5 0 0 1 12 20.5Z")]


def saturation():
    # A drop, its lower half filled.
    drop = "M12 3C12 3 5.5 10.5 5.5 14.5A6.5 6.5 0 0 0 18.5 14.5C18.5 10.5 12 3 12 3Z"
    return [S(drop), F("M5.6 14.5A6.4 6.4 0 0 0 18.4 14.5Z")]


def lightness():
    # A disc lit from the left: a crescent of shade and three bright strokes.
    return [circle(12, 12, 8.5), F("M12 3.5A8.5 8.5 0 0 1 12 20.5A5 8.5 0 0 0 12 3.5Z"),
            seg(6.5, 9, 9, 9), seg(5.5, 12, 9, 12), seg(6.5, 15, 9, 15)]


def color_wheel():
    # A ring of twelve segments, every other one filled, around an empty hub.
    outer, inner = 8.5, 4.5
    items = [circle(12, 12, outer), circle(12, 12, inner)]
    for i in range(0, 12, 2):
        a0, a1 = i * 30 - 90, i * 30 - 60
        x0, y0 = arc_point(12, 12, outer, a0)
        x1, y1 = arc_point(12, 12, outer, a1)
        ix0, iy0 = arc_point(12, 12, inner, a1)
        ix1, iy1 = arc_point(12, 12, inner, a0)
        items.append(F(f"M{fmt(x0)} {fmt(y0)}A{outer} {outer} 0 0 1 {fmt(x1)} {fmt(y1)}L{fmt(ix0)} {fmt(iy0)}"
                       f"A{inner} {inner} 0 0 0 {fmt(ix1)} {fmt(iy1)}Z"))
    return items


def zoom():
    return [circle(10, 10, 6.5), seg(14.8, 14.8, 20.5, 20.5), seg(7, 10, 13, 10), seg(10, 7, 10, 13)]


def rotate():
    x, y = arc_point(12, 12, 7.5, -60)
    return [arc(12, 12, 7.5, 30, 300), head(x, y, 30, 3.0)]


def adjust():
    items = []
    for y, knob in ((6, 15), (12, 8), (18, 13)):
        items += [seg(3.5, y, knob - 2.2, y), seg(knob + 2.2, y, 20.5, y), circle(knob, y, 2.2)]
    return items


def filters():
    return [circle(9, 9.5, 5.5), circle(15, 9.5, 5.5), circle(12, 14.5, 5.5)]


def camera_unavailable():
    body = "M12 32H26L31 24H53L58 32H72A6 6 0 0 1 78 38V68A6 6 0 0 1 72 74H12A6 6 0 0 1 6 68V38A6 6 0 0 1 12 32Z"
    return [S(body), circle(42, 52, 13), circle(67, 41, 1.5, fill=True),
            seg(14, 14, 82, 82)]


ICONS = {
    "brightness.svg": brightness,
    "contrast.svg": contrast,
    "saturation.svg": saturation,
    "lightness.svg": lightness,
    "color-wheel.svg": color_wheel,
    "zoom.svg": zoom,
    "rotate.svg": rotate,
    "adjust.svg": adjust,
    "filters.svg": filters,
}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, shape in ICONS.items():
        with open(os.path.join(OUT_DIR, name), "w") as f:
            f.write(svg(shape()))
    # Shown as drawn on light backgrounds and colourised on dark ones.
    with open(os.path.join(OUT_DIR, "camera-unavailable.svg"), "w") as f:
        f.write(svg(camera_unavailable(), view=96, stroke="#8A8A8A", width=4))
    print(f"{len(ICONS) + 1} icons written")


if __name__ == "__main__":
    main()
