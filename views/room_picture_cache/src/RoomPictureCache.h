#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

class ViewContext;

// The profile's room pictures as ready-to-paint images of a requested logical size,
// corner radius and device pixel ratio; a room without a picture gets the placeholder
// with its name's abbreviation. A request is answered at once: with the image, or with a
// transparent one while the real one is made on the global thread pool, after which
// roomPictureChanged asks the views to paint again. Images unused for five minutes are
// dropped. GUI thread only.
class RoomPictureCache : public QObject
{
    Q_OBJECT

public:
    // The context's cache, created as its child on first use.
    static RoomPictureCache *instance(ViewContext *viewContext);

    virtual QImage roomPicture(qint64 roomId, const QSize &size, double cornerRadius, double devicePixelRatio) = 0;

signals:
    // The room's picture became ready or changed: ask again.
    void roomPictureChanged(qint64 roomId);

protected:
    using QObject::QObject;
};
