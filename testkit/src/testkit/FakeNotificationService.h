#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <memory>

namespace testkit {

class FakeNotificationServiceObject;

// A desktop notification service (org.freedesktop.Notifications) on a bus of the test's
// own, with its own connection and thread, so that clients waiting for its answers in
// any way get them. It records every call, answers as the test says, and sends the
// service's signals on request.
class FakeNotificationService
{
public:
    enum class NotifyAnswer {
        Id,                   // the next id, from 1
        Error,                // an error reply
        ErrorWithOptionalArgs, // an error while actions or hints are given, else an id
        NoArguments,          // a reply without arguments
        WrongType,            // a reply whose first argument is a list of strings
    };

    struct NotifyCall
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        // The icon file as read while the call was handled (null when none or unreadable).
        QImage icon;
        uint answeredId = 0;
    };

    explicit FakeNotificationService(const QString &busAddress);
    ~FakeNotificationService();
    FakeNotificationService(const FakeNotificationService &) = delete;
    FakeNotificationService &operator=(const FakeNotificationService &) = delete;

    // The service name is owned and the object registered.
    bool isRegistered() const { return m_isRegistered; }
    QString uniqueName() const { return m_uniqueName; }

    void setCapabilities(const QStringList &capabilities);
    void setCapabilitiesFail(bool fail);
    void setNotifyAnswer(NotifyAnswer answer);

    QList<NotifyCall> notifyCalls() const;
    int capabilitiesCallCount() const;

    bool emitActionInvoked(uint id, const QString &actionKey);
    bool emitNotificationClosed(uint id, uint reason);

private:
    friend class FakeNotificationServiceObject;

    QString m_connectionName;
    QThread m_thread;
    FakeNotificationServiceObject *m_object = nullptr;
    bool m_isRegistered = false;
    QString m_uniqueName;

    mutable QMutex m_mutex;
    QStringList m_capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    bool m_isCapabilitiesFailing = false;
    NotifyAnswer m_notifyAnswer = NotifyAnswer::Id;
    QList<NotifyCall> m_notifyCalls;
    int m_capabilitiesCallCount = 0;
    uint m_nextId = 1;
};

} // namespace testkit
