#pragma once

#include "misc/MediaDeviceInfoList.h"

class CameraListener;

// The process-wide set of open cameras. One device serves all its listeners.
class CameraPool
{
public:
    // Registers the listener once; it is unregistered by its destruction.
    static void addCameraListener(CameraListener *cameraListener);
    // The default entry first, then every camera found.
    static MediaDeviceInfoList availableCameras();
    static void openCameraEffectsSystemUI(const MediaDeviceInfo &camera);
};
