/*
 * Works through the stored read timestamps as an outbox: the timer calls onService, which sends
 * one item, and the outcome deletes the item, schedules another try or sets it aside.
 * m_inFlightLocalDataItemId holds the item whose answer is awaited, or -1, and keeps a second
 * request from starting. Login changes and synchronisation can reset it while a request is still
 * out, so the callbacks compare their own item id with it before they touch the retry state or the
 * timer.
 */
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

#include <algorithm>

namespace controller_impl {

using namespace client_server_protocol;

LocalDataItemInteractionRoutine::LocalDataItemInteractionRoutine(ControllerNeeds *needs, Controller *controller,
                                                                 QObject *parent)
    : InteractionRoutine(needs, parent)
    , m_controller(controller)
    , m_timer(new GreenTimer(this))
{
    m_timer->setInterval(ServiceDelayMillis);
    // Single-shot, so the loop goes on only where a handler starts the timer again.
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
    LocalDataItemEngine *items = engine()->localDataItemEngine();
    // Asks for one more item than are skipped: with two skipped, three are requested, so that
    // skipped items alone cannot fill the list and hide one that may be sent.
    const QList<LocalDataItem> candidates = items->localDataItemsByDataType(
        LocalDataItemDataType::TextMessagesReadTimestamps, int(m_skippedLocalDataItemIds.size()) + 1);
    const auto it = std::find_if(candidates.cbegin(), candidates.cend(), [this](const LocalDataItem &candidate) {
        return !m_skippedLocalDataItemIds.contains(candidate.localDataItemId());
    });
    // The timer is left idle here; a newly created item or the end of a synchronisation starts it
    // again.
    if (it == candidates.cend())
        return;
    const LocalDataItem &item = *it;
    const qint64 itemId = item.localDataItemId();
    m_inFlightLocalDataItemId = itemId;
    const QMap<long long, long long> readTimestamps = item.dataAsTextMessagesReadTimestamps();
    QList<qint64> ids;
    QList<qint64> timestamps;
    // Filled in one loop so that the two lists stay parallel: the timestamp at an index belongs to
    // the id at the same index.
    for (auto entry = readTimestamps.cbegin(); entry != readTimestamps.cend(); ++entry) {
        ids.append(entry.key());
        timestamps.append(entry.value());
    }
    const SetTextMessagesReadTimestampsRequest request(Request::nextRequestId(), ids, timestamps);
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(request);
    // The callbacks capture the id by value, because the item refers into a local list that is
    // gone when they run.
    RequestWatcher::follow(
        watcher, this, [this, itemId](const Response &response) { onResponseReceived(itemId, response); },
        [this, itemId] { onNoResponse(itemId); });
    qDebug().noquote() << request.toString();
}

void LocalDataItemInteractionRoutine::onResponseReceived(qint64 localDataItemId, const Response &response)
{
    // Taken before the in-flight id is reset below, which would make the comparison fail.
    const bool isCurrent = localDataItemId == m_inFlightLocalDataItemId;
    if (!response.error().hasError()) {
        // Accepted, also when the answer comes after the item was given up for a resend.
        engine()->localDataItemEngine()->deleteLocalDataItemByLocalDataItemId(localDataItemId);
        if (!isCurrent)
            return;
        m_inFlightLocalDataItemId = -1;
        m_retryDelayMillis = FirstRetryDelayMillis;
        m_timer->start(ServiceDelayMillis);
        return;
    }
    if (!isCurrent)
        return;
    m_inFlightLocalDataItemId = -1;
    // Counts refusals of the same item: if item 7 is refused twice and then item 8 once, the count
    // goes 1, 2, 1. A third refusal of item 7 instead would reach the limit.
    m_refusalCount = localDataItemId == m_refusedLocalDataItemId ? m_refusalCount + 1 : 1;
    m_refusedLocalDataItemId = localDataItemId;
    if (m_refusalCount >= RefusalsBeforeSkipping) {
        qCritical().noquote() << "The server refused the read timestamps of the local data item" << localDataItemId
                              << m_refusalCount << "times:" << response.error().toString()
                              << "; the item is kept and sent again after the next login";
        m_skippedLocalDataItemIds.insert(localDataItemId);
        m_timer->start(ServiceDelayMillis);
        return;
    }
    qWarning().noquote() << "The server refused the read timestamps of the local data item" << localDataItemId
                         << ":" << response.error().toString() << "; they are sent again";
    retryLater();
}

void LocalDataItemInteractionRoutine::onNoResponse(qint64 localDataItemId)
{
    // The request was given up in the meantime, so its failure must not disturb the one now
    // awaited.
    if (localDataItemId != m_inFlightLocalDataItemId)
        return;
    m_inFlightLocalDataItemId = -1;
    if (!network()->isLoggedIn())
        return; // the next login's synchronisation brings the outbox back
    qWarning().noquote() << "No answer to the read timestamps of the local data item" << localDataItemId
                         << "; they are sent again";
    retryLater();
}

void LocalDataItemInteractionRoutine::retryLater()
{
    // Starts with the current pause and then doubles it: 1000, 2000, 4000 and so on to 32000, then
    // 60000 where doubling would give 64000. An accepted item or a login sets it back to 1000.
    m_timer->start(m_retryDelayMillis);
    m_retryDelayMillis = std::min(m_retryDelayMillis * 2, MaxRetryDelayMillis);
}

void LocalDataItemInteractionRoutine::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::LocalDataItemCreated)
        m_timer->start(ServiceDelayMillis);
}

void LocalDataItemInteractionRoutine::onLoginStatusChanged()
{
    // Done on login and logout alike: a request from before the change no longer blocks onService,
    // and its late answer counts as not current.
    m_inFlightLocalDataItemId = -1;
    if (network()->isLoggedIn()) {
        m_skippedLocalDataItemIds.clear();
        m_retryDelayMillis = FirstRetryDelayMillis;
    }
}

void LocalDataItemInteractionRoutine::onSyncProgressInfoChanged()
{
    const bool syncInProgress = m_controller->syncProgressInfo().isInProgress();
    // The timer's state keeps repeated progress signals from acting twice. A synchronisation that
    // starts while an answer is awaited finds the timer idle and leaves the in-flight id alone.
    if (syncInProgress && m_timer->isActive()) {
        m_inFlightLocalDataItemId = -1;
        m_timer->stop();
    } else if (!syncInProgress && !m_timer->isActive()) {
        // Forgets a request still unanswered, so its item may be sent a second time; a late
        // acceptance of the first still deletes it.
        m_inFlightLocalDataItemId = -1;
        m_timer->start(ServiceDelayMillis);
    }
}

} // namespace controller_impl
