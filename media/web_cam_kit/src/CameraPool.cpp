/*
 * Forwards the public static calls to CameraPoolImpl. Only registering a listener needs its single
 * instance, which is created when absent.
 */
#include "CameraPool.h"

#include "impl/CameraPoolImpl.h"

void CameraPool::addCameraListener(CameraListener *cameraListener)
{
    web_cam_kit_impl::CameraPoolImpl::instance()->addCameraListener(cameraListener);
}

MediaDeviceInfoList CameraPool::availableCameras()
{
    return web_cam_kit_impl::CameraPoolImpl::availableCameras();
}

void CameraPool::openCameraEffectsSystemUI(const MediaDeviceInfo &camera)
{
    web_cam_kit_impl::CameraPoolImpl::openCameraEffectsSystemUI(camera);
}
