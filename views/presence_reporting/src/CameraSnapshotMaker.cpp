/*
 * Turns camera frames into JPEG snapshots of the own user and sends them to the server. The
 * presence settings decide whether a camera listener exists at all; each frame it delivers is
 * cropped, scaled, encoded and sent in one pass. Profile updates replace the listener when a
 * relevant section changed, and send an empty snapshot while the shots are off.
 */
#include "CameraSnapshotMaker.h"

#include "CameraListener.h"
#include "CameraListenerConfig.h"
#include "CameraPool.h"
#include "FrameRate.h"
#include "Model.h"
#include "Network.h"
#include "VideoFrame.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/CameraConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "image/ImageUtil.h"
#include "video/CameraSnapshotBroadcast.h"

#include <QBuffer>
#include <QDebug>

namespace main_widget_impl {

CameraSnapshotMaker::CameraSnapshotMaker(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(m_viewContext->profile(), &Profile::profileUpdated, this, &CameraSnapshotMaker::onProfileUpdated);
    renewCameraListener();
}

void CameraSnapshotMaker::renewCameraListener()
{
    // Deleted at once, so this must not be called from a slot of the listener's own signal. The
    // pointer is cleared because the early return below leaves no listener.
    delete m_cameraListener;
    m_cameraListener = nullptr;
    const Profile *profile = m_viewContext->profile();
    const MyPresenceStatusConfig &presence = MyPresenceStatusConfig::getFrom(profile);
    if (!presence.isUsePeriodicCameraShotsForMyUserPicture())
        return;
    CameraListenerConfig config;
    config.setCamera(CameraConfig::getFrom(profile).cameraDevice())
        .setFrameSize(QSize(CameraFrameSize, CameraFrameSize))
        .setFrameRate(av_media_kit::FrameRate::createFrom(1, quint32(presence.takeNewCameraShotInterval())))
        .setPreprocessImageHint(true);
    m_cameraListener = CameraListener::createFrom(config, this);
    connect(m_cameraListener, &CameraListener::videoFrameReady, this, &CameraSnapshotMaker::onVideoFrameReady);
    CameraPool::addCameraListener(m_cameraListener);
}

void CameraSnapshotMaker::onVideoFrameReady(const av_media_kit::VideoFrame &videoFrame)
{
    const qint64 myUserId = m_viewContext->model()->myUserId();
    // Without a positive user id there is nobody to attribute the snapshot to.
    if (myUserId <= 0)
        return;
    const int resolution = MyPresenceStatusConfig::getFrom(m_viewContext->profile()).cameraShotResolution();
    // A 640 x 480 frame is cropped to its middle 480 x 480 first, so scaling to the configured
    // square does not distort it.
    const QImage square = ImageUtil::centerCrop(videoFrame.toImage(), 1.0)
                              .scaled(resolution, resolution, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A frame that gives no image ends up here too, since scaling a null image yields a null one.
    if (square.isNull() || !square.save(&buffer, "JPEG")) {
        qCritical() << "Cannot convert image to JPEG format";
        return;
    }
    m_viewContext->network()->sendToServer(client_server_protocol::CameraSnapshotBroadcast(myUserId, bytes));
}

void CameraSnapshotMaker::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Comparing just these two sections keeps unrelated profile changes from restarting the
    // camera.
    if (MyPresenceStatusConfig::getFrom(event.oldConfigSections()) !=
            MyPresenceStatusConfig::getFrom(event.newConfigSections()) ||
        CameraConfig::getFrom(event.oldConfigSections()) != CameraConfig::getFrom(event.newConfigSections()))
        renewCameraListener();
    if (MyPresenceStatusConfig::getFrom(event.newConfigSections()).isUsePeriodicCameraShotsForMyUserPicture())
        return;
    const qint64 myUserId = m_viewContext->model()->myUserId();
    // Empty bytes stand for "no snapshot".
    if (myUserId > 0 && m_viewContext->network()->isLoggedIn())
        m_viewContext->network()->sendToServer(client_server_protocol::CameraSnapshotBroadcast(myUserId, QByteArray()));
}

} // namespace main_widget_impl
