/*
 * Lays out and paints a row of user pictures from the set of ids. The setters ask for a new layout
 * and a repaint, and paintEvent has arrangement work out for the current width which users get a
 * picture, what the badge counts and how far apart the images stand. Picture changes reported by
 * the cache only repaint, since they do not affect the layout.
 */
#include "OverlappingUserPicturesWidget.h"

#include "CaptionCache.h"
#include "UserPictureCache.h"
#include "dpi/DpiInfo.h"

#include <QPainter>

#include <algorithm>

OverlappingUserPicturesWidget::OverlappingUserPicturesWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    setMinimumHeight(DpiInfo(this).dipToLogicalY(16));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(UserPictureCache::instance(m_viewContext), &UserPictureCache::userPictureChanged, this,
            &OverlappingUserPicturesWidget::onUserPictureChanged);
}

void OverlappingUserPicturesWidget::setUserIds(const FlatSet<qint64> &userIds)
{
    if (userIds == m_userIds)
        return;
    m_userIds = userIds;
    // The preferred width depends on the number of users, so the layout must ask for it again.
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
    // Room for one picture is kept even for an empty set. Three pictures of 20 take 60 plus two
    // gaps of 20 / 8 = 2, so 64.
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
    // Tests the whole set, so a user counted in the badge causes a repaint too.
    if (m_userIds.contains(userId))
        update();
}

OverlappingUserPicturesWidget::Arrangement OverlappingUserPicturesWidget::arrangement(int width) const
{
    Arrangement result;
    const int n = int(m_userIds.size());
    if (n == 0)
        return result;
    // The furthest left edge at which the last image still fits, which is 0 when the widget is
    // narrower than one picture.
    const int available = std::max(0, width - pictureSize());
    const int minimumStep = std::max(1, DpiInfo(this).dipToLogicalX(8));
    // With width 100, pictures of 20 and a smallest step of 8, available is 80 and 80 / 8 + 1 = 11
    // images fit.
    const int fitting = available / minimumStep + 1;
    const int hidden = std::max(0, n - fitting);
    // The badge takes a place itself, so one more user gives way to it. With 15 users and 11
    // places, hidden is 4, 10 pictures remain and the badge counts 5.
    const int pictures = hidden == 0 ? n : std::max(0, n - hidden - 1);
    auto it = m_userIds.begin();
    for (int i = 0; i < pictures; ++i, ++it)
        result.pictureUserIds.append(*it);
    result.badgeCount = hidden == 0 ? 0 : hidden + 1;
    const int images = pictures + (result.badgeCount > 0 ? 1 : 0);
    // Spreads the images over the full width: three users at the preferred 64 get 44 / 2 = 22, a
    // picture and its gap. The lower bound of 1 avoids dividing by zero for a single image.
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
    UserPictureCache *cache = UserPictureCache::instance(m_viewContext);
    int index = 0;
    for (const qint64 userId : arranged.pictureUserIds) {
        const QImage picture = cache->userPicture(userId, QSize(p, p), p / 2.0, ratio, QColor(0, 0, 0, 64));
        // Later images are painted over earlier ones, so the badge, drawn last, is not covered.
        painter.drawImage(QPointF(index * arranged.step, 0), picture);
        ++index;
    }
    if (arranged.badgeCount > 0) {
        // The caption is requested in device pixels and then given the ratio, so it covers p
        // logical pixels like the pictures.
        const int side = qRound(p * ratio);
        QImage badge = CaptionCache::global()->captionImage(QLatin1Char('+') + QString::number(arranged.badgeCount),
                                                            QSize(side, side));
        badge.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(index * arranged.step, 0), badge);
    }
}
