/*
 * Brings the local entities in line with the server's in repeated passes, each narrowing one
 * difference: room checksums, then the pages of the first differing room, then the modification
 * times in one id range, and last the entities themselves. Each answer handler sends the next
 * request or starts a new pass. The routine finishes when all the compared checksums match or when
 * a pass has changed nothing.
 */
#include "impl/EntitySyncRoutine.h"

#include "impl/EntityIdToLastModifiedMapDiff.h"
#include "impl/EntityPageListDiff.h"
#include "impl/SlicedRun.h"

#include <QDebug>

#include <memory>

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
    // A room's local checksum may read the room's whole map from the database: one room
    // is compared a piece, up to the first that differs.
    struct Comparison
    {
        QList<qint64> roomIds;
        QList<QByteArray> serverChecksums;
        // Index of the next room to compare; after a difference it is one past the differing room.
        qsizetype next = 0;
        QByteArray differingLocalChecksum;
        bool hasDifference = false;
    };
    // Shared by both callbacks, which can run after this function has returned.
    auto comparison = std::make_shared<Comparison>();
    comparison->roomIds = roomIdToChecksumMap.keys();
    comparison->serverChecksums = roomIdToChecksumMap.values();
    SlicedRun::start(
        this,
        [this, comparison] {
            // An empty map ends the run here with no difference, which counts as synchronized.
            if (comparison->next >= comparison->roomIds.size())
                return false;
            const qsizetype index = comparison->next++;
            const QByteArray local = localRoomChecksum(comparison->roomIds.at(index));
            if (local == comparison->serverChecksums.at(index))
                return comparison->next < comparison->roomIds.size();
            comparison->differingLocalChecksum = local;
            comparison->hasDifference = true;
            return false;
        },
        [this, comparison] {
            if (!comparison->hasDifference) {
                qDebug() << synchronizedLogText();
                emit finished();
                return;
            }
            const qsizetype index = comparison->next - 1;
            const qint64 roomId = comparison->roomIds.at(index);
            const QByteArray passKey = QByteArray::number(roomId) + ':' + comparison->differingLocalChecksum + ':'
                + comparison->serverChecksums.at(index);
            // The same room with the same two checksums as in the last pass means that pass
            // achieved nothing; going on would repeat it forever.
            if (passKey == m_lastPassKey) {
                logNoProgress(QStringLiteral("room %1 did not change in the last pass").arg(roomId));
                emit finished();
                return;
            }
            m_lastPassKey = passKey;
            sendPagesRequest(roomId);
            // The differing room is already counted: the third of ten reports 3 and 10.
            setRoomProgress(comparison->next, comparison->roomIds.size());
        });
}

void EntitySyncRoutine::onPages(qint64 roomId, const EntityPageList &serverPages)
{
    const EntityPageListDiff diff(localPages(roomId), serverPages);
    if (!diff.entityIdRangeToDeleteOnClient().isNull()) {
        deleteRange(roomId, diff.entityIdRangeToDeleteOnClient());
        // Deleting needs no answer from the server, so the next pass starts at once and finds any
        // further difference.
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
    // Takes at most PageSize ids. Those left out still differ, so a later pass finds them again.
    // The request is sent even when the set is empty, as after deletions alone.
    sendEntitiesRequest(FlatSet<qint64>(diff.entityIdsToRequestFromServer().values().mid(0, PageSize)));
}

} // namespace controller_impl
