#pragma once

#include "SyncProgressInfo.h"

#include <QObject>

class ControllerNeeds;

namespace controller_impl {

class AbstractSyncRoutine;

// One synchronisation cycle: users and rooms, then pictures and message fetching side
// by side, then text messages, then attachments. Deletes itself when no routine is
// left, or when the connection is lost; ended() tells which, once.
class Synchronizer : public QObject
{
    Q_OBJECT

public:
    Synchronizer(ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished();
    const SyncProgressInfo &syncProgressInfo() const { return m_syncProgressInfo; }

signals:
    void syncProgressInfoChanged();
    // Every routine ran to its goal (true), or one gave up or the connection was lost.
    void ended(bool isComplete);

private slots:
    void startUsersAndRoomsSyncRoutine();
    void onUsersAndRoomsSyncRoutineFinished();
    void startFetchTextMessagesSyncRoutine();
    void startTextMessageSyncRoutine();
    void startAttachmentSyncRoutine();
    void checkIfAllRoutinesCompleted();
    void updateSyncProgressInfo(controller_impl::AbstractSyncRoutine *routine);
    void onSyncRoutineProgressInfoChanged();
    void onNetworkStateChanged();

protected:
    void childEvent(QChildEvent *event) override;

private:
    void start(AbstractSyncRoutine *routine, void (Synchronizer::*next)());
    void followCompletion(AbstractSyncRoutine *routine);
    void end(bool isComplete);

    ControllerNeeds *m_needs;
    SyncProgressInfo m_syncProgressInfo;
    bool m_isComplete = true;
    bool m_hasEnded = false;
};

} // namespace controller_impl
