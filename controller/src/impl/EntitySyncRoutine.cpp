#include "impl/EntitySyncRoutine.h"

#include "impl/EntityIdToLastModifiedMapDiff.h"
#include "impl/EntityPageListDiff.h"

#include <QDebug>

namespace controller_impl {

void EntitySyncRoutine::startAndDeleteWhenFinished()
{
    startNextSyncCycle();
}

void EntitySyncRoutine::restartPass()
{
    // A pass cut short by a lost answer is no pass without progress.
    m_lastPassKey.clear();
    startNextSyncCycle();
}

void EntitySyncRoutine::startNextSyncCycle()
{
    sendSummaryChecksumsRequest();
}

void EntitySyncRoutine::onSummaryChecksums(const QMap<qint64, QByteArray> &roomIdToChecksumMap)
{
    qint64 count = 0;
    for (auto it = roomIdToChecksumMap.cbegin(); it != roomIdToChecksumMap.cend(); ++it) {
        ++count;
        const QByteArray local = localRoomChecksum(it.key());
        if (local == it.value())
            continue;
        const QByteArray passKey = QByteArray::number(it.key()) + ':' + local + ':' + it.value();
        if (passKey == m_lastPassKey) {
            logNoProgress(QStringLiteral("room %1 did not change in the last pass").arg(it.key()));
            emit finished();
            return;
        }
        m_lastPassKey = passKey;
        sendPagesRequest(it.key());
        setRoomProgress(count, roomIdToChecksumMap.size());
        return;
    }
    qDebug() << synchronizedLogText();
    emit finished();
}

void EntitySyncRoutine::onPages(qint64 roomId, const EntityPageList &serverPages)
{
    const EntityPageListDiff diff(localPages(roomId), serverPages);
    if (!diff.entityIdRangeToDeleteOnClient().isNull()) {
        deleteRange(roomId, diff.entityIdRangeToDeleteOnClient());
        startNextSyncCycle();
    } else if (!diff.entityIdRangeToRequestFromServer().isNull()) {
        sendIdToLastModifiedRequest(roomId, diff.entityIdRangeToRequestFromServer());
    } else {
        // The room changed between the two exchanges: compare afresh.
        startNextSyncCycle();
    }
}

void EntitySyncRoutine::onIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range,
                                              const EntityIdToLastModifiedMap &serverMap)
{
    const EntityIdToLastModifiedMapDiff diff(localMap(roomId, range), serverMap);
    for (qint64 entityId : diff.entityIdsToDeleteOnClient())
        deleteEntity(entityId);
    sendEntitiesRequest(FlatSet<qint64>(diff.entityIdsToRequestFromServer().values().mid(0, PageSize)));
}

} // namespace controller_impl
