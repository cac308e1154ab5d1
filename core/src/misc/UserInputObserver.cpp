/*
 * Compares the cursor position with the previous one at each timer tick and keeps the time of the
 * last difference, from which the idle time is worked out on demand. A movement is stamped when it
 * is sampled, not when it happens.
 */
#include "misc/UserInputObserver.h"

#include "misc/ApplicationOwnedInstance.h"
#include "time_util/GreenTimerClock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

// Construction counts as input, so the idle time starts near 0.
UserInputObserver::UserInputObserver(QObject *parent)
    : QObject(parent)
    , m_lastUserInputTime(GreenTimerClock::nowInMillis())
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &UserInputObserver::service);
    m_timer->start(1000);
}

UserInputObserver *UserInputObserver::instance()
{
    return applicationOwnedInstance<UserInputObserver>();
}

qint64 UserInputObserver::millisSinceLastUserInputEvent() const
{
    return GreenTimerClock::nowInMillis() - m_lastUserInputTime;
}

void UserInputObserver::service()
{
    // The cursor position needs the GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QPoint pos = QCursor::pos();
    if (pos == m_lastCursorPos)
        return;
    // The first sample (from the initial (0, 0)) only records the position.
    if (!m_lastCursorPos.isNull())
        m_lastUserInputTime = GreenTimerClock::nowInMillis();
    m_lastCursorPos = pos;
}
