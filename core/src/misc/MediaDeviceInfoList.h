#pragma once

#include <QList>

#include "misc/MediaDeviceInfo.h"

// The present devices, in the media back end's order.
class MediaDeviceInfoList : public QList<MediaDeviceInfo>
{
public:
    using QList<MediaDeviceInfo>::QList;
    MediaDeviceInfoList() = default;
    MediaDeviceInfoList(const QList<MediaDeviceInfo> &list) : QList<MediaDeviceInfo>(list) {}

    // The wanted device if present, else one of the same name, else the first; the
    // default device for an empty list.
    MediaDeviceInfo findNearestMediaDeviceInfoTo(const MediaDeviceInfo &wanted) const;
};
