#!/usr/bin/env python3
"""Draws the user account actions' icons (views/user_actions/resources): a 16 x 16
stroke drawing each, in the style of the shared glyphs."""

import os

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><g fill="none" stroke="#000" stroke-width="1" stroke-linecap="round" stroke-linejoin="round">'
TAIL = '</g></svg>\n'

# A person: head and shoulders on the left part of the square.
PERSON = '<circle cx="6" cy="5" r="2.5"/><path d="M1.5 14.5C1.5 10 3.5 9 6 9S10.5 10 10.5 14.5"/>'
# A small shield on the lower right.
SHIELD = '<path d="M12.5 8.5L15 9.5L15 12C15 13.6 13.9 14.7 12.5 15.3C11.1 14.7 10 13.6 10 12L10 9.5Z"/>'

ICONS = {
    'enable-admin-role-icon.svg': PERSON + SHIELD + '<path d="M11.4 11.9L12.3 12.8L13.8 11.1"/>',
    'disable-admin-role-icon.svg': PERSON + SHIELD + '<path d="M11.5 11L13.5 13"/><path d="M13.5 11L11.5 13"/>',
    'edit-user-picture-icon.svg': '<rect x="1" y="1.5" width="11" height="11" rx="2"/>'
        '<circle cx="6.5" cy="5.5" r="1.8"/><path d="M3 11.5C3 9 4.6 8.3 6.5 8.3S10 9 10 11.5"/>'
        '<path d="M10 14.8L10.4 12.9L14.2 9.1L15.4 10.3L11.6 14.1Z"/>',
    'import-users-icon.svg': PERSON + '<path d="M13 8L13 14"/><path d="M10.8 11.8L13 14L15.2 11.8"/>',
}


def main():
    folder = os.path.join(os.path.dirname(__file__), '..', 'views', 'user_actions', 'resources')
    os.makedirs(folder, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
            f.write(HEAD + body + TAIL)


if __name__ == '__main__':
    main()
