#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class NativeCallServiceNeeds;

// The process-wide meeting point with the operating system's call integration: the
// client reports calls to it, it reports the user's answers made through the system.
// Every call is tagged with the server id of its profile. GUI thread only.
class NativeCallService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Built on first use, destroyed at program exit.
    static NativeCallService *global();

    // Does nothing here.
    void hideMainActivityIfLocked();

public slots:
    virtual void setNeeds(NativeCallServiceNeeds *needs) = 0;
    virtual void startIncomingCall(const QByteArray &serverId, qint64 roomId, qint64 callerUserId, qint64 extra) = 0;
    virtual void startOutgoingCall(const QByteArray &serverId, qint64 roomId, qint64 userId, const QString &text) = 0;
    virtual void onOutgoingCallAccepted() = 0;
    virtual void endCall(const QByteArray &serverId, qint64 roomId, qint64 userId) = 0;
    virtual void endCurrentCall() = 0;

signals:
    void voipDeviceTokenReceived(const QString &token);
    void callAccepted(const QByteArray &serverId, qint64 roomId, qint64 userId);
    void callDeclined(const QByteArray &serverId, qint64 roomId, qint64 userId);
    void callEnded(const QByteArray &serverId, qint64 roomId, qint64 userId);
    void microphoneMuted(const QByteArray &serverId, qint64 roomId, bool muted);
};
