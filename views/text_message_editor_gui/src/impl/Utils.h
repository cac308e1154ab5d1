#pragma once

#include <QFlags>

class QTextCursor;

namespace text_message_editor_gui_impl {

// Cursor helpers of the edit control.
class Utils
{
public:
    enum ExpandCursorFlag {
        ExpandToLeft = 1,
        ExpandToRight = 2,
        // A paragraph's start separates on the left, its end on the right.
        BlockEdgesAreWhiteSpace = 4,
        // An object character (an emoticon) separates.
        ObjectsAreWhiteSpace = 8,
        // Moves the cursor to the boundary without selecting.
        MoveCursorOnly = 16,
    };
    Q_DECLARE_FLAGS(ExpandCursorFlags, ExpandCursorFlag)

    Utils() = delete;

    // Selects from the first position to the second (either order).
    static void select(QTextCursor *cursor, int first, int second);
    // Widens or moves the cursor to the boundaries of the word around it; words are
    // separated by white space and, as the flags say, objects and paragraph edges.
    static void expandTextCursorToFirstWhiteSpaces(QTextCursor *cursor, ExpandCursorFlags flags);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Utils::ExpandCursorFlags)

} // namespace text_message_editor_gui_impl
