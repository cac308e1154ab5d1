/*
 * Lets the user pick a camera and shows its live picture. The watcher decides which camera is
 * current, the bar displays and changes it, and a listener registered with the camera pool sends
 * frames to the viewport. The listener exists to feed the preview, so it is made when the widget
 * is shown, replaced when the camera changes and deleted when the widget is hidden.
 */
#include "impl/SelectCameraWidgetImpl.h"

#include "impl/CameraDevicesBar.h"
#include "impl/CameraViewportWidget.h"
#include "impl/Msg.h"

#include "CameraDevicesWatcher.h"
#include "CameraListener.h"
#include "CameraListenerConfig.h"
#include "CameraPool.h"
#include "FrameRate.h"

#include <QBoxLayout>

namespace media_device_view_kit_impl {

SelectCameraWidgetImpl::SelectCameraWidgetImpl(QWidget *parent)
    : SelectCameraWidget(parent)
    , m_watcher(CameraDevicesWatcher::createImpl(this))
    , m_devicesBar(new CameraDevicesBar(m_watcher, this))
    , m_viewport(new CameraViewportWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_devicesBar, 0);
    layout->addWidget(m_viewport, 1);
    connect(m_watcher, &CameraDevicesWatcher::currentCameraDeviceChanged, this, [this] {
        // The listener is replaced first, so receivers of currentCameraChanged already find the
        // one for the new camera.
        recreateCameraListener();
        emit currentCameraChanged();
    });
    connect(m_watcher, &CameraDevicesWatcher::availableCameraDevicesChanged, this,
            &SelectCameraWidgetImpl::updatePlaceholder);
    // The signal covers later changes only; the list the watcher found while it was created needs
    // this call.
    updatePlaceholder();
}

void SelectCameraWidgetImpl::updatePlaceholder()
{
    m_viewport->setPlaceholderText(m_watcher->hasCameraDevices() ? QString() : Msg::no_camera());
}

MediaDeviceInfo SelectCameraWidgetImpl::currentCamera() const
{
    return m_watcher->currentCameraDevice();
}

void SelectCameraWidgetImpl::setCurrentCamera(const MediaDeviceInfo &device)
{
    // Sets only a preference. currentCameraChanged follows through the watcher if the camera in
    // use really changes.
    m_watcher->setPreferredCameraDevice(device);
}

void SelectCameraWidgetImpl::showEvent(QShowEvent *event)
{
    SelectCameraWidget::showEvent(event);
    recreateCameraListener();
}

void SelectCameraWidgetImpl::hideEvent(QHideEvent *event)
{
    SelectCameraWidget::hideEvent(event);
    // The QPointer becomes null by itself, and deleting null when there is no listener does
    // nothing.
    delete m_listener.data();
}

void SelectCameraWidgetImpl::recreateCameraListener()
{
    if (m_listener)
        delete m_listener.data();
    // A camera change while hidden ends here; showEvent later makes a listener for the camera that
    // is current then.
    if (!isVisible())
        return;
    CameraListenerConfig config;
    config.setCamera(m_watcher->currentCameraDevice())
        .setFrameSize(QSize(1280, 720))
        .setFrameRate(av_media_kit::FrameRate::createFrom(25.0))
        .setPreprocessImageHint(true);
    m_listener = CameraListener::createFrom(config, this);
    // Connected before the listener joins the pool, so that no early frame is missed.
    connect(m_listener, &CameraListener::videoFrameReady, m_viewport, &CameraViewportWidget::setVideoFrame);
    CameraPool::addCameraListener(m_listener);
}

} // namespace media_device_view_kit_impl
