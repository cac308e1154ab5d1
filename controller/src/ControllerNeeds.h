#pragma once

#include "PresenceStatus.h"
#include "UserPushNotificationOptions.h"
#include "UserSessionDiagnosticSettings.h"

#include <QMap>
#include <QObject>

class Engine;
class Model;
class Network;

// What the controller asks of the profile that hosts it: the model (with the engine),
// the network, two per-session settings, and the parts of the transient state that the
// model does not hold itself (presence, remote typing, upload progress). The host
// implements it.
class ControllerNeeds : public QObject
{
    Q_OBJECT

public:
    explicit ControllerNeeds(QObject *parent = nullptr);
    ~ControllerNeeds() override;

    virtual Model *model() const = 0;
    virtual Network *network() const = 0;
    virtual UserSessionDiagnosticSettings userSessionSettings() const = 0;
    virtual UserPushNotificationOptions userPushNotificationOptions() const = 0;

    // Transient state kept by the host.
    virtual void setPresenceStatuses(const QMap<qint64, PresenceStatus> &presenceStatuses) = 0;
    // Keeps a remote typing state alive for 15 s when typing, else removes it.
    virtual void onIncomingTypingStateBroadcast(qint64 roomId, qint64 userId, bool isTyping,
                                                qint64 editingTextMessageId, qint64 parentTextMessageId) = 0;
    virtual void updateAttachmentProgress(qint64 attachmentId, qint64 numberOfBytesDone) = 0;

    // The model's engine.
    Engine *engine() const;

signals:
    void userSessionSettingsChanged();
    void userPushNotificationOptionsChanged();
    // The local user started or stopped typing (or editing) in a room.
    void localTypingStateChanged(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId,
                                 qint64 parentTextMessageId);
    // The profile starts to follow a user (its runtime object was created).
    void userTrackingStarted(qint64 userId);
};
