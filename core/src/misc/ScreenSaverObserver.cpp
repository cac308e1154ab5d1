#include "misc/ScreenSaverObserver.h"

#include "misc/ApplicationOwnedInstance.h"
#include "misc/OsUtil.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QProcess>
#include <QTimer>

ScreenSaverObserver::ScreenSaverObserver(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_queryTimeoutTimer(new GreenTimer(this))
{
    m_queryTimeoutTimer->setSingleShot(true);
    m_queryTimeoutTimer->setInterval(QueryTimeoutMs);
    connect(m_queryTimeoutTimer, &GreenTimer::timeout, this, &ScreenSaverObserver::onQueryTimedOut);
    connect(m_timer, &QTimer::timeout, this, &ScreenSaverObserver::checkScreenSaverRunning);
    // The first answer sets the state without a signal.
    checkScreenSaverRunning();
    m_timer->start(1000);
}

ScreenSaverObserver::~ScreenSaverObserver()
{
    if (m_query) {
        m_query->disconnect(this);
        m_query->kill();
        m_query->waitForFinished(1000); // reaping a killed process takes moments
    }
}

ScreenSaverObserver *ScreenSaverObserver::instance()
{
    return applicationOwnedInstance<ScreenSaverObserver>();
}

void ScreenSaverObserver::checkScreenSaverRunning()
{
    if (m_query)
        return; // the previous query is still running
    m_query = new QProcess(this);
    connect(m_query, &QProcess::finished, this, &ScreenSaverObserver::onQueryFinished);
    connect(m_query, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onQueryFailedToStart();
    });
    m_queryTimeoutTimer->start();
    m_query->start(OsUtil::qdbusProgram(), OsUtil::screenSaverQueryArguments(), QIODevice::ReadOnly);
}

void ScreenSaverObserver::onQueryFinished()
{
    if (!m_query)
        return;
    bool isRunning = false;
    if (m_query->exitStatus() != QProcess::NormalExit)
        qCritical() << "Dbus process exited with error:" << m_query->errorString();
    else
        isRunning = OsUtil::isScreenSaverActiveReply(m_query->readAllStandardOutput());
    endQuery();
    setScreenSaverRunning(isRunning);
}

void ScreenSaverObserver::onQueryFailedToStart()
{
    if (!m_query)
        return;
    qCritical() << "Dbus process failed:" << m_query->errorString();
    endQuery();
    setScreenSaverRunning(false);
}

void ScreenSaverObserver::onQueryTimedOut()
{
    if (!m_query)
        return;
    qCritical() << "Dbus process failed:" << QStringLiteral("Process operation timed out");
    endQuery();
    setScreenSaverRunning(false);
}

void ScreenSaverObserver::endQuery()
{
    m_queryTimeoutTimer->stop();
    QProcess *query = m_query;
    m_query = nullptr;
    query->disconnect(this);
    if (query->state() == QProcess::NotRunning) {
        query->deleteLater();
        return;
    }
    // A query that is still running is killed and goes away once it has ended; nobody
    // waits for it. It stays a child, so one not yet reaped goes with the observer.
    connect(query, &QProcess::finished, query, &QObject::deleteLater);
    connect(query, &QProcess::errorOccurred, query, [query](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            query->deleteLater();
    });
    query->kill();
}

void ScreenSaverObserver::setScreenSaverRunning(bool isRunning)
{
    if (!m_hasState) {
        m_hasState = true;
        m_isScreenSaverRunning = isRunning;
        return;
    }
    if (isRunning == m_isScreenSaverRunning)
        return;
    m_isScreenSaverRunning = isRunning;
    if (isRunning)
        emit screenSaverStarted();
    else
        emit screenSaverStopped();
}
