#pragma once

#include "impl/CameraServant.h"
#include "impl/linux/V4L2CameraContext.h"

class QSocketNotifier;

namespace web_cam_kit_impl {

class CameraReconfigurationTimer;

// The Video4Linux2 servant: opens the device, streams the chosen format and reads
// each frame when the descriptor becomes readable. A lost device is reopened once a
// second in the last format asked for.
class V4L2CameraServant : public CameraServant
{
    Q_OBJECT

public:
    V4L2CameraServant(const QString &cameraDeviceId, QObject *parent);
    ~V4L2CameraServant() override;

    bool isValid() const;
    void create() override;
    CameraFrameFormat currentFormat() const override;
    QList<CameraFrameFormat> nativeFormats() const override;
    bool doConfigure(const CameraFrameFormat &cameraFrameFormat) override;

    CameraReconfigurationTimer *reconfigurationTimer() const { return m_reconfigurationTimer; }

public slots:
    void onCameraFrameNotifierActivated();

private:
    void cleanup();

    V4L2CameraContext m_context;
    QSocketNotifier *m_notifier = nullptr;
    QList<CameraFrameFormat> m_nativeFormats;
    CameraReconfigurationTimer *m_reconfigurationTimer = nullptr;
};

} // namespace web_cam_kit_impl
