/*
 * Paints one user's picture straight from the cache, which is asked again at every paint, so a
 * change of picture, size or margins needs no more than a repaint.
 */
#include "StaticUserPictureWidget.h"

#include "UserPictureCache.h"

#include <QPainter>

StaticUserPictureWidget::StaticUserPictureWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    setMinimumSize(16, 16);
    connect(UserPictureCache::instance(m_viewContext), &UserPictureCache::userPictureChanged, this,
            &StaticUserPictureWidget::onUserPictureChanged);
}

void StaticUserPictureWidget::setImageMargins(const QMargins &margins)
{
    if (margins == m_imageMargins)
        return;
    m_imageMargins = margins;
    update();
}

void StaticUserPictureWidget::onUserPictureChanged(qint64 userId)
{
    // The cache reports changes for other users as well; those are ignored.
    if (userId == m_userId)
        update();
}

void StaticUserPictureWidget::paintEvent(QPaintEvent *)
{
    // The margins are taken off in logical pixels: a width of 40 with 4 on each side leaves 32.
    // The corner radius below still uses the full widget, so 40 x 30 gives 30.
    const QSize size(width() - m_imageMargins.left() - m_imageMargins.right(),
                     height() - m_imageMargins.top() - m_imageMargins.bottom());
    const QImage image = UserPictureCache::instance(m_viewContext)
                             ->userPicture(m_userId, size, qMin(width(), height()), devicePixelRatioF(), QColor());
    QPainter painter(this);
    painter.drawImage(QPoint(m_imageMargins.left(), m_imageMargins.top()), image);
}
