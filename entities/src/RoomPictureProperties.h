#pragma once

#include <QByteArray>
#include <QString>

// The (empty) properties of a room picture; stored and carried as empty bytes.
class RoomPictureProperties
{
public:
    RoomPictureProperties() = default;

    friend bool operator==(const RoomPictureProperties &, const RoomPictureProperties &) { return true; }
    friend bool operator!=(const RoomPictureProperties &, const RoomPictureProperties &) { return false; }

    QString toString() const;

    QByteArray toByteArray() const { return QByteArray(); }
    static RoomPictureProperties fromByteArray(const QByteArray &serializedForm);
};
