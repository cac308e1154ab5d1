/*
 * Converts one room's preferences to an argument list and on to hexadecimal text, and back. Saving
 * runs toArgs() then toHexString(); loading runs the same stages in reverse, and each stage that
 * fails logs its input and returns false.
 */
#include "config_sections/RoomWidgetPrefs.h"

#include "prime/ByteArrayUtil.h"

#include <QDebug>

RoomWidgetPrefs::RoomWidgetPrefs(qint64 roomId, const QRect &screenSharingControlGeometry,
                                 qint8 screenSharingPictureQuality, bool isRoomSideBarVisible,
                                 int roomSideBarWidthInDip)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_screenSharingControlGeometry(screenSharingControlGeometry)
    , m_screenSharingPictureQuality(screenSharingPictureQuality)
    , m_isRoomSideBarVisible(isRoomSideBarVisible)
    , m_roomSideBarWidthInDip(roomSideBarWidthInDip)
{
}

// The position of each append is the index that fromArgs() reads, so both must change together.
// m_isNull is not written: whatever is read back counts as non-null.
ArgList RoomWidgetPrefs::toArgs() const
{
    ArgList args;
    args.appendInt64(m_roomId);
    args.appendRect(m_screenSharingControlGeometry);
    args.appendInt8(m_screenSharingPictureQuality);
    args.appendBool(m_isRoomSideBarVisible);
    args.appendInt32(m_roomSideBarWidthInDip);
    return args;
}

QString RoomWidgetPrefs::toHexString() const
{
    return QString::fromLatin1(toArgs().data().toHex());
}

bool RoomWidgetPrefs::fromArgs(const ArgList &args, RoomWidgetPrefs *prefs)
{
    // Reading goes into locals first, so a failure at any index leaves *prefs as it was. Arguments
    // after index 4 are not looked at.
    long long roomId = 0;
    QRect geometry;
    signed char quality = 0;
    bool isSideBarVisible = false;
    int sideBarWidth = 0;
    if (!args.getInt64(0, &roomId) || !args.getRect(1, &geometry) || !args.getInt8(2, &quality)
        || !args.getBool(3, &isSideBarVisible) || !args.getInt32(4, &sideBarWidth)) {
        qCritical() << "Wrong args:" << args.toString();
        return false;
    }
    *prefs = RoomWidgetPrefs(roomId, geometry, quality, isSideBarVisible, sideBarWidth);
    return true;
}

bool RoomWidgetPrefs::fromHexString(const QString &hexString, RoomWidgetPrefs *prefs)
{
    QByteArray bytes;
    if (!ByteArrayUtil::fromHex(hexString.toUtf8(), &bytes)) {
        qCritical() << "Wrong hexString:" << hexString;
        return false;
    }
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Wrong serializedArgs:" << QString::fromLatin1(bytes.toHex());
        return false;
    }
    return fromArgs(args, prefs);
}

// The null flag takes part: a default-constructed object differs from RoomWidgetPrefs(0, QRect(),
// 0, false, 0), although the other five fields match.
bool RoomWidgetPrefs::operator==(const RoomWidgetPrefs &other) const
{
    return m_isNull == other.m_isNull && m_roomId == other.m_roomId
        && m_screenSharingControlGeometry == other.m_screenSharingControlGeometry
        && m_screenSharingPictureQuality == other.m_screenSharingPictureQuality
        && m_isRoomSideBarVisible == other.m_isRoomSideBarVisible
        && m_roomSideBarWidthInDip == other.m_roomSideBarWidthInDip;
}
