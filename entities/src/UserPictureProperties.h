#pragma once

#include <QByteArray>
#include <QString>

// The property bag of a user picture; it has no fields yet but keeps a byte form of its own.
class UserPictureProperties
{
public:
    QByteArray toByteArray() const { return QByteArray(); }
    static UserPictureProperties fromByteArray(const QByteArray &) { return UserPictureProperties(); }

    bool operator==(const UserPictureProperties &) const { return true; }
    bool operator!=(const UserPictureProperties &) const { return false; }

    QString toString() const;
};
