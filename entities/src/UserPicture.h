/*
 * Holds a user's image bytes with their properties and two UTC times in milliseconds. There are no
 * setters: a picture is either default-built and null or filled in one go by the five-argument
 * constructor, and it changes later by assignment of a whole object.
 */
#pragma once

#include "UserPictureProperties.h"

#include <QByteArray>
#include <QString>

// A user's picture, synchronised apart from the user.
class UserPicture
{
public:
    UserPicture() = default;
    UserPicture(qint64 userId, const QByteArray &imageData, const UserPictureProperties &properties,
                qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QByteArray &imageData() const { return m_imageData; }
    const UserPictureProperties &properties() const { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    QString toString() const;

private:
    // Tells a default picture from one built with user id 0 and empty data.
    bool m_isNull = true;
    qint64 m_userId = 0;
    QByteArray m_imageData;
    UserPictureProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};
