/*
 * Shows one time stamp per room, taken from the message of the first search hit or, failing that,
 * from the last top-level message. Engine events, search changes and the change of date all lead
 * to refresh(), which works out the text from scratch. The label stores no message id, so its
 * event handlers filter by room alone.
 */
#include "impl/LastTextMessageTimeLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "TextMessageEngine.h"
#include "impl/DateChangeNotifier.h"
#include "search/TextMessageSearch.h"
#include "typography/FontUtil.h"

#include <QDateTime>
#include <QLocale>

namespace navigation_pane_impl {

LastTextMessageTimeLabel::LastTextMessageTimeLabel(qint64 roomId, Model *model, QWidget *parent)
    : MLabel(parent)
    , m_roomId(roomId)
    , m_model(model)
{
    FontUtil::stepFontSize(-1, this);
    connect(model->engine(), &Engine::engineEvent, this, &LastTextMessageTimeLabel::onEngineEvent);
    connect(model, &Model::modelEvent, this, &LastTextMessageTimeLabel::onModelEvent);
    connect(DateChangeNotifier::instance(), &DateChangeNotifier::dateChanged, this, &LastTextMessageTimeLabel::refresh);
    refresh();
}

// Only looks the message up and leaves the label alone; refresh() does the display. A null result,
// as without any hits, tells refresh() to fall back to the last top-level message.
TextMessage LastTextMessageTimeLabel::refreshFromSearchEngine() const
{
    const TextMessageSearch *search = m_model->roomPool()->getOrCreateCRoom(m_roomId)->textMessageSearch();
    if (search->searchResultsCount() == 0)
        return TextMessage();
    const TextMessageSearchResult *hit = search->searchResultAt(0);
    if (!hit)
        return TextMessage();
    qint64 textMessageId = -1;
    // The kinds of hit keep the message id in different places: a file name hit has a field of its
    // own for it, while for the other two the entity is the message itself. For any other kind the
    // id stays -1.
    switch (hit->entityType().value()) {
    case TextMessageSearchEntityType::AttachmentFileName:
        textMessageId = static_cast<const TextMessageSearchAttachmentFileNameResult *>(hit)->textMessageId();
        break;
    case TextMessageSearchEntityType::TextMessageContent:
    case TextMessageSearchEntityType::TextMessageId:
        textMessageId = hit->entityId();
        break;
    }
    return m_model->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
}

void LastTextMessageTimeLabel::refresh()
{
    TextMessage message = refreshFromSearchEngine();
    if (message.isNull())
        message = m_model->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(m_roomId);
    if (message.isNull()) {
        setText(QString());
        return;
    }
    // The stamp is in UTC and has to become local before the dates are compared: 23:30 UTC is
    // already 01:30 of the next day at UTC+2. A message shown as 23:30 local time turns into a
    // date once dateChanged arrives after midnight.
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(message.createdUtcMillis()).toLocalTime();
    const QLocale locale = QLocale::system();
    setText(created.date() == QDate::currentDate() ? locale.toString(created.time(), QLocale::ShortFormat)
                                                   : locale.toString(created.date(), QLocale::ShortFormat));
}

void LastTextMessageTimeLabel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::TextMessagesCreated:
        // Any message of the room counts, not just the newest, because the one shown may belong to
        // a search hit.
        if (static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages().containsTextMessagesFromRoom(m_roomId))
            refresh();
        break;
    case EngineEventType::TextMessagesUpdated:
        if (static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().containsTextMessagesFromRoom(m_roomId))
            refresh();
        break;
    case EngineEventType::TextMessageDeleted:
        if (static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage().roomId() == m_roomId)
            refresh();
        break;
    default:
        break;
    }
}

void LastTextMessageTimeLabel::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::TextMessageSearchChanged
        && static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

} // namespace navigation_pane_impl
