/*
 * Keeps a one-line preview in step with a room's last top-level message. Each relevant change ends
 * in refresh(), which reads the message from the engine anew, flattens it to plain text, puts the
 * prefix before it and maps the search hits onto the result. The event handlers filter first, by
 * room or by the id that the last refresh() stored in m_textMessageId, so that events of other
 * rooms or messages cause no work.
 */
#include "impl/LastTextMessageTextLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "impl/Msg.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "typography/Typography.h"

#include <QRegularExpression>

namespace navigation_pane_impl {

LastTextMessageTextLabel::LastTextMessageTextLabel(qint64 roomId, Model *model, QWidget *parent)
    : MLabel(parent)
    , m_roomId(roomId)
    , m_model(model)
{
    setTextElidingEnabled(true);
    setMaxTextLinesCount(1);
    setFont(Typography::global()->bodyFont(this));
    connect(model, &Model::modelEvent, this, &LastTextMessageTextLabel::onModelEvent);
    connect(model->engine(), &Engine::engineEvent, this, &LastTextMessageTextLabel::onEngineEvent);
    connect(MPalette::instance(this), &MPalette::changed, this, &LastTextMessageTextLabel::refresh);
    refresh();
}

// Works in two passes: the first builds the new text and notes in newIndex where each character
// went, the second rebuilds the highlights from that table. For "a", two spaces, "b" the result is
// "a b" and newIndex is 0, 1, -1, 2. A highlight at 2 with length 2 covers the dropped space and
// the "b", so it becomes start 2, length 1. A null highlights pointer skips the second pass.
QString LastTextMessageTextLabel::collapseWhiteSpace(const QString &text, QList<TextHighlight> *highlights)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // newIndex[i]: the position of character i after the collapse, -1 when it goes.
    QList<int> newIndex(text.size(), -1);
    QString result;
    result.reserve(text.size());
    int position = 0;
    auto copyUpTo = [&](int end) {
        for (; position < end; ++position) {
            newIndex[position] = int(result.size());
            result.append(text.at(position));
        }
    };
    for (auto it = whiteSpace.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        copyUpTo(int(match.capturedStart()));
        // The first character of a run stands for the whole run; the others keep -1, and position
        // jumps past them.
        newIndex[position] = int(result.size());
        result.append(QLatin1Char(' '));
        position = int(match.capturedEnd());
    }
    copyUpTo(int(text.size()));

    if (highlights) {
        QList<TextHighlight> moved;
        for (TextHighlight highlight : *highlights) {
            int start = -1;
            int length = 0;
            // Ranges that reach beyond the text are cut to it, so newIndex is not read out of
            // bounds.
            const int end = qMin<int>(highlight.textStart() + highlight.textLength(), int(text.size()));
            for (int i = qMax(0, highlight.textStart()); i < end; ++i) {
                if (newIndex[i] < 0)
                    continue;
                if (start < 0)
                    start = newIndex[i];
                ++length;
            }
            // A highlight that covered nothing but dropped characters disappears.
            if (start < 0)
                continue;
            highlight.setTextStart(start);
            highlight.setTextLength(length);
            moved.append(highlight);
        }
        *highlights = moved;
    }
    return result;
}

void LastTextMessageTextLabel::refresh()
{
    const TextMessage message = m_model->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(m_roomId);
    if (message.isNull()) {
        // With no message shown the id is -1, so the id comparisons in onEngineEvent have no stale
        // message to match.
        m_textMessageId = -1;
        setTextHighlights({});
        setText(QString());
        return;
    }
    m_textMessageId = message.textMessageId();

    // searchResults() writes the index only when it finds the current hit, so the preset -1 means
    // that no hit gets the colour of the current one.
    int currentIndex = -1;
    const QList<TextMessageSearchResult *> hits = searchResults(m_textMessageId, &currentIndex);
    const TextMessageUtil util(m_model->engine());
    const QString plainText =
        util.convertUserTagsToUserNames(util.textMessagePlainText(message, false, false, false), nullptr, nullptr);
    const QString prefix = prefixText(message);

    if (hits.isEmpty()) {
        setTextHighlights({});
        setText(prefix + collapseWhiteSpace(plainText, nullptr));
        return;
    }

    const MPalette *palette = MPalette::instance(this);
    QList<TextHighlight> highlights;
    for (int i = 0; i < hits.size(); ++i) {
        // The cast relies on searchResults() having kept only hits of type TextMessageContent.
        const auto *hit = static_cast<const TextMessageSearchTextMessageContentResult *>(hits.at(i));
        TextHighlight highlight;
        highlight.setTextStart(int(hit->startPosition()));
        // endPosition is inclusive, hence the + 1: a hit from 4 to 6 is 3 characters long.
        highlight.setTextLength(int(hit->endPosition() - hit->startPosition() + 1));
        highlight.setTextBackgroundColor(palette->highlightSearch(i == currentIndex));
        highlights.append(highlight);
    }
    // Hit positions count in the uncollapsed text without prefix, so they are moved twice: first
    // by the collapse, then by the length of the prefix. With the English "You: " a start of 4
    // after the collapse becomes 9.
    const QString collapsed = collapseWhiteSpace(plainText, &highlights);
    for (TextHighlight &highlight : highlights)
        highlight.setTextStart(highlight.textStart() + int(prefix.size()));
    setText(prefix + collapsed);
    setTextHighlights(highlights);
}

QList<TextMessageSearchResult *> LastTextMessageTextLabel::searchResults(qint64 textMessageId, int *currentIndex) const
{
    const TextMessageSearch *search = m_model->roomPool()->getOrCreateCRoom(m_roomId)->textMessageSearch();
    if (search->searchResultsCount() == 0)
        return {};
    QList<TextMessageSearchResult *> kept;
    for (TextMessageSearchResult *hit : search->searchResultsByTextMessageId(textMessageId)) {
        if (hit->entityType() == TextMessageSearchEntityType::TextMessageContent)
            kept.append(hit);
    }
    // The search's current index counts over all hits of the room, while i counts only this
    // message's content hits, so each kept hit is looked up in the search to compare. If the
    // current hit lies in another message, currentIndex stays untouched.
    for (int i = 0; i < kept.size(); ++i) {
        if (search->indexOf(kept.at(i)) == search->currentSearchResultIndex()) {
            *currentIndex = i;
            break;
        }
    }
    return kept;
}

QString LastTextMessageTextLabel::prefixText(const TextMessage &textMessage) const
{
    if (!textMessage.isNull() && textMessage.userId() == m_model->myUserId())
        return Msg::youPrefix();
    return QString();
}

void LastTextMessageTextLabel::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::TextMessageSearchChanged
        && static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

void LastTextMessageTextLabel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::ChatHistoryCleared:
        if (static_cast<const ChatHistoryClearedEngineEvent &>(event).roomId() == m_roomId)
            refresh();
        break;
    case EngineEventType::TextMessagesCreated:
        if (static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages().containsTextMessagesFromRoom(m_roomId)) {
            // A new message in the room need not become the last top-level one; the preview is
            // rebuilt only when the engine now names a different message.
            const TextMessage last = m_model->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(m_roomId);
            if (!last.isNull() && last.textMessageId() != m_textMessageId)
                refresh();
        }
        break;
    case EngineEventType::TextMessagesUpdated:
        if (static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().containsByTextMessageId(m_textMessageId))
            refresh();
        break;
    case EngineEventType::TextMessageDeleted:
        if (static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage().textMessageId() == m_textMessageId)
            refresh();
        break;
    default:
        break;
    }
}

} // namespace navigation_pane_impl
