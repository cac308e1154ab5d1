/*
 * Takes a copy of a document's plain text plus a list of its embedded objects, then expands ranges
 * and maps positions from those two alone. The constructor records the objects in ascending
 * position order, and the loops of the other methods rely on that order. Each object takes one
 * character in the document but may expand to none, one or several. Changing m_expandImages
 * changes the expanded text, so positions mapped under one setting don't fit the other.
 */
#include "StringWithTextObjects.h"

#include "EmoticonUtils.h"
#include "TextDocumentBuilder.h"

#include <QDebug>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

namespace text_message_view_kit {

namespace {

const QString OneSpace = QStringLiteral(" ");

} // namespace

StringWithTextObjects::StringWithTextObjects(QTextDocument *document)
{
    // Plain text keeps one character per document position, with block breaks as newlines, so
    // cursor positions index straight into m_text.
    m_text = document->toPlainText();
    const QString objectReplacement(QChar(QChar::ObjectReplacementCharacter));
    QTextCursor found = document->find(objectReplacement, 0);
    while (!found.isNull()) {
        const qint64 position = found.selectionStart();
        // With a selection, the format is that of the character before the cursor, which here is
        // the object itself.
        const QTextCharFormat format = found.charFormat();
        if (EmoticonUtils::isEmoticonFormat(format)) {
            m_objectReplacements.append(
                {position, ObjectReplacementType::Emoticon, EmoticonUtils::extractEmoticonText(format)});
        } else if (format.isImageFormat()) {
            // A missing property reads as 0, so an image without recorded breaks gets no extra
            // entries. The entries go in as break, image, break to keep the list sorted.
            const int breaks = format.intProperty(TextDocumentBuilder::InsertedBlockBreaksProperty);
            if (breaks & TextDocumentBuilder::BreakInsertedBefore)
                m_objectReplacements.append({position - 1, ObjectReplacementType::Unknown, QString()});
            const QString name = format.toImageFormat().name();
            m_objectReplacements.append({position, ObjectReplacementType::Image, name.isEmpty() ? OneSpace : name});
            if (breaks & TextDocumentBuilder::BreakInsertedAfter)
                m_objectReplacements.append({position + 1, ObjectReplacementType::Unknown, QString()});
        } else {
            qCritical() << "Can't process ObjectReplacementType::Unknown.";
            m_objectReplacements.append({position, ObjectReplacementType::Unknown, OneSpace});
        }
        found = document->find(objectReplacement, found.selectionEnd());
    }
}

QString StringWithTextObjects::expansionOf(const ObjectReplacement &replacement) const
{
    if (replacement.m_type == ObjectReplacementType::Image && !m_expandImages)
        return OneSpace;
    return replacement.m_text;
}

// The length counts document characters, not expanded ones. With ":)" as an emoticon at position 1
// of a three-character text "a", object, "b", expandedText(0, 2) gives "a:)" and expandedText(0,
// -1) gives "a:)b".
QString StringWithTextObjects::expandedText(qint64 start, qint64 length) const
{
    qint64 n = qMax<qint64>(0, m_text.size() - start);
    if (length >= 0 && length < n)
        n = length;
    // A start past the end has already made n zero; a negative start is rejected here.
    if (n <= 0 || start < 0)
        return QString();
    if (m_objectReplacements.isEmpty())
        return m_text.mid(start, n);
    QString result;
    qint64 cursor = start;
    for (const ObjectReplacement &replacement : m_objectReplacements) {
        if (replacement.m_position < start)
            continue;
        // When the object lies beyond the range, this copies just the n characters left, and the
        // loop then returns.
        const qint64 copied = qMin(n, replacement.m_position - cursor);
        result += QStringView(m_text).mid(cursor, copied);
        n -= copied;
        if (n > 0) {
            result += expansionOf(replacement);
            --n;
        }
        if (n <= 0)
            return result;
        cursor = replacement.m_position + 1;
    }
    result += QStringView(m_text).mid(cursor, n);
    return result;
}

// Each object before the position shifts it by its expansion's length minus the one character it
// replaces. With ":)" at position 1, document position 2 maps to 3, while position 1 stays 1; an
// empty expansion shifts by -1.
qint64 StringWithTextObjects::mapToExpandedTextPosition(qint64 position) const
{
    qint64 result = position;
    for (const ObjectReplacement &replacement : m_objectReplacements) {
        if (replacement.m_position >= position)
            break;
        result += expansionOf(replacement).size() - 1;
    }
    return result;
}

qint64 StringWithTextObjects::mapFromExpandedTextPosition(qint64 position) const
{
    // The largest document position whose expanded position is not beyond the given one;
    // a position inside an object's expansion maps to the object.
    qint64 delta = 0;
    for (const ObjectReplacement &replacement : m_objectReplacements) {
        const qint64 length = expansionOf(replacement).size();
        const qint64 candidate = position - delta;
        // An object with an empty expansion starts and ends at the same expanded position, so the
        // loop steps past it to reach the largest matching document position.
        if (candidate < replacement.m_position || (candidate == replacement.m_position && length != 0))
            break;
        // With ":)" at position 1, expanded position 2 is below 1 + 0 + 2 and maps to 1. Expanded
        // position 3 is not, so delta becomes 1 and the result is 2.
        if (position < replacement.m_position + delta + length)
            return replacement.m_position;
        delta += length - 1;
    }
    return position - delta;
}

} // namespace text_message_view_kit
