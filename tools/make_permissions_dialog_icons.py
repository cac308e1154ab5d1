#!/usr/bin/env python3
"""Draws the permission state icons of the permissions editor
(views/permissions_dialog/resources): 16 x 16, drawn in their own colours."""

import os

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">'
TAIL = '</svg>\n'

RED = '#DC0000'
GREEN = '#00B000'
BLUE = '#4080C8'

# The frame of every inherited state: a rounded square outline.
FRAME = f'<rect x="1.5" y="1.5" width="13" height="13" rx="3" fill="none" stroke="{BLUE}" stroke-width="1"/>'


def no_sign(cx, cy, r, width):
    d = r * 0.7071
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{RED}" stroke-width="{width}"/>'
            f'<path d="M{cx - d:.2f} {cy - d:.2f}L{cx + d:.2f} {cy + d:.2f}" stroke="{RED}" stroke-width="{width}"/>')


def check(path, width):
    return (f'<path d="{path}" fill="none" stroke="{GREEN}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


ICONS = {
    'permission-denied-icon.svg': no_sign(8, 8, 7, 2),
    'permission-granted-icon.svg': check('M2.5 8.5L6.5 12.5L13.5 3.5', 3),
    'permission-inherited-denied-icon.svg': FRAME + no_sign(8, 8, 4.3, 1.5),
    'permission-inherited-granted-icon.svg': FRAME + check('M4.8 8.2L7 10.5L11.2 5.3', 2),
    'permission-inherited-icon.svg': FRAME + f'<rect x="4.5" y="4.5" width="7" height="7" rx="1.5" fill="{BLUE}"/>',
}


def main():
    folder = os.path.join(os.path.dirname(__file__), '..', 'views', 'permissions_dialog', 'resources')
    os.makedirs(folder, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
            f.write(HEAD + body + TAIL)


if __name__ == '__main__':
    main()
