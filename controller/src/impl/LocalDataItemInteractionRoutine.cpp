#include "impl/LocalDataItemInteractionRoutine.h"

#include "Controller.h"
#include "ControllerNeeds.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "LocalDataItemEngine.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

namespace controller_impl {

using namespace client_server_protocol;

LocalDataItemInteractionRoutine::LocalDataItemInteractionRoutine(ControllerNeeds *needs, Controller *controller,
                                                                 QObject *parent)
    : InteractionRoutine(needs, parent)
    , m_controller(controller)
    , m_timer(new GreenTimer(this))
{
    m_timer->setInterval(ServiceDelayMillis);
    m_timer->setSingleShot(true);
    connect(m_timer, &GreenTimer::timeout, this, &LocalDataItemInteractionRoutine::onService);
    connect(needs->network(), &Network::loginStatusChanged, this,
            &LocalDataItemInteractionRoutine::onLoginStatusChanged);
    connect(controller, &Controller::syncProgressInfoChanged, this,
            &LocalDataItemInteractionRoutine::onSyncProgressInfoChanged);
}

void LocalDataItemInteractionRoutine::onService()
{
    if (m_inFlightLocalDataItemId != -1)
        return;
    const QList<LocalDataItem> items = engine()->localDataItemEngine()->localDataItemsByDataType(
        LocalDataItemDataType::TextMessagesReadTimestamps, 1);
    if (items.isEmpty())
        return;
    const LocalDataItem &item = items.first();
    m_inFlightLocalDataItemId = item.localDataItemId();
    const QMap<long long, long long> readTimestamps = item.dataAsTextMessagesReadTimestamps();
    QList<qint64> ids;
    QList<qint64> timestamps;
    for (auto it = readTimestamps.cbegin(); it != readTimestamps.cend(); ++it) {
        ids.append(it.key());
        timestamps.append(it.value());
    }
    const SetTextMessagesReadTimestampsRequest request(Request::nextRequestId(), ids, timestamps);
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(request);
    connect(watcher, &RequestWatcher::response, this, &LocalDataItemInteractionRoutine::onResponseReceived);
    qDebug().noquote() << request.toString();
}

void LocalDataItemInteractionRoutine::onResponseReceived()
{
    engine()->localDataItemEngine()->deleteLocalDataItemByLocalDataItemId(m_inFlightLocalDataItemId);
    m_inFlightLocalDataItemId = -1;
    m_timer->start();
}

void LocalDataItemInteractionRoutine::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::LocalDataItemCreated)
        m_timer->start();
}

void LocalDataItemInteractionRoutine::onLoginStatusChanged()
{
    m_inFlightLocalDataItemId = -1;
}

void LocalDataItemInteractionRoutine::onSyncProgressInfoChanged()
{
    const bool syncInProgress = m_controller->syncProgressInfo().isInProgress();
    if (syncInProgress && m_timer->isActive()) {
        m_inFlightLocalDataItemId = -1;
        m_timer->stop();
    } else if (!syncInProgress && !m_timer->isActive()) {
        m_inFlightLocalDataItemId = -1;
        m_timer->start();
    }
}

} // namespace controller_impl
