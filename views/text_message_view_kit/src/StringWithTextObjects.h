#pragma once

#include <QList>
#include <QString>

class QTextDocument;

namespace text_message_view_kit {

// A snapshot of a document's text in which the embedded objects (emoticons, images) can
// be expanded into text, with the mapping of positions between the document and the
// expanded text. Block breaks that the document builder put around images expand to
// nothing.
class StringWithTextObjects
{
public:
    enum class ObjectReplacementType {
        Unknown = 0,
        Emoticon = 1,
        Image = 2,
    };

    struct ObjectReplacement
    {
        qint64 m_position;
        ObjectReplacementType m_type;
        QString m_text;
    };

    explicit StringWithTextObjects(QTextDocument *document);

    // Document positions in; a negative length runs to the end.
    QString expandedText(qint64 start, qint64 length) const;
    qint64 mapToExpandedTextPosition(qint64 position) const;
    qint64 mapFromExpandedTextPosition(qint64 position) const;

    const QString &text() const { return m_text; }
    const QList<ObjectReplacement> &objectReplacements() const { return m_objectReplacements; }

    // Images expand to their names when set, else to one space.
    bool m_expandImages = false;

private:
    QString expansionOf(const ObjectReplacement &replacement) const;

    QString m_text;
    QList<ObjectReplacement> m_objectReplacements;
};

} // namespace text_message_view_kit
