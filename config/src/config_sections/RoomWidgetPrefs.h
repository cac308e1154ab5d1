#pragma once

#include "serialization/ArgList.h"

#include <QRect>
#include <QString>

// What the user adjusted in one room's widget. Stored as the hexadecimal text of an
// ArgList: Int64 room id, Rect control geometry, Int8 picture quality, Bool side bar
// visible, Int32 side bar width.
class RoomWidgetPrefs
{
public:
    RoomWidgetPrefs() = default;
    RoomWidgetPrefs(qint64 roomId, const QRect &screenSharingControlGeometry, qint8 screenSharingPictureQuality,
                    bool isRoomSideBarVisible, int roomSideBarWidthInDip);

    bool isNull() const { return m_isNull; }

    ArgList toArgs() const;
    QString toHexString() const;
    static bool fromArgs(const ArgList &args, RoomWidgetPrefs *prefs);
    static bool fromHexString(const QString &hexString, RoomWidgetPrefs *prefs);

    bool operator==(const RoomWidgetPrefs &other) const;
    bool operator!=(const RoomWidgetPrefs &other) const { return !(*this == other); }

    bool m_isNull = true;
    qint64 m_roomId = 0;
    QRect m_screenSharingControlGeometry;
    qint8 m_screenSharingPictureQuality = 0;
    bool m_isRoomSideBarVisible = false;
    int m_roomSideBarWidthInDip = 0;
};
