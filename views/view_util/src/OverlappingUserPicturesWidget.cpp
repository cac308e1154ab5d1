/*
 * Paints a row of user pictures that move closer together as the width shrinks, and replaces those
 * that no longer fit with a "+N" badge. Setters store the value and request both layout and
 * repaint; painting asks arrangement() for the users to show, the badge count and the step between
 * left edges. Sizes are converted from dip on each use, so nothing derived is cached here.
 */
#include "OverlappingUserPicturesWidget.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/UserInitialsPictureDrawer.h"
#include "palette/MPalette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

OverlappingUserPicturesWidget::OverlappingUserPicturesWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    setMinimumHeight(DpiInfo(this).dipToLogicalY(16));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OverlappingUserPicturesWidget::setUserIds(const FlatSet<qint64> &userIds)
{
    if (userIds == m_userIds)
        return;
    m_userIds = userIds;
    // The new set can change the size hint, which the layout must learn of; update() is still
    // needed because an unchanged size alone would not cause a repaint.
    updateGeometry();
    update();
}

void OverlappingUserPicturesWidget::setUserPictureSizeInDip(int size)
{
    if (size == m_userPictureSizeInDip)
        return;
    m_userPictureSizeInDip = size;
    updateGeometry();
    update();
}

int OverlappingUserPicturesWidget::pictureSize() const
{
    return DpiInfo(this).dipToLogicalY(m_userPictureSizeInDip);
}

QSize OverlappingUserPicturesWidget::sizeHint() const
{
    const int p = pictureSize();
    const int n = int(m_userIds.size());
    // An empty set still takes the width of one picture. From two users on, an eighth of a picture
    // is added per gap: three pictures of 16 give 3 * 16 + 2 * 2 = 52.
    int width = std::max(n, 1) * p;
    if (n >= 2)
        width += (n - 1) * (p / 8);
    return QSize(width, p);
}

QSize OverlappingUserPicturesWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(m_userPictureSizeInDip);
}

void OverlappingUserPicturesWidget::onUserPictureChanged(qint64 userId)
{
    // The binary search relies on the set iterating in ascending order.
    if (std::binary_search(m_userIds.begin(), m_userIds.end(), userId))
        update();
}

OverlappingUserPicturesWidget::Arrangement OverlappingUserPicturesWidget::arrangement(int width) const
{
    Arrangement result;
    const int n = int(m_userIds.size());
    if (n == 0)
        return result;
    const int p = pictureSize();
    // The distance the left edges can spread over, since the last picture needs its full width. It
    // is 0 when the widget is narrower than one picture, which leaves room for one image.
    const int available = std::max(0, width - p);
    // At least 1, because it is the divisor on the next line.
    const int minimumStep = std::max(1, DpiInfo(this).dipToLogicalX(8));
    const int fitting = available / minimumStep + 1;
    const int hidden = std::max(0, n - fitting);
    // The badge takes a slot itself, so one more user gives way to it. With width 64, picture size
    // 24, minimum step 8 and 10 users, 40 / 8 + 1 = 6 fit and 4 are hidden: 5 pictures are drawn
    // and the badge counts 5.
    const int pictures = hidden == 0 ? n : std::max(0, n - hidden - 1);
    for (int i = 0; i < pictures; ++i)
        result.pictureUserIds.append(m_userIds.values().at(i));
    result.badgeCount = hidden == 0 ? 0 : hidden + 1;
    const int images = pictures + (result.badgeCount > 0 ? 1 : 0);
    // Spreads the images over the whole width, here 40 / 5 = 8 apart. A single image would make
    // the divisor 0, hence the lower bound of 1.
    result.step = double(available) / std::max(images - 1, 1);
    return result;
}

void OverlappingUserPicturesWidget::paintEvent(QPaintEvent *)
{
    if (m_userIds.isEmpty() || width() < 1 || height() < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Arrangement arranged = arrangement(width());
    const int p = pictureSize();
    const double ratio = devicePixelRatioF();
    // The images are made in device pixels, while the drawing positions below stay logical: size
    // 24 at ratio 1.5 gives 36 pixels.
    const int side = int(std::lround(p * ratio));
    const QColor outline(0, 0, 0, 64);
    Engine *engine = m_viewContext->model()->engine();
    int index = 0;
    for (const qint64 userId : arranged.pictureUserIds) {
        const User user = engine->userEngine()->findUserByUserId(userId);
        const QImage picture =
            view_util_impl::UserInitialsPictureDrawer::userPicture(userId, user.displayName(), side, ratio, outline);
        // Later pictures cover the right part of earlier ones, and the badge, drawn last, lies on
        // top.
        painter.drawImage(QPointF(index * arranged.step, 0), picture);
        ++index;
    }
    if (arranged.badgeCount > 0) {
        const MPalette *palette = MPalette::instance(this);
        const QImage badge = view_util_impl::UserInitialsPictureDrawer::badge(
            QLatin1Char('+') + QString::number(arranged.badgeCount), side, ratio, palette->bg(3), palette->text(0));
        painter.drawImage(QPointF(index * arranged.step, 0), badge);
    }
}
