#!/usr/bin/env python3
"""Writes the status artwork of the views: the sixteen status icons of view_util (presence,
account status, connection state and the two role tags, each a coloured disc with a white
or coloured sign on a 64 x 64 view box) and the head-and-shoulders outline that stands in
for a missing user picture (three black strokes, drawn white by the placeholder drawer).

Run from the repository root: python3 tools/make_status_icons.py
"""
import math
import os

VIEW_UTIL_DIR = "views/view_util/resources"
USER_PICTURE_KIT_DIR = "views/user_picture_kit/resources"

GREY = "#8E8E93"
WHITE = "#FFFFFF"


def fmt(v):
    v = round(v, 3)
    return str(int(v)) if v == int(v) else str(v)


def svg(body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">{body}</svg>\n'


def disc(fill, outline=None):
    if outline:
        return f'<circle cx="32" cy="32" r="30" fill="{fill}" stroke="{outline}" stroke-width="4"/>'
    return f'<circle cx="32" cy="32" r="32" fill="{fill}"/>'


def stroke(d, color, width=6):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, color):
    return f'<path d="{d}" fill="{color}"/>'


def letter_a(color):
    # A bold A: two legs and a bar.
    return stroke("M19 48L32 15L45 48M24 37H40", color, 7)


def letter_m(color):
    return stroke("M17 47V17L32 36L47 17V47", color, 7)


def question_mark(color):
    return (stroke("M24 24A8 8 0 1 1 35 31.5C33 32.5 32 34 32 36.5V38", color, 6)
            + f'<circle cx="32" cy="47" r="3.5" fill="{color}"/>')


def cross(color):
    return stroke("M22 22L42 42M42 22L22 42", color, 6)


def check(color):
    return stroke("M18 33L28 43L46 23", color, 7)


def clock_hands(color):
    return stroke("M32 16V32L43 39", color, 6)


def wrench(color):
    # A spanner across the disc: a shaft and an open jaw.
    return (stroke("M20 44L37 27", color, 7)
            + stroke("M34 20A10 10 0 0 0 44 34L48 30A6 6 0 0 1 38 24Z", color, 5))


def telephone(color):
    d = ("M22 15L28 23C29 24.5 28.8 26.4 27.4 27.6L25 29.6C27 34.4 29.6 37 34.4 39L36.4 36.6"
         "C37.6 35.2 39.5 35 41 36L49 42C50.4 43 50.6 45 49.5 46.3L47 49C44.8 51.2 41.4 51.7 38.6 50.4"
         "C29 46 18 35 13.6 25.4C12.3 22.6 12.8 19.2 15 17L17.7 14.5C19 13.4 21 13.6 22 15Z")
    return fill(d, color)


def moon_and_stars(color):
    moon = "M37 14A19 19 0 1 0 50 43A15 15 0 0 1 37 14Z"
    out = fill(moon, color)
    for cx, cy, r in ((46, 18, 3), (53, 28, 2), (42, 27, 1.6)):
        out += star(cx, cy, r, color)
    return out


def star(cx, cy, r, color):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + "Z"
    return fill(d, color)


def prohibition(color):
    return (f'<circle cx="32" cy="32" r="17" fill="none" stroke="{color}" stroke-width="6"/>'
            + stroke("M20 44L44 20", color, 6))


def waste_bin(color):
    return (stroke("M18 21H46M27 21V16H37V21", color, 4)
            + stroke("M21 21L24 49H40L43 21", color, 4)
            + stroke("M29 28V42M35 28V42", color, 3))


def grey_ring():
    return f'<circle cx="32" cy="32" r="13" fill="none" stroke="{GREY}" stroke-width="6" stroke-dasharray="10 5"/>'


def key(color):
    return (f'<circle cx="24" cy="32" r="8" fill="none" stroke="{color}" stroke-width="5"/>'
            + stroke("M32 32H48M42 32V39M48 32V38", color, 5))


def door_and_arrow(color):
    return (stroke("M34 15H20V49H34", color, 5)
            + stroke("M28 32H48M41 25L48 32L41 39", color, 5))


STATUS_ICONS = {
    "admin-tag.svg": lambda: disc("#325400") + letter_a("#A3FF49"),
    "room-moderator-tag.svg": lambda: disc("#002898") + letter_m(WHITE),
    "presence-status-icon/undefined.svg": lambda: disc(WHITE, GREY) + question_mark(GREY),
    "presence-status-icon/offline.svg": lambda: disc(WHITE, GREY) + cross(GREY),
    "presence-status-icon/available.svg": lambda: disc("#34C759") + check(WHITE),
    "presence-status-icon/away.svg": lambda: disc("#FF9500") + clock_hands(WHITE),
    "presence-status-icon/busy-with-my-work.svg": lambda: disc("#FF3B30") + wrench(WHITE),
    "presence-status-icon/busy-with-meeting.svg": lambda: disc("#AF52DE") + telephone(WHITE),
    "presence-status-icon/sleeping.svg": lambda: disc("#1C2A66") + moon_and_stars("#FFD60A"),
    "user-status-icon/undefined.svg": lambda: disc(WHITE, GREY) + question_mark(GREY),
    "user-status-icon/active.svg": lambda: disc("#34C759"),
    "user-status-icon/suspended.svg": lambda: disc(WHITE) + prohibition("#FF3B30"),
    "user-status-icon/deletion-in-progress.svg": lambda: disc(WHITE) + waste_bin("#FF3B30"),
    "network-state-icon/connecting.svg": lambda: disc(WHITE, GREY) + grey_ring(),
    "network-state-icon/authenticating.svg": lambda: disc(WHITE, GREY) + key(GREY),
    "network-state-icon/logging-out.svg": lambda: disc(WHITE, GREY) + door_and_arrow(GREY),
}


def user_picture_placeholder():
    # Head with ears, the curve under the chin, and the neck running into the shoulders.
    head = ("M23 25C23 17 27 12 32 12S41 17 41 25C43 25 44 27 43.5 29S42 32 40.5 32"
            "C39 37 36 40 32 40S25 37 23.5 32C22 32 20.5 31 20.5 29S21 25 23 25Z")
    chin = "M27 38.5C29 40.5 35 40.5 37 38.5"
    body = "M28 40V44C24 46 14 47 11 53C10 55 10 58 10 60M36 40V44C40 46 50 47 53 53C54 55 54 58 54 60"
    paths = "".join(f'<path d="{d}"/>' for d in (head, chin, body))
    return svg(f'<g fill="none" stroke="#000" stroke-width="1.5" stroke-linecap="round" '
               f'stroke-linejoin="round">{paths}</g>')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    for name, body in STATUS_ICONS.items():
        write(os.path.join(VIEW_UTIL_DIR, name), svg(body()))
    write(os.path.join(USER_PICTURE_KIT_DIR, "user-picture-placeholder.svg"), user_picture_placeholder())
    print(f"{len(STATUS_ICONS)} status icons and the placeholder outline written")


if __name__ == "__main__":
    main()
