/*
 * Wraps a single-shot QTimer that, on expiry, hands back the format stored by the last
 * setCameraFrameFormat. Storing a format also stops the timer, so a caller stores first and starts
 * afterwards; the reverse order would cancel the retry.
 */
#include "impl/CameraReconfigurationTimer.h"

#include <QTimer>

namespace web_cam_kit_impl {

CameraReconfigurationTimer::CameraReconfigurationTimer(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &CameraReconfigurationTimer::onTimeout);
}

void CameraReconfigurationTimer::setCameraFrameFormat(const CameraFrameFormat &cameraFrameFormat)
{
    m_timer->stop();
    m_cameraFrameFormat = cameraFrameFormat;
}

void CameraReconfigurationTimer::start()
{
    m_timer->start();
}

void CameraReconfigurationTimer::stop()
{
    m_timer->stop();
}

bool CameraReconfigurationTimer::isActive() const
{
    return m_timer->isActive();
}

int CameraReconfigurationTimer::interval() const
{
    return m_timer->interval();
}

// The format goes out by reference to the member, so a directly connected slot that stores it
// again assigns it to itself.
void CameraReconfigurationTimer::onTimeout()
{
    m_timer->stop();
    emit timeout(m_cameraFrameFormat);
}

} // namespace web_cam_kit_impl
