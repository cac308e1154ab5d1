/*
 * Declares the camera selector, which joins a camera watcher, a device bar and a preview that runs
 * only for a shown widget.
 */
#pragma once

#include "SelectCameraWidget.h"

#include <QPointer>

class CameraDevicesWatcher;
#include "CameraListener.h"

namespace media_device_view_kit_impl {

class CameraDevicesBar;
class CameraViewportWidget;

class SelectCameraWidgetImpl : public SelectCameraWidget
{
    Q_OBJECT

public:
    explicit SelectCameraWidgetImpl(QWidget *parent);

    MediaDeviceInfo currentCamera() const override;
    void setCurrentCamera(const MediaDeviceInfo &device) override;

    CameraDevicesWatcher *watcher() const { return m_watcher; }
    CameraDevicesBar *devicesBar() const { return m_devicesBar; }
    CameraListener *cameraListener() const { return m_listener; }
    CameraViewportWidget *viewport() const { return m_viewport; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void recreateCameraListener();
    void updatePlaceholder();

    // Must stay declared before m_devicesBar, whose constructor already reads the watcher; members
    // are initialised in this order.
    CameraDevicesWatcher *m_watcher;
    CameraDevicesBar *m_devicesBar;
    // Null until the widget is first shown and again after it is hidden, so users of
    // cameraListener() have to expect null.
    QPointer<CameraListener> m_listener;
    CameraViewportWidget *m_viewport;
};

} // namespace media_device_view_kit_impl
