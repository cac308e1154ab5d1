/*
 * Holds the value types that describe a search and the classes of its hits. Criteria and kinds are
 * copied by value, whereas hits are handled by pointer to their base class, and entityType() tells
 * which kind a hit is. A hit on a message id is a plain base object without positions. Copying a
 * batch copies the pointers, not the hits, so just one holder may delete them.
 */
#pragma once

// What a room's text search looks for, where, and the hits it finds.

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

class TextMessageSearchEntityType
{
public:
    enum Value : qint32 {
        TextMessageContent = 0,
        AttachmentFileName = 1,
        TextMessageId = 2,
    };

    // Implicit, so that an enumerator can be passed where the class is expected, as in
    // contains(TextMessageSearchEntityType::TextMessageId).
    TextMessageSearchEntityType(Value value) : m_value(value) {}
    Value value() const { return m_value; }

    // QList::contains() relies on this comparison.
    friend bool operator==(TextMessageSearchEntityType a, TextMessageSearchEntityType b) { return a.m_value == b.m_value; }
    friend bool operator!=(TextMessageSearchEntityType a, TextMessageSearchEntityType b) { return a.m_value != b.m_value; }

private:
    Value m_value;
};

// The kinds searched, each once, in the order first given.
class TextMessageSearchEntityTypes
{
public:
    TextMessageSearchEntityTypes() = default;
    explicit TextMessageSearchEntityTypes(const QList<TextMessageSearchEntityType> &types);

    static TextMessageSearchEntityTypes all();

    const QList<TextMessageSearchEntityType> &list() const { return m_types; }
    bool contains(TextMessageSearchEntityType type) const { return m_types.contains(type); }
    bool isEmpty() const { return m_types.isEmpty(); }

private:
    QList<TextMessageSearchEntityType> m_types;
};

// A default one has an empty phrase, with which TextMessageSearchEngine::search() starts nothing.
class TextMessageSearchCriteria
{
public:
    TextMessageSearchCriteria() = default;
    TextMessageSearchCriteria(const QString &phrase, bool caseSensitive) : m_phrase(phrase), m_caseSensitive(caseSensitive) {}

    const QString &phrase() const { return m_phrase; }
    bool caseSensitive() const { return m_caseSensitive; }

    // The phrases are compared exactly even if both searches ignore case: "Foo" and "foo" count as
    // different criteria although they match the same text.
    friend bool operator==(const TextMessageSearchCriteria &a, const TextMessageSearchCriteria &b)
    {
        return a.m_phrase == b.m_phrase && a.m_caseSensitive == b.m_caseSensitive;
    }
    friend bool operator!=(const TextMessageSearchCriteria &a, const TextMessageSearchCriteria &b) { return !(a == b); }

private:
    QString m_phrase;
    bool m_caseSensitive = false;
};

// A hit: the entity hit and its id (a message id, or an attachment id for file names).
class TextMessageSearchResult
{
public:
    TextMessageSearchResult(TextMessageSearchEntityType entityType, qint64 entityId)
        : m_entityType(entityType)
        , m_entityId(entityId)
    {
    }
    // Virtual because qDeleteAll() deletes the derived hits through base pointers.
    virtual ~TextMessageSearchResult() = default;

    TextMessageSearchEntityType entityType() const { return m_entityType; }
    qint64 entityId() const { return m_entityId; }

private:
    TextMessageSearchEntityType m_entityType;
    qint64 m_entityId;
};

// A match in a message's rendered text; the end is the last matched character.
class TextMessageSearchTextMessageContentResult : public TextMessageSearchResult
{
public:
    TextMessageSearchTextMessageContentResult(qint64 textMessageId, qint64 startPosition, qint64 endPosition)
        : TextMessageSearchResult(TextMessageSearchEntityType::TextMessageContent, textMessageId)
        , m_startPosition(startPosition)
        , m_endPosition(endPosition)
    {
    }

    qint64 startPosition() const { return m_startPosition; }
    qint64 endPosition() const { return m_endPosition; }

private:
    qint64 m_startPosition;
    qint64 m_endPosition;
};

// A match in an attachment's file name, counted from 0 and with the last matched character as its
// end: "ort" in "report.txt" has start 3 and end 5.
class TextMessageSearchAttachmentFileNameResult : public TextMessageSearchResult
{
public:
    TextMessageSearchAttachmentFileNameResult(qint64 attachmentId, qint64 textMessageId, qint64 startPosition,
                                              qint64 endPosition)
        : TextMessageSearchResult(TextMessageSearchEntityType::AttachmentFileName, attachmentId)
        , m_textMessageId(textMessageId)
        , m_startPosition(startPosition)
        , m_endPosition(endPosition)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    qint64 startPosition() const { return m_startPosition; }
    qint64 endPosition() const { return m_endPosition; }

private:
    // Kept here because entityId() holds the attachment id for this kind.
    qint64 m_textMessageId;
    qint64 m_startPosition;
    qint64 m_endPosition;
};

// The hits of a batch by text message id; an empty list means the message has none.
using TextMessageSearchResultBatch = QMap<qint64, QList<TextMessageSearchResult *>>;
// Lets the batch travel in a QVariant and, once registered at run time, through queued signals.
Q_DECLARE_METATYPE(TextMessageSearchResultBatch)
