#!/usr/bin/env python3
"""Draws the navigation icons of the meetings toolbar into views/meetings_view/resources."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "views", "meetings_view", "resources")

ICONS = {
    # One chevron: a day forward or back.
    "scroll-one-day-forward.svg": '<path d="M6 3.5L10.5 8L6 12.5"/>',
    "scroll-one-day-backward.svg": '<path d="M10 3.5L5.5 8L10 12.5"/>',
    # A chevron against a bar: to the first or the last meeting.
    "scroll-to-beginning.svg": '<path d="M3.5 3.5V12.5"/><path d="M11 3.5L6.5 8L11 12.5"/>',
    "scroll-to-end.svg": '<path d="M12.5 3.5V12.5"/><path d="M5 3.5L9.5 8L5 12.5"/>',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, body in ICONS.items():
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><g fill="none" stroke="#000" '
               'stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round">' + body + "</g></svg>\n")
        with open(os.path.join(OUT, name), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
