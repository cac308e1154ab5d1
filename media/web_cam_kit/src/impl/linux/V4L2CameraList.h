#pragma once

#include "misc/MediaDeviceInfoList.h"

#include <QString>

namespace web_cam_kit_impl {

// The Video4Linux2 nodes named in sysfs, each with the id "/dev/<entry>".
class V4L2CameraList
{
public:
    static MediaDeviceInfoList availableCameras();

    static QString sysfsRoot();
    // Tests read a temporary tree instead of "/sys/class/video4linux"; an empty text
    // restores it.
    static void setSysfsRoot(const QString &root);
};

} // namespace web_cam_kit_impl
