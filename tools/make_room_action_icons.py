#!/usr/bin/env python3
"""Writes the artwork of the room, private chat and membership actions: monochrome icons on
a 16 x 16 view box (black outlines on transparent, re-coloured by SvgIcon like every
glyph).

Shapes come from the primitives of tools/make_glyphs.py. Run from the repository root:
python3 tools/make_room_action_icons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import F, S, arc, circle, fmt, line, poly, rect, svg  # noqa: E402


def figure(cx, top, scale):
    """A user: a head and shoulders, scale 1 fills the height of the box."""
    r = 2.2 * scale
    hy = top + r
    by = hy + r + 1.2 * scale
    half = 3.6 * scale
    bottom = top + 12.5 * scale
    return [circle(cx, hy, r),
            S(f"M{fmt(cx - half)} {fmt(bottom)}C{fmt(cx - half)} {fmt(by + 0.4)} {fmt(cx - half / 2)} {fmt(by)}"
              f" {fmt(cx)} {fmt(by)}S{fmt(cx + half)} {fmt(by + 0.4)} {fmt(cx + half)} {fmt(bottom)}")]


def plus(cx, cy, half):
    return [line(cx - half, cy, cx + half, cy), line(cx, cy - half, cx, cy + half)]


def slash():
    return [line(2, 2, 14, 14)]


def pin():
    return [S("M6 1.5H10L9.5 6L12 8.5V9.5H4V8.5L6.5 6Z"), line(8, 9.5, 8, 14.5)]


def box():
    return [rect(2.5, 6.5, 11, 7.5, 1), rect(1.5, 3.5, 13, 3, 0.5)]


def bell():
    return [S("M3.5 11.5C4.5 10.5 4.5 9 4.5 7C4.5 4.8 6 3 8 3S11.5 4.8 11.5 7C11.5 9 11.5 10.5 12.5 11.5Z"),
            S("M6.5 13.5C6.8 14.2 7.3 14.5 8 14.5S9.2 14.2 9.5 13.5"), line(8, 1.5, 8, 3)]


def star(cx, cy, r):
    import math
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [poly(*pts, close=True)]


ICONS = {
    "views/room_actions/resources": {
        # Three users and a plus sign in the top right corner.
        "create-public-room-icon.svg": figure(3.8, 5.5, 0.7) + figure(11.2, 5.5, 0.7) + figure(7.5, 3.5, 0.85)
        + plus(13.5, 2.5, 1.8),
    },
    "views/private_chat_actions/resources": {
        # A magnifier over a user.
        "find-people-icon.svg": figure(6, 1.5, 0.9) + [circle(11.5, 11.5, 2.5), line(13.3, 13.3, 15, 15)],
        # A speech bubble with a user inside.
        "private-chat-icon.svg": [S("M2.5 2.5H13.5V11.5H7L4 14V11.5H2.5Z")] + figure(8, 3.6, 0.55),
    },
    "views/user_to_room_actions/resources": {
        "enable-public-room-moderator-role.svg": figure(6, 2, 0.9) + star(12.5, 4, 2.5),
        "disable-public-room-moderator-role.svg": figure(6, 2, 0.9) + star(12.5, 4, 2.5) + [line(9.5, 1.5, 15, 7)],
        "archive-room.svg": box() + [line(6, 9.5, 10, 9.5)],
        "unarchive-room.svg": box() + [line(8, 12, 8, 8.5), poly((6.5, 10), (8, 8.5), (9.5, 10))],
        "pin-room.svg": pin(),
        "unpin-room.svg": pin() + slash(),
        "mute-notifications.svg": bell() + slash(),
        "unmute-notifications.svg": bell(),
    },
}


def main():
    for folder, icons in ICONS.items():
        os.makedirs(folder, exist_ok=True)
        for name, items in icons.items():
            with open(os.path.join(folder, name), "w") as out:
                out.write(svg(items, None))


if __name__ == "__main__":
    main()
