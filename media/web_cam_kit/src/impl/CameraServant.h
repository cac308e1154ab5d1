#pragma once

#include "FrameRate.h"
#include "VideoFrame.h"
#include "impl/CameraFrameFormat.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

namespace web_cam_kit_impl {

// Owns one device on the camera's servant thread and emits every frame it reads.
class CameraServant : public QObject
{
    Q_OBJECT

public:
    CameraServant(const QString &cameraDeviceId, QObject *parent);

    // The platform's servant.
    static CameraServant *createFrom(const QString &cameraDeviceId, QObject *parent);

    virtual void create() = 0;
    virtual CameraFrameFormat currentFormat() const = 0;
    virtual QList<CameraFrameFormat> nativeFormats() const = 0;
    virtual bool doConfigure(const CameraFrameFormat &cameraFrameFormat) = 0;

    // The native format nearest to the wanted one; null when the device offers none.
    CameraFrameFormat findNearestNativeFormat(const CameraFrameFormat &wanted) const;

public slots:
    // True when nothing needed to change or the device switched to the chosen format.
    bool configure(const QSize &frameSize, const av_media_kit::FrameRate &frameRate);

signals:
    void videoFrameAvailable(const av_media_kit::VideoFrame &videoFrame);

protected:
    QString m_cameraDeviceId;
};

} // namespace web_cam_kit_impl
