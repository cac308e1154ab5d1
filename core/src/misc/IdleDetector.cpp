/*
 * Polls three observers once a second and turns their answers into one stored reason. Each timer
 * tick runs service(), which evaluates the reason afresh and, on a change, stores it before
 * emitting the signal. The setters only store values, so a new setting shows at the next tick.
 */
#include "misc/IdleDetector.h"

#include "misc/ScreenSaverObserver.h"
#include "misc/UserInputObserver.h"
#include "misc/UserSessionObserver.h"

#include <QDebug>
#include <QTimer>

namespace {

// Indexed by the numeric value of IdleReason, so order and length must follow the enum.
constexpr const char *IdleReasonNames[] = {"NotIdle", "Inactivity", "ScreenSaver", "SystemLocked"};

} // namespace

IdleDetector::IdleDetector(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &IdleDetector::service);
    m_timer->start(1000);
}

void IdleDetector::setIdleWhenInactive(bool idleWhenInactive)
{
    m_idleWhenInactive = idleWhenInactive;
}

void IdleDetector::setInactiveIntervalSec(int inactiveIntervalSec)
{
    m_inactiveIntervalSec = inactiveIntervalSec;
}

void IdleDetector::setIdleWhenScreensaverIsActive(bool idleWhenScreensaverIsActive)
{
    m_idleWhenScreensaverIsActive = idleWhenScreensaverIsActive;
}

void IdleDetector::setIdleWhenSystemIsLocked(bool idleWhenSystemIsLocked)
{
    m_idleWhenSystemIsLocked = idleWhenSystemIsLocked;
}

// Reads the reason stored by the last tick, unlike idleReason(), which asks the observers.
bool IdleDetector::isIdle() const
{
    return m_idleReason != NotIdle;
}

// The first match wins: a session that is both locked and long inactive reports Inactivity.
IdleDetector::IdleReason IdleDetector::idleReason() const
{
    // The observers are gone only once the application object is.
    const UserInputObserver *input = UserInputObserver::instance();
    // With 900 s, exactly 900000 ms is not yet idle. The 64-bit product keeps a large interval
    // from overflowing an int.
    if (m_idleWhenInactive && input
        && input->millisSinceLastUserInputEvent() > qint64(m_inactiveIntervalSec) * 1000)
        return Inactivity;
    const ScreenSaverObserver *screenSaver = m_idleWhenScreensaverIsActive ? ScreenSaverObserver::instance() : nullptr;
    if (screenSaver && screenSaver->isScreenSaverRunning())
        return ScreenSaver;
    const UserSessionObserver *session = m_idleWhenSystemIsLocked ? UserSessionObserver::instance() : nullptr;
    if (session && session->isSessionLocked())
        return SystemLocked;
    return NotIdle;
}

QString IdleDetector::idleReasonAsString() const
{
    if (m_idleReason >= 0 && m_idleReason < int(std::size(IdleReasonNames)))
        return QString::fromLatin1(IdleReasonNames[m_idleReason]);
    return QString();
}

void IdleDetector::service()
{
    const IdleReason reason = idleReason();
    if (reason == m_idleReason)
        return;
    // Stored first, so receivers that call isIdle() see the new state. A change from Inactivity to
    // SystemLocked emits true again.
    m_idleReason = reason;
    emit idleStateChanged(isIdle());
    qDebug() << "IdleDetector state changed to: " << idleReasonAsString();
}
