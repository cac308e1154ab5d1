#!/usr/bin/env python3
"""Writes the composer's icons: the send button (a paper plane, outline), the update
button (a circle with a check mark) and the emoticon button (a smiling face). Black on
transparent, 16 x 16 view box; the buttons tint them by the palette.

Run from the repository root: python3 tools/make_text_message_editor_view_icons.py
"""
import os

OUT = "views/text_message_editor_view/resources/text_message_editor_view_impl"
BLACK = "#000000"


def svg(*elements):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
            + "".join(elements) + "</svg>\n")


def stroke(d, width=1.3):
    return (f'<path d="{d}" fill="none" stroke="{BLACK}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


ICONS = {
    "send-button.svg": svg(stroke("M1.8 7.6 L14.2 2.2 L9.6 14 L7.4 9 Z"), stroke("M7.4 9 L14.2 2.2")),
    "update-button.svg": svg(f'<circle cx="8" cy="8" r="6.2" fill="none" stroke="{BLACK}" stroke-width="1.3"/>',
                             stroke("M5 8.3 L7.1 10.4 L11 5.8", 1.5)),
    "emoticons-button.svg": svg(f'<circle cx="8" cy="8" r="6.2" fill="none" stroke="{BLACK}" stroke-width="1.3"/>',
                                f'<circle cx="5.8" cy="6.4" r="0.95" fill="{BLACK}"/>',
                                f'<circle cx="10.2" cy="6.4" r="0.95" fill="{BLACK}"/>',
                                stroke("M5.1 9.4 Q8 12.4 10.9 9.4")),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in ICONS.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
