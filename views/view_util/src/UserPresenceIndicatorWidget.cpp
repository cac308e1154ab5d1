/*
 * Shows a user's status icon in a fixed-size widget and caches the rendered image. A null m_image
 * means stale: an icon change or a resize clears it, and the next paint event renders it again.
 */
#include "UserPresenceIndicatorWidget.h"

#include "UserPresenceIcon.h"
#include "UserPresenceIndicatorDrawer.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"

#include <QPainter>

UserPresenceIndicatorWidget::UserPresenceIndicatorWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userPresenceIcon(new UserPresenceIcon(userId, viewContext->model(), this))
{
    setFixedSize(DpiInfo(this).dipToLogicalSize(22));
    connect(m_userPresenceIcon, &UserPresenceIcon::changed, this, &UserPresenceIndicatorWidget::onUserPresenceIconChanged);
}

QImage UserPresenceIndicatorWidget::drawImage() const
{
    return UserPresenceIndicatorDrawer(m_userPresenceIcon->icon().data())
        .createImage(qMin(width(), height()), devicePixelRatioF());
}

void UserPresenceIndicatorWidget::onUserPresenceIconChanged()
{
    // Only the cache is dropped here, so several changes before the next paint cost one rendering.
    m_image = QImage();
    update();
}

void UserPresenceIndicatorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cached image was made for the old size. No update() is needed, as Qt sends a paint event
    // after a resize.
    m_image = QImage();
}

void UserPresenceIndicatorWidget::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        m_image = drawImage();
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
