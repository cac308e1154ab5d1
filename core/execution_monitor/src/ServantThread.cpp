#include "ServantThread.h"

#include "ExecutionMonitor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

ServantThread::ServantThread(QObject *servant, QObject *owner)
    : QThread(QCoreApplication::instance()),
      m_servant(servant)
{
    setObjectName(QStringLiteral("ServantThread"));
    m_servant->moveToThread(this);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    connect(owner, &QObject::destroyed, this, &QThread::quit);
}

ServantThread::~ServantThread()
{
    quit();
    if (!wait(QDeadlineTimer(2000, Qt::CoarseTimer))) {
        // QThread must not be destroyed while it runs: keep waiting for the loop to end.
        qCritical() << "Thread" << objectName() << "has not finished within 2000 ms of quit; waiting on";
        wait();
    }
    // Never run: no finished() will delete the servant, and no thread holds it.
    if (!m_hasRun.load() && m_servant)
        delete m_servant.data();
}

void ServantThread::run()
{
    m_hasRun.store(true);
    ExecutionMonitor::execute([this] { QThread::run(); });
    // Deleted here, on its thread, once the loop has ended: a deferred delete would be
    // dropped when the loop ends as the application object goes (the application quits
    // while the servant is still at work), leaving the servant and all it holds.
    ExecutionMonitor::execute([this] { delete m_servant.data(); });
}
