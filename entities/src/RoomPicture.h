/*
 * Carries a room's image bytes with their properties and times as one value without setters. A
 * default-constructed picture is null, and the full constructor makes a non-null one, so isNull()
 * tells a missing picture from one with empty data.
 */
#pragma once

#include "RoomPictureProperties.h"

#include <QByteArray>
#include <QString>

// The picture of a room: its encoded image.
class RoomPicture
{
public:
    RoomPicture() = default;
    RoomPicture(long long roomId, const QByteArray &imageData, const RoomPictureProperties &properties,
                long long createdUtcMillis, long long lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    long long roomId() const { return m_roomId; }
    const QByteArray &imageData() const { return m_imageData; }
    const RoomPictureProperties &properties() const { return m_properties; }
    long long createdUtcMillis() const { return m_createdUtcMillis; }
    long long lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // Compares the image bytes as well, which can take time proportional to the image size when
    // two equal pictures hold separate copies. The cheaper null flag and id come first and end the
    // test early.
    friend bool operator==(const RoomPicture &a, const RoomPicture &b)
    {
        return a.m_isNull == b.m_isNull && a.m_roomId == b.m_roomId && a.m_imageData == b.m_imageData
            && a.m_properties == b.m_properties && a.m_createdUtcMillis == b.m_createdUtcMillis
            && a.m_lastModifiedUtcMillis == b.m_lastModifiedUtcMillis;
    }
    friend bool operator!=(const RoomPicture &a, const RoomPicture &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    long long m_roomId = 0;
    QByteArray m_imageData;
    RoomPictureProperties m_properties;
    long long m_createdUtcMillis = 0;
    long long m_lastModifiedUtcMillis = 0;
};
