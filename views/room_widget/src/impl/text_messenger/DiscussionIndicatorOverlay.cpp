/*
 * Paints a frame on a transparent child widget that covers the messenger and follows its size
 * through an event filter.
 */
#include "impl/text_messenger/DiscussionIndicatorOverlay.h"

#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QEvent>
#include <QPainter>

namespace room_widget_impl {

DiscussionIndicatorOverlay::DiscussionIndicatorOverlay(QWidget *messenger)
    : QWidget(messenger)
{
    // Clicks must reach the pane and composer underneath, which this widget covers completely.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    messenger->installEventFilter(this);
    setGeometry(messenger->rect());
    raise();
}

bool DiscussionIndicatorOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Siblings added since the last raise() lie above the overlay, so it is raised again along
    // with the new size.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void DiscussionIndicatorOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(this)->accent(), &painter);
}

} // namespace room_widget_impl
