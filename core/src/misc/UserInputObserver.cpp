#include "misc/UserInputObserver.h"

#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>

UserInputObserver::UserInputObserver(QObject *parent)
    : QObject(parent)
    , m_lastUserInputTime(QDateTime::currentMSecsSinceEpoch())
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &UserInputObserver::service);
    m_timer->start(1000);
}

UserInputObserver *UserInputObserver::instance()
{
    static UserInputObserver observer;
    return &observer;
}

qint64 UserInputObserver::millisSinceLastUserInputEvent() const
{
    return QDateTime::currentMSecsSinceEpoch() - m_lastUserInputTime;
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
        m_lastUserInputTime = QDateTime::currentMSecsSinceEpoch();
    m_lastCursorPos = pos;
}
