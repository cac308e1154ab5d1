#include "UnreadTextMessagesSummaryWatcher.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "Model.h"
#include "ModelEvents.h"
#include "TextMessageEngine.h"
#include "time_util/RefreshTimer.h"

UnreadTextMessagesSummaryWatcher::UnreadTextMessagesSummaryWatcher(Model *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_refreshTimer(new RefreshTimer(this))
{
    connect(m_model->engine(), &Engine::engineEvent, this, &UnreadTextMessagesSummaryWatcher::onEngineEvent);
    connect(m_refreshTimer, &RefreshTimer::timeout, this, &UnreadTextMessagesSummaryWatcher::refresh);
    m_refreshTimer->start();
}

UnreadTextMessagesSummary UnreadTextMessagesSummaryWatcher::unreadTextMessagesSummary()
{
    if (m_refreshTimer->isActive()) {
        m_refreshTimer->stop();
        refresh();
    }
    return m_summary;
}

void UnreadTextMessagesSummaryWatcher::refresh()
{
    refreshFor(false);
}

void UnreadTextMessagesSummaryWatcher::refreshFor(bool isForNewUser)
{
    m_summaryUserId = m_model->myUserId();
    const UnreadTextMessagesSummary summary =
        m_model->engine()->textMessageEngine()->unreadTextMessagesSummaryByUserId(m_summaryUserId);
    if (summary == m_summary)
        return;
    const bool isUnreadChanged =
        summary.unreadTextMessageIdsByRoomIdMap() != m_summary.unreadTextMessageIdsByRoomIdMap();
    m_summary = summary;
    // Read early for a new user, the summary is announced only when what is unread changed.
    if (isUnreadChanged || !isForNewUser)
        emit m_model->modelEvent(UnreadTextMessagesSummaryChangedModelEvent());
}

void UnreadTextMessagesSummaryWatcher::onEngineEvent(const EngineEvent &event)
{
    if (m_model->myUserId() != m_summaryUserId) {
        m_refreshTimer->stop();
        refreshFor(true);
        return;
    }
    switch (event.type()) {
    case EngineEventType::RoomCreated:
    case EngineEventType::RoomDeleted:
    case EngineEventType::ChatHistoryCleared:
    case EngineEventType::TextMessagesCreated:
    case EngineEventType::TextMessagesUpdated:
    case EngineEventType::TextMessageDeleted:
    case EngineEventType::TextMessagesMarkedAsRead:
        m_refreshTimer->start();
        break;
    default:
        break;
    }
}
