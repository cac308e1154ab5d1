#pragma once

#include "misc/MediaDeviceInfoList.h"

#include <QObject>

// Follows the system's cameras for one camera selector: the list, and the camera in use,
// which is the preferred one while it is attached and otherwise the nearest one.
class CameraDevicesWatcher : public QObject
{
    Q_OBJECT

public:
    static CameraDevicesWatcher *createImpl(QObject *parent);

    virtual MediaDeviceInfo currentCameraDevice() const = 0;
    virtual void setPreferredCameraDevice(const MediaDeviceInfo &camera) = 0;
    virtual MediaDeviceInfoList availableCameraDevices() const = 0;
    // Whether the list last seen holds a camera besides the system-default entry. Up to
    // date when availableCameraDevicesChanged() is emitted.
    virtual bool hasCameraDevices() const = 0;

signals:
    void availableCameraDevicesChanged();
    void currentCameraDeviceChanged();

protected:
    using QObject::QObject;
};
