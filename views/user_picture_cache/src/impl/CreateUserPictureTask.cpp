/*
 * Turns the copied user data into one finished image on a pool thread and hands it over through
 * the done signal. The work runs inside ExecutionMonitor. All drawing counts in device pixels, so
 * the device pixel ratio is put on the image only at the end.
 */
#include "impl/CreateUserPictureTask.h"

#include "ExecutionMonitor.h"
#include "UserPicturePlaceholderDrawer.h"
#include "ViewUtil.h"
#include "image/ImageUtil.h"

#include <QPainter>

namespace user_picture_cache_impl {

CreateUserPictureTask::CreateUserPictureTask(const UserPictureCacheKey &key, const User &user,
                                             const UserPicture &userPicture)
    : m_key(key)
    , m_user(user)
    , m_userPicture(userPicture)
{
    // The pool deletes the task after run, so whoever starts it must not use the pointer
    // afterwards.
    setAutoDelete(true);
}

void CreateUserPictureTask::run()
{
    ExecutionMonitor::execute([this] { runMonitored(); });
}

void CreateUserPictureTask::runMonitored()
{
    emit done(m_key, createUserPicture());
}

QImage CreateUserPictureTask::createUserPicture() const
{
    const QSize pixelSize = m_key.pixelSize();
    QImage image = ViewUtil::decodePicture(m_userPicture.imageData());
    if (image.isNull())
        image = UserPicturePlaceholderDrawer::draw(m_user.displayName(), pixelSize);
    if (image.isNull())
        return image;
    // The exact size wins over the proportions: a 50x40 picture for a 64x64 result is stretched in
    // height.
    image = image.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const double dpr = m_key.devicePixelRatio();
    const QSize &size = m_key.size();
    // Capped at the shorter logical side, then scaled: 32x32 with radius 16 at ratio 2 gives 32,
    // half of the 64 pixel side.
    const double radius = dpr * qMin(m_key.cornerRadius(), double(qMin(size.width(), size.height())));
    if (radius > 0)
        image = ImageUtil::roundedImage(image, radius);

    if (m_key.borderColor().isValid() && !image.isNull()) {
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // With ratio 1 the painter's units are device pixels, so the pen is one device pixel wide.
        image.setDevicePixelRatio(1);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_key.borderColor(), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards centres the pen on the outermost pixels. For 20 pixels the outline
        // runs from 0.5 to 19.5, and a radius of 20 is cut to 9.5.
        const QRectF outline = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double outlineRadius = qMax(0.0, qMin(radius, qMin(outline.width(), outline.height()) / 2));
        if (outlineRadius > 0)
            painter.drawRoundedRect(outline, outlineRadius, outlineRadius, Qt::AbsoluteSize);
        else
            painter.drawRect(outline);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace user_picture_cache_impl
