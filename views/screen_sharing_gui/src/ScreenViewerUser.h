#pragma once

#include <QImage>
#include <QString>

// One user who views my shared screen; userId -1 is the empty viewer of an unknown id.
class ScreenViewerUser
{
public:
    ScreenViewerUser() = default;
    ScreenViewerUser(qint64 userId, const QString &displayName, const QImage &picture)
        : userId(userId)
        , displayName(displayName)
        , picture(picture)
    {
    }

    bool isEmpty() const { return userId == -1; }

    qint64 userId = -1;
    QString displayName;
    QImage picture;
};
