#!/usr/bin/env python3
"""Writes the icons of the text message view kit: issue types and statuses (coloured),
message priorities (drawn in #000000, which the kit recolours per priority), message
and markup types and two single icons (black on transparent, tinted by the palette).

Every icon is a 16 x 16 view box. Run from the repository root:
python3 tools/make_text_message_view_kit_icons.py
"""
import os

OUT = "views/text_message_view_kit/resources/text_message_view_kit"
BLACK = "#000000"
WHITE = "#ffffff"


def svg(*elements):
    body = "".join(elements)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
            + body + "</svg>\n")


def badge(color):
    return f'<rect x="1" y="1" width="14" height="14" rx="3" fill="{color}"/>'


def stroke(d, color=WHITE, width=1.6):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(d, color=WHITE):
    return f'<path d="{d}" fill="{color}"/>'


def circle(cx, cy, r, color=WHITE, filled=True, width=1.4, dash=None):
    if filled:
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{color}"/>'
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="{width}"{extra}/>'


def rect(x, y, w, h, color, rx=0, filled=True, width=1.4):
    if filled:
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{color}"/>'
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="none" '
            f'stroke="{color}" stroke-width="{width}"/>')


ISSUE_TYPES = {
    "task.svg": svg(badge("#4a9fe0"), stroke("M4.5 8.2 L7 10.6 L11.5 5.6")),
    "subtask.svg": svg(badge("#5aa8e8"), rect(4, 4, 4.5, 4.5, WHITE, 0.8, False, 1.3),
                       rect(7.5, 7.5, 4.5, 4.5, WHITE, 0.8)),
    "bug.svg": svg(badge("#e0493a"), circle(8, 8, 3.2)),
    "epic.svg": svg(badge("#8c50dc"), fill("M9 3 L4.8 8.8 L7.7 8.8 L7 13 L11.2 7.2 L8.3 7.2 Z")),
    "story.svg": svg(badge("#5fb43c"), fill("M5 3.5 H11 V12.5 L8 10.3 L5 12.5 Z")),
    "feature-request.svg": svg(badge("#28b0a0"), stroke("M8 4.5 V11.5 M4.5 8 H11.5", width=1.8)),
    "merge-request.svg": svg(badge("#f08c28"), circle(5.5, 4.8, 1.4), circle(5.5, 11.2, 1.4),
                             circle(10.5, 11.2, 1.4), stroke("M5.5 5.5 V10.5 M10.5 10.5 V7.5 Q10.5 5.8 8.6 5.8 H7")),
}

ISSUE_STATUSES = {
    "backlog.svg": svg(circle(8, 8, 5.6, "#8a8a8a", False, 1.6, "2.2 1.6")),
    "todo.svg": svg(circle(8, 8, 5.6, "#6a7a8c", False, 1.6)),
    "in-progress.svg": svg(circle(8, 8, 5.6, "#2a80f0", False, 1.6),
                           fill("M8 4 A4 4 0 0 1 8 12 Z", "#2a80f0")),
    "to-verify.svg": svg(circle(8, 8, 5.6, "#8070d4", False, 1.6), circle(8, 8, 2.2, "#8070d4")),
    "done.svg": svg(circle(8, 8, 6.4, "#34a878"), stroke("M5 8.2 L7.2 10.4 L11 6")),
    "declined.svg": svg(circle(8, 8, 6.4, "#d8401a"), stroke("M5.6 5.6 L10.4 10.4 M10.4 5.6 L5.6 10.4")),
}

PRIORITIES = {
    "blocker.svg": svg(circle(8, 8, 6.4, BLACK), rect(4.5, 7, 7, 2, WHITE, 0.5)),
    "critical.svg": svg(stroke("M3.5 7 L8 2.8 L12.5 7 M3.5 10.2 L8 6 L12.5 10.2 M3.5 13.4 L8 9.2 L12.5 13.4",
                               BLACK, 1.8)),
    "high.svg": svg(stroke("M3.5 8.4 L8 4.2 L12.5 8.4 M3.5 11.8 L8 7.6 L12.5 11.8", BLACK, 1.8)),
    "normal.svg": svg(rect(3, 5.2, 10, 2, BLACK, 1), rect(3, 8.8, 10, 2, BLACK, 1)),
    "low.svg": svg(stroke("M3.5 6.2 L8 10.4 L12.5 6.2", BLACK, 1.8)),
    "trivial.svg": svg(circle(8, 8, 2.6, BLACK)),
}

MESSAGE_TYPES = {
    "regular.svg": svg(stroke("M2.5 3.5 H13.5 V10.5 H7 L4 13 V10.5 H2.5 Z", BLACK, 1.3)),
    "issue.svg": svg(rect(2.5, 2.5, 11, 11, BLACK, 2, False, 1.3), stroke("M5 8.2 L7.2 10.4 L11 6", BLACK, 1.5)),
    "meeting.svg": svg(rect(2.5, 3.5, 11, 10, BLACK, 1.5, False, 1.3), rect(2.5, 3.5, 11, 3, BLACK, 1),
                       stroke("M5.5 2 V4.5 M10.5 2 V4.5", BLACK, 1.3),
                       rect(5, 8.5, 2, 2, BLACK), rect(9, 8.5, 2, 2, BLACK)),
}

MARKUP_TYPES = {
    "text-plain.svg": svg(stroke("M3.5 3.5 H12.5 M8 3.5 V12.5", BLACK, 1.6)),
    "text-html.svg": svg(stroke("M5.5 4.5 L2.5 8 L5.5 11.5 M10.5 4.5 L13.5 8 L10.5 11.5 M9 3.5 L7 12.5", BLACK, 1.4)),
    "text-markdown.svg": svg(rect(1.5, 3.5, 13, 9, BLACK, 1.5, False, 1.2),
                             stroke("M3.8 10.2 V5.8 L5.8 8 L7.8 5.8 V10.2 M11 5.8 V10.2 M9.4 8.6 L11 10.2 L12.6 8.6",
                                    BLACK, 1.2)),
    "text-code.svg": svg(stroke("M6 3 Q4.2 3 4.2 4.8 V6.6 Q4.2 8 3 8 Q4.2 8 4.2 9.4 V11.2 Q4.2 13 6 13 "
                                "M10 3 Q11.8 3 11.8 4.8 V6.6 Q11.8 8 13 8 Q11.8 8 11.8 9.4 V11.2 Q11.8 13 10 13",
                                BLACK, 1.3)),
    "text-latex.svg": svg(stroke("M12 3.5 H4 L8.2 8 L4 12.5 H12", BLACK, 1.5)),
}

SINGLES = {
    "meeting-date-time-duration-icon.svg": svg(circle(8, 8, 5.8, BLACK, False, 1.4),
                                               stroke("M8 4.8 V8 L10.4 9.6", BLACK, 1.4)),
    "assign-icon.svg": svg(circle(6.5, 5.5, 2.6, BLACK, False, 1.3),
                           stroke("M1.8 13.5 Q1.8 9.4 6.5 9.4 Q9 9.4 10.2 10.6", BLACK, 1.3),
                           stroke("M12.5 9 V14 M10 11.5 H15", BLACK, 1.4)),
}

GROUPS = {
    "issue-type-icon": ISSUE_TYPES,
    "issue-status-icon": ISSUE_STATUSES,
    "text-message-priority-icon": PRIORITIES,
    "text-message-type-icon": MESSAGE_TYPES,
    "text-markup-type-icon": MARKUP_TYPES,
    "": SINGLES,
}


def main():
    for folder, icons in GROUPS.items():
        path = os.path.join(OUT, folder)
        os.makedirs(path, exist_ok=True)
        for name, content in icons.items():
            with open(os.path.join(path, name), "w", encoding="utf-8") as f:
                f.write(content)


if __name__ == "__main__":
    main()
