#pragma once

#include "UserPictureOptions.h"

#include <QImage>
#include <QObject>

class QWidget;
class ViewContext;

// The live picture of one user as seen in one room, for one widget: the camera video while
// the user streams it into the room, my own local camera frame, the latest camera
// snapshot, or else the stored picture, with the overlays its options ask for. Every
// change that concerns the picture (the widget's size, the user, the membership, presence,
// intercom, ping times, camera frames) draws it anew on the global thread pool, after which
// userPictureChanged asks the widget to paint. GUI thread only.
class UserPictureFeeder : public QObject
{
    Q_OBJECT

public:
    // Room id -1 when the picture belongs to no room. The widget usually passes itself as
    // both the widget to feed and the parent.
    static UserPictureFeeder *createImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *widget,
                                         QObject *parent);

    // Options equal to the current ones change nothing; others draw once, after the
    // current turn of the event loop.
    virtual void setUserPictureOptions(const UserPictureOptions &options) = 0;
    virtual const UserPictureOptions &userPictureOptions() const = 0;
    // The latest finished picture; null until the first one (and when the widget leaves
    // no room for it).
    virtual const QImage &userPicture() const = 0;

signals:
    void userPictureChanged();

protected:
    using QObject::QObject;
};
