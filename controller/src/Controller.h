#pragma once

#include "SyncProgressInfo.h"

#include <QObject>
#include <QStringList>

class ControllerNeeds;

// The per-profile service that keeps the local data in step with the server: it runs
// the synchronisation cycle after every login and on request, applies the server's
// events through its routines, and uploads files as attachments.
class Controller : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Controller() override = default;

    // The caller owns the controller; the needs must outlive it.
    static Controller *createInstance(ControllerNeeds *needs);

    virtual void startSyncCycle() = 0;
    // Marks every stored user as changed and starts a cycle, which fetches them all.
    virtual void startForceSyncUsers() = 0;
    // A null value (not in progress) between cycles.
    virtual const SyncProgressInfo &syncProgressInfo() const = 0;
    virtual void startAttachFilesWorkflow(qint64 textMessageId, const QStringList &filePathNames) = 0;
    virtual void startSendFilesWorkflow(qint64 roomId, const QStringList &filePathNames) = 0;

signals:
    void syncProgressInfoChanged();
};
