/*
 * Sets selections by document position and finds word boundaries around a cursor by regular
 * expression search, one expression for each side.
 */
#include "impl/Utils.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace text_message_editor_gui_impl {

void Utils::select(QTextCursor *cursor, int first, int second)
{
    cursor->setPosition(first);
    // The anchor stays at the first position, so a smaller second one gives a backward selection
    // with the cursor at its start.
    cursor->setPosition(second, QTextCursor::KeepAnchor);
}

void Utils::expandTextCursorToFirstWhiteSpaces(QTextCursor *cursor, ExpandCursorFlags flags)
{
    QTextDocument *document = cursor->document();
    // Both ends are read before anything moves, because setPosition without KeepAnchor drops the
    // selection.
    const int s = cursor->selectionStart();
    const int e = cursor->selectionEnd();

    QString pattern = QStringLiteral("\\s");
    if (flags.testFlag(ObjectsAreWhiteSpace))
        pattern += QLatin1Char('|') + QString(QChar::ObjectReplacementCharacter);
    const bool edges = flags.testFlag(BlockEdgesAreWhiteSpace);
    const QRegularExpression left(edges ? pattern + QStringLiteral("|^") : pattern);
    const QRegularExpression right(edges ? pattern + QStringLiteral("|$") : pattern);

    const auto searchLeft = [&](int fallback) {
        // The backward search starts before s, so at a paragraph's start it would look
        // into the previous paragraph.
        if (edges && document->findBlock(s).position() == s)
            return s;
        const QTextCursor found = document->find(left, s, QTextDocument::FindBackward);
        // In "one two" with the cursor at 5, the blank at 3 is found and its end, 4, is the left
        // boundary.
        return found.isNull() ? fallback : found.selectionEnd();
    };
    const auto searchRight = [&] {
        const QTextCursor found = document->find(right, e);
        // The character count includes the final paragraph separator: "one two" counts 8, so the
        // last cursor position is 7.
        return found.isNull() ? document->characterCount() - 1 : found.selectionStart();
    };

    if (flags.testFlag(MoveCursorOnly)) {
        // If both directions are given, left wins, since a cursor can only go to one place.
        cursor->setPosition(flags.testFlag(ExpandToLeft) ? searchLeft(0) : searchRight());
        return;
    }
    cursor->setPosition(flags.testFlag(ExpandToLeft) ? searchLeft(0) : s);
    if (flags.testFlag(ExpandToRight))
        cursor->setPosition(searchRight(), QTextCursor::KeepAnchor);
    else if (!flags.testFlag(ExpandToLeft))
        cursor->setPosition(e, QTextCursor::KeepAnchor);
}

} // namespace text_message_editor_gui_impl
