#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>

class ViewContext;

// The profile's users' stored pictures as finished images of a requested logical size,
// corner radius, device pixel ratio and outline colour. A request is answered at once:
// with the finished image, or with a transparent one of the right size while the real one
// is made on the global thread pool, after which userPictureChanged asks the views to
// paint again. Images unused for five minutes, and all images of a user whose stored
// picture changes, are dropped. GUI thread only.
class UserPictureCache : public QObject
{
    Q_OBJECT

public:
    // The context's cache, created as its child on first use.
    static UserPictureCache *instance(ViewContext *viewContext);

    // Valid until the entry is replaced or dropped: copy it before returning to the event
    // loop. An invalid border colour draws no outline.
    virtual const QImage &userPicture(qint64 userId, const QSize &size, double cornerRadius, double devicePixelRatio,
                                      const QColor &borderColor) = 0;

signals:
    // An image of the user was finished, or the user's images were dropped.
    void userPictureChanged(qint64 userId);

protected:
    using QObject::QObject;
};
