/*
 * Retries the removal of a folder from a timer until it is gone or the attempts run out. The
 * object must be made with new, since it ends through deleteLater().
 */
#include "impl/cache_folder/DataBaseDirDeleter.h"

#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QDir>

namespace main_widget_impl {

DataBaseDirDeleter::DataBaseDirDeleter(const QString &dirPath)
    : m_dirPath(dirPath)
{
}

void DataBaseDirDeleter::start()
{
    if (m_timer)
        return;
    m_timer = new GreenTimer(this);
    connect(m_timer, &GreenTimer::timeout, this, &DataBaseDirDeleter::service);
    m_timer->setInterval(kIntervalMs);
    m_timer->start();
    service();
}

void DataBaseDirDeleter::service()
{
    // Compares the count before adding one: the first call sees 0, the eleventh 10, and the
    // twelfth sees 11 and gives up.
    if (m_attemptCount++ > kMaxAttemptsBeforeGivingUp) {
        qCritical().noquote() << "Cannot remove directory:" << m_dirPath;
        if (m_timer)
            m_timer->stop();
        deleteLater();
    }
    QDir dir(m_dirPath);
    if (dir.exists())
        dir.removeRecursively();
    if (!dir.exists()) {
        if (m_timer)
            m_timer->stop();
        deleteLater();
    }
}

} // namespace main_widget_impl
