/*
 * Holds the camera choice of a profile as a plain value. Setting it opens no camera; it only
 * changes what toOpts writes and operator== compares.
 */
#pragma once

#include "application_config/TypedConfigSection.h"
#include "misc/MediaDeviceInfo.h"

// The camera of video calls, video streaming and camera shots; per profile.
class CameraConfig : public TypedConfigSection<CameraConfig>
{
public:
    static const QString ClassName;

    CameraConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const CameraConfig &other) const;
    bool operator!=(const CameraConfig &other) const { return !(*this == other); }

    const MediaDeviceInfo &cameraDevice() const { return m_cameraDevice; }
    void setCameraDevice(const MediaDeviceInfo &value) { m_cameraDevice = value; }

private:
    static const auto &fields();

    MediaDeviceInfo m_cameraDevice;
};
