/*
 * Turns the replies and signals of a D-Bus screen saver service into one boolean state with change
 * signals. start() wires the watcher, the announcement and both timers, then asks for
 * introspection; unless the service is absent, that answer decides whether m_timer polls, and a
 * state question follows. A question is open while m_query is non-null, and it ends in onAnswer(),
 * in onQueryTimedOut() or, when the owner changes, in endQuery(). Whatever is learned goes through
 * setScreenSaverRunning(), which filters out repeats.
 */
#include "misc/ScreenSaverObserver.h"

#include "misc/ApplicationOwnedInstance.h"
#include "time_util/GreenTimer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDebug>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

const QString GetActive = QStringLiteral("GetActive");
const QString ActiveChanged = QStringLiteral("ActiveChanged");
const QString IntrospectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");

// Whether the introspection data names the signal ActiveChanged in `interface`.
bool offersActiveChanged(const QString &xml, const QString &interface)
{
    // Broken or empty XML makes atEnd() true after the error, so unless the signal was seen before
    // that point the result is false and the service is polled.
    QXmlStreamReader reader(xml);
    bool inInterface = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("interface"))
                inInterface = reader.attributes().value(QLatin1String("name")) == interface;
            else if (inInterface && reader.name() == QLatin1String("signal")
                     && reader.attributes().value(QLatin1String("name")) == ActiveChanged)
                return true;
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("interface")) {
            inInterface = false;
        }
    }
    return false;
}

// NameHasNoOwner is compared by its name because QDBusError has no type value for it.
bool isAbsentServiceError(const QDBusError &error)
{
    return error.type() == QDBusError::ServiceUnknown || error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

ScreenSaverObserver::ScreenSaverObserver(QObject *parent)
    : QObject(parent)
{
    if (OsUtil::hasSessionBus())
        start(QDBusConnection::sessionBus());
}

ScreenSaverObserver::ScreenSaverObserver(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
{
    start(bus);
}

ScreenSaverObserver::~ScreenSaverObserver()
{
    // The name is set only once start() has found a connected bus, so an empty one means there is
    // no subscription to undo.
    if (m_busName.isEmpty())
        return;
    QDBusConnection bus(m_busName);
    bus.disconnect(m_service.service, m_service.path, m_service.interface, ActiveChanged, this,
                   SLOT(onActiveChanged(bool)));
}

ScreenSaverObserver *ScreenSaverObserver::instance()
{
    return applicationOwnedInstance<ScreenSaverObserver>();
}

void ScreenSaverObserver::start(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return; // no bus: not running, quietly, and nothing to ask
    m_busName = bus.name();
    m_service = OsUtil::screenSaverService();
    m_timer = new QTimer(this);
    m_timer->setInterval(PollIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ScreenSaverObserver::checkScreenSaverRunning);
    m_queryTimeoutTimer = new GreenTimer(this);
    m_queryTimeoutTimer->setSingleShot(true);
    m_queryTimeoutTimer->setInterval(QueryTimeoutMs);
    connect(m_queryTimeoutTimer, &GreenTimer::timeout, this, &ScreenSaverObserver::onQueryTimedOut);
    m_serviceWatcher = new QDBusServiceWatcher(m_service.service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) { onServiceOwnerChanged(newOwner); });
    // connect() is not const, hence the copy, which refers to the same connection. The
    // subscription is made before it is known whether the service announces changes, so an
    // announcement also counts while polling.
    QDBusConnection(bus).connect(m_service.service, m_service.path, m_service.interface, ActiveChanged, this,
                                 SLOT(onActiveChanged(bool)));
    // The first answer sets the state without a signal.
    askForIntrospection();
}

// What was learned belongs to the former owner, so the open question, the polling and the mode are
// dropped before a new owner is examined. When one owner directly replaces another, the last state
// holds until news comes from the new one.
void ScreenSaverObserver::onServiceOwnerChanged(const QString &newOwner)
{
    endQuery();
    m_timer->stop();
    m_followsAnnouncements = false;
    if (newOwner.isEmpty()) {
        setScreenSaverRunning(false);
        return;
    }
    askForIntrospection();
}

void ScreenSaverObserver::askForIntrospection()
{
    endQuery();
    ask(Query::Introspection, IntrospectableInterface, QStringLiteral("Introspect"));
}

void ScreenSaverObserver::checkScreenSaverRunning()
{
    if (m_query || m_busName.isEmpty())
        return; // the previous question is still open, or there is no bus
    ask(Query::State, m_service.interface, GetActive);
}

// No question may be open here, because m_query is overwritten without a check:
// checkScreenSaverRunning() returns early and askForIntrospection() calls endQuery() first.
void ScreenSaverObserver::ask(Query query, const QString &interface, const QString &member)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(m_service.service, m_service.path, interface, member);
    // The observer's own time-out ends the wait; the bus's may only come later.
    m_query = new QDBusPendingCallWatcher(QDBusConnection(m_busName).asyncCall(call, 2 * QueryTimeoutMs), this);
    m_queryKind = query;
    connect(m_query, &QDBusPendingCallWatcher::finished, this, &ScreenSaverObserver::onAnswer);
    // Set to 3000 ms, against 6000 ms for the call itself.
    m_queryTimeoutTimer->start();
}

void ScreenSaverObserver::onAnswer(QDBusPendingCallWatcher *watcher)
{
    if (watcher != m_query)
        return;
    const Query kind = m_queryKind;
    // Cleared before the handlers run, because onIntrospection() asks the next question at once;
    // with m_query still set, checkScreenSaverRunning() would return without asking.
    m_query = nullptr;
    m_queryKind = Query::None;
    m_queryTimeoutTimer->stop();
    // Deleted later, since this runs inside the watcher's own signal and the handlers below still
    // read it.
    watcher->deleteLater();
    if (kind == Query::Introspection)
        onIntrospection(*watcher);
    else
        onState(*watcher);
}

void ScreenSaverObserver::onIntrospection(const QDBusPendingCallWatcher &watcher)
{
    if (watcher.isError() && isAbsentServiceError(watcher.error())) {
        // Nobody to ask until the service appears.
        setScreenSaverRunning(false);
        return;
    }
    // Other errors, such as a refused Introspect call, arrive here as an invalid reply and lead to
    // polling.
    const QDBusPendingReply<QString> reply = watcher;
    m_followsAnnouncements = reply.isValid() && offersActiveChanged(reply.value(), m_service.interface);
    if (!m_followsAnnouncements)
        m_timer->start();
    // Needed in both modes: an announcement tells only of a later change, and a timer just started
    // first fires after 1000 ms.
    checkScreenSaverRunning();
}

void ScreenSaverObserver::onState(const QDBusPendingCallWatcher &watcher)
{
    const QDBusPendingReply<bool> reply = watcher;
    // An error leaves m_timer as it is, so when polling the next tick asks again.
    if (reply.isError()) {
        qCritical() << "Dbus process failed:" << reply.error().message();
        setScreenSaverRunning(false);
        return;
    }
    setScreenSaverRunning(reply.isValid() && reply.value());
}

void ScreenSaverObserver::onActiveChanged(bool isActive)
{
    setScreenSaverRunning(isActive);
}

void ScreenSaverObserver::onQueryTimedOut()
{
    if (!m_query)
        return;
    // Saved first, because endQuery() resets it to None.
    const Query kind = m_queryKind;
    endQuery();
    if (kind == Query::Introspection) {
        // A service that does not say what it offers is asked once a second.
        m_timer->start();
        checkScreenSaverRunning();
        return;
    }
    qCritical() << "Dbus process failed:" << QStringLiteral("No answer within %1 ms").arg(QueryTimeoutMs);
    setScreenSaverRunning(false);
}

void ScreenSaverObserver::endQuery()
{
    if (m_queryTimeoutTimer)
        m_queryTimeoutTimer->stop();
    if (!m_query)
        return;
    // An answer that comes later is dropped with the watcher.
    m_query->disconnect(this);
    m_query->deleteLater();
    m_query = nullptr;
    m_queryKind = Query::None;
}

void ScreenSaverObserver::setScreenSaverRunning(bool isRunning)
{
    // The first state is stored silently even when it is true: answers true, true, false emit only
    // screenSaverStopped(), at the third. A listener has to read isScreenSaverRunning() for the
    // starting value.
    if (!m_hasState) {
        m_hasState = true;
        m_isScreenSaverRunning = isRunning;
        return;
    }
    if (isRunning == m_isScreenSaverRunning)
        return;
    // Stored before the signal, so that a slot reading isScreenSaverRunning() sees the new value.
    m_isScreenSaverRunning = isRunning;
    if (isRunning)
        emit screenSaverStarted();
    else
        emit screenSaverStopped();
}
