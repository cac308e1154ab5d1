/*
 * Runs one synchronisation cycle as a set of child routines and reports its end once. Users and
 * rooms come first; after them both picture routines start alongside the chain of fetching text
 * messages, text messages and attachments. Finished signals drive the chain, while the removal of
 * the last child ends the cycle, so the pictures may outlast the chain. A lost connection ends it
 * early as incomplete.
 */
#include "impl/Synchronizer.h"

#include "ControllerNeeds.h"
#include "Network.h"
#include "impl/AttachmentSyncRoutine.h"
#include "impl/FetchTextMessagesSyncRoutine.h"
#include "impl/PictureSyncRoutines.h"
#include "impl/TextMessageSyncRoutine.h"
#include "impl/UsersAndRoomsSyncRoutine.h"

#include <QChildEvent>
#include <QDebug>

namespace controller_impl {

Synchronizer::Synchronizer(ControllerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
{
}

void Synchronizer::startAndDeleteWhenFinished()
{
    connect(m_needs->network(), &Network::networkStateChanged, this, &Synchronizer::onNetworkStateChanged);
    startUsersAndRoomsSyncRoutine();
}

void Synchronizer::start(AbstractSyncRoutine *routine, void (Synchronizer::*next)())
{
    // All connections come before the start, because a routine may emit finished from within it.
    // Connected first, the completion check also runs before the slot that starts the next step.
    followCompletion(routine);
    if (next)
        connect(routine, &AbstractSyncRoutine::finished, this, next);
    connect(routine, &AbstractSyncRoutine::progressChanged, this, &Synchronizer::onSyncRoutineProgressInfoChanged);
    routine->startAndDeleteWhenFinished();
    updateSyncProgressInfo(routine);
}

void Synchronizer::startUsersAndRoomsSyncRoutine()
{
    start(new UsersAndRoomsSyncRoutine(m_needs, this), &Synchronizer::onUsersAndRoomsSyncRoutineFinished);
}

void Synchronizer::onUsersAndRoomsSyncRoutineFinished()
{
    // The picture routines register with their first progress signal.
    for (AbstractSyncRoutine *routine :
         {static_cast<AbstractSyncRoutine *>(new UserPictureSyncRoutine(m_needs, this)),
          static_cast<AbstractSyncRoutine *>(new RoomPictureSyncRoutine(m_needs, this))}) {
        followCompletion(routine);
        connect(routine, &AbstractSyncRoutine::progressChanged, this,
                &Synchronizer::onSyncRoutineProgressInfoChanged);
        routine->startAndDeleteWhenFinished();
    }
    startFetchTextMessagesSyncRoutine();
}

void Synchronizer::startFetchTextMessagesSyncRoutine()
{
    start(new FetchTextMessagesSyncRoutine(m_needs, this), &Synchronizer::startTextMessageSyncRoutine);
}

void Synchronizer::startTextMessageSyncRoutine()
{
    start(new TextMessageSyncRoutine(m_needs, this), &Synchronizer::startAttachmentSyncRoutine);
}

void Synchronizer::startAttachmentSyncRoutine()
{
    start(new AttachmentSyncRoutine(m_needs, this), nullptr);
}

void Synchronizer::childEvent(QChildEvent *event)
{
    QObject::childEvent(event);
    // The next routine has to be a child before the finished one is removed, or the list of
    // routines would be empty between two steps and the cycle would end too soon.
    if (event->type() == QEvent::ChildRemoved)
        checkIfAllRoutinesCompleted();
}

void Synchronizer::checkIfAllRoutinesCompleted()
{
    const QList<AbstractSyncRoutine *> routines =
        findChildren<AbstractSyncRoutine *>(QString(), Qt::FindDirectChildrenOnly);
    if (routines.isEmpty()) {
        end(m_isComplete);
        return;
    }
    AbstractSyncRoutine *first = routines.first();
    updateSyncProgressInfo(first);
    // The routine was connected already when it was started; the unique connection keeps a second
    // one from doubling the updates.
    connect(first, &AbstractSyncRoutine::progressChanged, this, &Synchronizer::onSyncRoutineProgressInfoChanged,
            Qt::UniqueConnection);
}

void Synchronizer::updateSyncProgressInfo(AbstractSyncRoutine *routine)
{
    m_syncProgressInfo.setSyncRoutineProgress(routine->name(), routine->progress());
    emit syncProgressInfoChanged();
}

void Synchronizer::onSyncRoutineProgressInfoChanged()
{
    auto *routine = qobject_cast<AbstractSyncRoutine *>(sender());
    if (!routine) {
        qCritical() << "AbstractSyncRoutine expected.";
        return;
    }
    updateSyncProgressInfo(routine);
}

void Synchronizer::onNetworkStateChanged()
{
    if (!m_needs->network()->networkState().isOfflineOrServerUnreachable())
        return;
    m_syncProgressInfo = SyncProgressInfo();
    emit syncProgressInfoChanged();
    end(false);
}

void Synchronizer::followCompletion(AbstractSyncRoutine *routine)
{
    connect(routine, &AbstractSyncRoutine::finished, this, [this, routine] {
        // One incomplete routine is enough to make the whole cycle incomplete; nothing here sets
        // the flag back.
        if (!routine->isComplete())
            m_isComplete = false;
    });
}

void Synchronizer::end(bool isComplete)
{
    // The object lives on until the event loop deletes it, so a network change and the last
    // child's removal can both get here; only the first reports.
    if (m_hasEnded)
        return;
    m_hasEnded = true;
    emit ended(isComplete);
    deleteLater();
}

} // namespace controller_impl
