#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "impl/AbstractSyncRoutine.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QMap>

namespace controller_impl {

// The checksum-driven comparison of one kind of room entity (text messages,
// attachments) with the server: room checksums, then the pages of the first differing
// room, then the last-modified map of the first differing page, then up to 100
// entities; again from the room checksums until every room agrees. A subclass names
// the messages and the store operations of its kind.
class EntitySyncRoutine : public AbstractSyncRoutine
{
    Q_OBJECT

public:
    using AbstractSyncRoutine::AbstractSyncRoutine;

    void startAndDeleteWhenFinished() override;

protected:
    // Stage 1.
    virtual RequestWatcher *sendSummaryChecksumsRequest() = 0;
    virtual QByteArray localRoomChecksum(qint64 roomId) const = 0;
    virtual void setRoomProgress(qint64 roomCount, qint64 roomTotal) = 0;
    virtual const char *synchronizedLogText() const = 0;
    // Stage 2.
    virtual RequestWatcher *sendPagesRequest(qint64 roomId) = 0;
    virtual EntityPageList localPages(qint64 roomId) const = 0;
    virtual void deleteRange(qint64 roomId, const EntityIdRange &range) = 0;
    // Stage 3.
    virtual RequestWatcher *sendIdToLastModifiedRequest(qint64 roomId, const EntityIdRange &range) = 0;
    virtual EntityIdToLastModifiedMap localMap(qint64 roomId, const EntityIdRange &range) const = 0;
    virtual void deleteEntity(qint64 entityId) = 0;
    // Stage 4.
    virtual RequestWatcher *sendEntitiesRequest(const FlatSet<qint64> &entityIds) = 0;

    void restartPass() override;

    // Called by the subclass's response handlers.
    void startNextSyncCycle();
    void onSummaryChecksums(const QMap<qint64, QByteArray> &roomIdToChecksumMap);
    void onPages(qint64 roomId, const EntityPageList &serverPages);
    void onIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range, const EntityIdToLastModifiedMap &serverMap);

private:
    // The room, local and server checksums at the start of the last pass: met again, the
    // last pass changed nothing and the next would repeat it.
    QByteArray m_lastPassKey;
};

} // namespace controller_impl
