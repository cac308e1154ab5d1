#pragma once

#include "misc/OsUtil.h"

#include <QObject>
#include <QString>

class GreenTimer;
class QDBusConnection;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QTimer;

// Watches whether the desktop's screen saver runs, asking its service over the session
// bus, never by starting a process. Where the service announces its changes (the
// signal ActiveChanged in its introspection), the observer follows them and asks once,
// when the service appears; where not, it asks once a second. While the service is
// absent, and without a session bus, the screen saver counts as not running and nothing
// is asked. No question blocks: at most one is in flight, one unanswered after
// QueryTimeoutMs counts as "not running", and the last known state holds meanwhile.
class ScreenSaverObserver : public QObject
{
    Q_OBJECT

public:
    static constexpr int QueryTimeoutMs = 3000;
    static constexpr int PollIntervalMs = 1000;

    // On the session bus, when this process has one.
    explicit ScreenSaverObserver(QObject *parent = nullptr);
    // On the given connection; one that is not connected means no bus.
    explicit ScreenSaverObserver(const QDBusConnection &bus, QObject *parent = nullptr);
    ~ScreenSaverObserver() override;

    // The process-wide observer, started on first use and owned by the application
    // object (null without one).
    static ScreenSaverObserver *instance();

    bool isScreenSaverRunning() const { return m_isScreenSaverRunning; }
    // Whether it follows the service's announcements rather than asking once a second.
    bool followsAnnouncements() const { return m_followsAnnouncements; }

signals:
    void screenSaverStarted();
    void screenSaverStopped();

private slots:
    void checkScreenSaverRunning();
    void onActiveChanged(bool isActive);

private:
    enum class Query { None, Introspection, State };

    void start(const QDBusConnection &bus);
    void onServiceOwnerChanged(const QString &newOwner);
    void askForIntrospection();
    void ask(Query query, const QString &interface, const QString &member);
    void onAnswer(QDBusPendingCallWatcher *watcher);
    void onIntrospection(const QDBusPendingCallWatcher &watcher);
    void onState(const QDBusPendingCallWatcher &watcher);
    void onQueryTimedOut();
    void endQuery();
    void setScreenSaverRunning(bool isRunning);

    bool m_isScreenSaverRunning = false;
    bool m_hasState = false;
    bool m_followsAnnouncements = false;
    OsUtil::ScreenSaverService m_service;
    QString m_busName; // empty without a bus
    QTimer *m_timer = nullptr;
    GreenTimer *m_queryTimeoutTimer = nullptr;
    QDBusServiceWatcher *m_serviceWatcher = nullptr;
    QDBusPendingCallWatcher *m_query = nullptr;
    Query m_queryKind = Query::None;
};
