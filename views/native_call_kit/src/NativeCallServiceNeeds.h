#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

// What a platform call service may ask of the client about the users of a call; the
// server id tells the profile.
class NativeCallServiceNeeds : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    virtual QString userDisplayName(const QByteArray &serverId, qint64 userId) const = 0;
    virtual QImage userPicture(const QByteArray &serverId, qint64 userId) const = 0;
};
