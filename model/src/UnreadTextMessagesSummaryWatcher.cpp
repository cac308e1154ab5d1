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
    const UnreadTextMessagesSummary summary =
        m_model->engine()->textMessageEngine()->unreadTextMessagesSummaryByUserId(m_model->myUserId());
    if (summary == m_summary)
        return;
    m_summary = summary;
    emit m_model->modelEvent(UnreadTextMessagesSummaryChangedModelEvent());
}

void UnreadTextMessagesSummaryWatcher::onEngineEvent(const EngineEvent &event)
{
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
