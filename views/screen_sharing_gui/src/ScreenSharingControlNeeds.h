#pragma once

#include "ScreenViewerUser.h"

#include "prime/FlatSet.h"

#include <QList>
#include <QObject>

// What the control window asks of its host (the screen sharer): the viewers of my
// screen and the remote-control grants, which the host keeps.
class ScreenSharingControlNeeds : public QObject
{
    Q_OBJECT

public:
    explicit ScreenSharingControlNeeds(QObject *parent);
    ~ScreenSharingControlNeeds() override;

    // The empty viewer for an unknown id.
    virtual ScreenViewerUser screenViewerUser(qint64 userId) const = 0;
    // My own user left out.
    virtual QList<ScreenViewerUser> screenViewerUsers() const = 0;
    // Empty: nobody has remote control.
    virtual FlatSet<qint64> screenViewerWithRemoteControlUserIds() const = 0;
    virtual void setRemoteControlEnabledForScreenViewerUser(qint64 userId, bool enabled) = 0;

signals:
    // A viewer appeared, left or changed name or picture.
    void screenViewerUserChanged(qint64 userId);
    // The grants changed or must be read again.
    void screenViewerWithRemoteControlUserIdsChanged();
};
