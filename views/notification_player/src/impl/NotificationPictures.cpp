/*
 * Makes the round pictures shown in notifications. A picture is looked up through the engine,
 * decoded with limits on its size, replaced by a placeholder drawn from the name if that yields
 * nothing, and last cropped, scaled and rounded. The room function falls back on the user
 * function, and the profile function first has to find a view context to work with.
 */
#include "impl/NotificationPictures.h"

#include "Engine.h"
#include "Model.h"
#include "PlaceholderDrawer.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "ViewContext.h"
#include "ViewUtil.h"
#include "image/ImageUtil.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QWidget>

namespace notification_player_impl {

namespace {

// Stored picture bytes (from the server) decoded upright, no larger than a notification
// needs: pictures that declare an outsized side are refused, big ones read scaled down.
QImage decodeStoredPicture(const QByteArray &data)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size is asked for before any pixels are decoded, so an outsized picture costs no memory
    // for its pixels. A format that cannot tell its size is refused too.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > ViewUtil::MaxDecodedPictureSide
        || declared.height() > ViewUtil::MaxDecodedPictureSide)
        return QImage();
    const int shortSide = qMin(declared.width(), declared.height());
    // Leaves the short side at 256 pixels, twice what is needed, for the smooth scaling later. For
    // 1024 x 512 the factor is 256 / 512 = 0.5, which gives 512 x 256. Taking the shorter side
    // makes this hold also for pictures that are turned by 90 degrees after reading.
    if (shortSide > 2 * NotificationPictureSide)
        reader.setScaledSize(declared.scaled(declared * (2.0 * NotificationPictureSide / shortSide), Qt::KeepAspectRatio));
    return reader.read();
}

QImage prepareNotificationPicture(QImage image)
{
    if (image.isNull())
        return image;
    // Cropping to a square first keeps the scaling, which ignores the aspect ratio, from
    // distorting the picture. A corner radius of 64 on a side of 128 then makes a circle.
    image = ImageUtil::centerCrop(image, 1.0)
                .scaled(NotificationPictureSide, NotificationPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return ImageUtil::roundedImage(image, NotificationPictureSide / 2);
}

QImage placeholder(const QString &name)
{
    return PlaceholderDrawer::draw(name, QSize(NotificationPictureSide, NotificationPictureSide), QImage());
}

} // namespace

QImage notificationUserPicture(ViewContext *viewContext, qint64 userId)
{
    if (!viewContext)
        return QImage();
    Engine *engine = viewContext->model()->engine();
    QImage image = decodeStoredPicture(engine->userPictureEngine()->findUserPictureByUserId(userId).imageData());
    // Missing, refused and undecodable pictures all arrive here as a null image.
    if (image.isNull()) {
        const User user = engine->userEngine()->findUserByUserId(userId);
        if (user.isNull())
            return QImage();
        image = placeholder(user.displayName());
    }
    return prepareNotificationPicture(image);
}

QImage notificationPicture(ViewContext *viewContext, qint64 roomId, qint64 userId)
{
    if (!viewContext)
        return QImage();
    Engine *engine = viewContext->model()->engine();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull() || room.roomType() == RoomType::Private)
        return notificationUserPicture(viewContext, userId);
    QImage image = decodeStoredPicture(engine->roomPictureEngine()->findRoomPictureByRoomId(roomId).imageData());
    if (image.isNull()) {
        const QString name = viewContext->model()->roomDisplayName(roomId);
        if (name.isEmpty())
            return QImage();
        image = placeholder(name);
    }
    return prepareNotificationPicture(image);
}

QImage currentUserNotificationPicture(Profile *profile)
{
    if (!profile)
        return QImage();
    // The search covers only contexts that are descendants of a top-level window, and the first
    // one with this very profile object wins.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (ViewContext *context : window->findChildren<ViewContext *>()) {
            if (context->profile() == profile)
                return notificationUserPicture(context, context->model()->myUserId());
        }
    }
    return QImage();
}

} // namespace notification_player_impl
