/*
 * Drives one camera from socket notifications: a readable descriptor leads to a fetch, and a valid
 * frame is emitted. When a fetch or an open inside doConfigure fails, the reconfiguration timer is
 * started, and its timeout calls doConfigure again with the stored format. The device and the
 * notifier exist together, so create sets up both and cleanup drops both.
 */
#include "impl/linux/V4L2CameraServant.h"

#include "impl/CameraReconfigurationTimer.h"
#include "impl/linux/V4L2VideoFrameUtil.h"

#include <QDateTime>
#include <QDebug>
#include <QSocketNotifier>

namespace web_cam_kit_impl {

V4L2CameraServant::V4L2CameraServant(const QString &cameraDeviceId, QObject *parent)
    : CameraServant(cameraDeviceId, parent), m_reconfigurationTimer(new CameraReconfigurationTimer(this))
{
    connect(m_reconfigurationTimer, &CameraReconfigurationTimer::timeout, this, &V4L2CameraServant::doConfigure);
}

V4L2CameraServant::~V4L2CameraServant() = default;

bool V4L2CameraServant::isValid() const
{
    return m_context.isValid() && m_notifier;
}

// Opens the device without starting a stream; doConfigure does that. Failure is visible through
// isValid.
void V4L2CameraServant::create()
{
    if (m_cameraDeviceId.isEmpty()) {
        qWarning() << "Can't initialize V4L2CameraServant from empty Camera ID";
        return;
    }
    // Closes the old device first. The assignment alone would open the new descriptor while the
    // old one was still open.
    cleanup();
    m_context = V4L2CameraContext(m_cameraDeviceId);
    if (!m_context.isValid())
        return;
    // The list survives cleanup, so a reopened camera is not enumerated again unless the list came
    // back empty.
    if (m_nativeFormats.isEmpty()) {
        m_nativeFormats = V4L2VideoFrameUtil::nativeFrameFormats(m_context.fd());
        qDebug() << "Available native camera formats: " << m_nativeFormats;
    }
    m_notifier = new QSocketNotifier(m_context.fd(), QSocketNotifier::Read, this);
    if (!m_notifier->isValid()) {
        qWarning() << "Failed to setup QSocketNotifier";
        cleanup();
        return;
    }
    connect(m_notifier, &QSocketNotifier::activated, this, &V4L2CameraServant::onCameraFrameNotifierActivated);
}

void V4L2CameraServant::cleanup()
{
    // Disabled before the descriptor is closed, so that it does not watch a closed one. Deletion
    // is deferred because cleanup can run inside the notifier's own activated signal.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    m_context = V4L2CameraContext();
}

CameraFrameFormat V4L2CameraServant::currentFormat() const
{
    return m_context.cameraFrameFormat();
}

QList<CameraFrameFormat> V4L2CameraServant::nativeFormats() const
{
    return m_nativeFormats;
}

bool V4L2CameraServant::doConfigure(const CameraFrameFormat &cameraFrameFormat)
{
    // Comes first so that the timer holds this format for any later retry, including one started
    // by a failed fetch, and so that a pending retry for an older format is cancelled.
    m_reconfigurationTimer->setCameraFrameFormat(cameraFrameFormat);
    if (!isValid()) {
        create();
        if (!isValid()) {
            m_reconfigurationTimer->start();
            return false;
        }
    }
    return m_context.startStreaming(cameraFrameFormat);
}

void V4L2CameraServant::onCameraFrameNotifierActivated()
{
    const qint64 timestamp = QDateTime::currentMSecsSinceEpoch();
    if (!m_context.isValid()) {
        qDebug() << "Failed to query Camera Frame context";
        return;
    }
    CameraFrame frame;
    if (m_context.tryFetchCameraFrame(&frame, timestamp)) {
        // A null frame means that no buffer was ready; the next activation tries again.
        if (frame.isValid())
            emit videoFrameAvailable(frame.m_videoFrame);
        return;
    }
    cleanup();
    m_reconfigurationTimer->start();
}

} // namespace web_cam_kit_impl
