#pragma once

#include "PingTimes.h"
#include "PresenceStatus.h"
#include "User.h"
#include "UserPushNotificationOptions.h"
#include "UserSessionDiagnosticSettings.h"
#include "UserSessionInfoList.h"

#include <QMap>
#include <QObject>

class Engine;
class Network;

// What the controller asks of the profile that hosts it: the engine and the network,
// two per-session settings, and the transient state that the controller keeps current
// (presence, typing, sessions, ping times, upload progress). The host implements it.
class ControllerNeeds : public QObject
{
    Q_OBJECT

public:
    explicit ControllerNeeds(QObject *parent = nullptr);
    ~ControllerNeeds() override;

    virtual Engine *engine() const = 0;
    virtual Network *network() const = 0;
    virtual UserSessionDiagnosticSettings userSessionSettings() const = 0;
    virtual UserPushNotificationOptions userPushNotificationOptions() const = 0;

    // Transient state of the profile.
    // The network is no longer online: presence, remote-control summaries and the
    // session list are reset.
    virtual void onLoggedOut() = 0;
    virtual void setPingTimes(const PingTimes &pingTimes) = 0;
    virtual UserSessionInfoList userSessionInfoList() const = 0;
    virtual void setUserSessionInfoList(const UserSessionInfoList &list) = 0;
    virtual void setPresenceStatuses(const QMap<qint64, PresenceStatus> &presenceStatuses) = 0;
    // Keeps a remote typing state alive for 15 s when typing, else removes it.
    virtual void onIncomingTypingStateBroadcast(qint64 roomId, qint64 userId, bool isTyping,
                                                qint64 editingTextMessageId, qint64 parentTextMessageId) = 0;
    virtual void updateAttachmentProgress(qint64 attachmentId, qint64 numberOfBytesDone) = 0;

    // My user id from the login; -1 while not logged in.
    qint64 myUserId() const;
    // My user as stored, or a null user.
    User myUser() const;

signals:
    void userSessionSettingsChanged();
    void userPushNotificationOptionsChanged();
    // The local user started or stopped typing (or editing) in a room.
    void localTypingStateChanged(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId,
                                 qint64 parentTextMessageId);
    // The profile starts to follow a user (its runtime object was created).
    void userTrackingStarted(qint64 userId);
};
