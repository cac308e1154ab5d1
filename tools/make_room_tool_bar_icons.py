#!/usr/bin/env python3
"""Draws the side-bar icons of the room tool bar into views/room_tool_bar/resources."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "views", "room_tool_bar", "resources")

FRAME = '<rect x="1.5" y="2.5" width="13" height="11" rx="1.5"/><path d="M10.5 2.5V13.5"/>'
ICONS = {
    # The side column drawn empty with an arrow pointing into it: show it.
    "show-room-sidebar-icon.svg": FRAME + '<path d="M4 8H8M6.5 6.5L8 8L6.5 9.5"/>',
    # The side column filled with an arrow pointing out of it: hide it.
    "hide-room-sidebar-icon.svg": FRAME
    + '<rect x="10.5" y="2.5" width="4" height="11" fill="#000" stroke="none"/>'
    + '<path d="M8 8H4M5.5 6.5L4 8L5.5 9.5"/>',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, body in ICONS.items():
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><g fill="none" stroke="#000" '
               'stroke-width="1" stroke-linecap="round" stroke-linejoin="round">' + body + "</g></svg>\n")
        with open(os.path.join(OUT, name), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
