/*
 * Matches in two passes over the list, so an exact match further down beats an earlier device that
 * merely has the same name.
 */
#include "misc/MediaDeviceInfoList.h"

MediaDeviceInfo MediaDeviceInfoList::findNearestMediaDeviceInfoTo(const MediaDeviceInfo &wanted) const
{
    if (isEmpty())
        return MediaDeviceInfo();
    if (wanted.isDefault())
        return first();
    for (const MediaDeviceInfo &info : *this) {
        if (info == wanted)
            return info;
    }
    for (const MediaDeviceInfo &info : *this) {
        if (info.name() == wanted.name())
            return info;
    }
    return first();
}
