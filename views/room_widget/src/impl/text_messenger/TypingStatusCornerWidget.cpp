/*
 * Keeps a typing pane in a box that floats over a message pane as its sibling. Moves and resizes
 * of either pane, and the typing pane's change signal, end in one geometry refresh, which also
 * shows or hides the box. The box's own resize then stretches the typing pane to fill it.
 */
#include "impl/text_messenger/TypingStatusCornerWidget.h"

#include "TypingStatusPane.h"
#include "dpi/DpiInfo.h"

#include <QEvent>
#include <QPainter>

namespace room_widget_impl {

TypingStatusCornerWidget::TypingStatusCornerWidget(TypingStatusPane *typingStatusPane, QWidget *textMessagePane)
    : QWidget(textMessagePane->parentWidget())
    , m_typingStatusPane(typingStatusPane)
    , m_textMessagePane(textMessagePane)
{
    m_typingStatusPane->setParent(this);
    m_typingStatusPane->show();
    m_textMessagePane->stackUnder(this);
    m_typingStatusPane->installEventFilter(this);
    m_textMessagePane->installEventFilter(this);
    connect(m_typingStatusPane, &TypingStatusPane::changed, this, &TypingStatusCornerWidget::refreshGeometry);
    refreshGeometry();
}

bool TypingStatusCornerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_typingStatusPane || watched == m_textMessagePane)
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        refreshGeometry();
    return QWidget::eventFilter(watched, event);
}

void TypingStatusCornerWidget::refreshGeometry()
{
    const DpiInfo dpi(this);
    const QSize size = m_typingStatusPane->minimumSizeHint()
                           .expandedTo(m_typingStatusPane->minimumSize())
                           .boundedTo(m_typingStatusPane->maximumSize());
    const QRect pane = m_textMessagePane->geometry();
    // QRect::bottom() is one less than the real edge, hence the + 1: a pane at top 0, 600 high,
    // with a box 20 high and one pixel per dip gives 599 + 1 - 2 - 20 = 578.
    setGeometry(pane.left() + dpi.dipToLogicalX(3), pane.bottom() + 1 - dpi.dipToLogicalY(2) - size.height(),
                size.width(), size.height());
    setVisible(m_typingStatusPane->isActive());
    if (isVisible())
        raise();
}

void TypingStatusCornerWidget::resizeEvent(QResizeEvent *)
{
    // The child's resize comes back through the event filter; setting an unchanged geometry sends
    // no further event, so it ends there.
    m_typingStatusPane->setGeometry(rect());
}

void TypingStatusCornerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Current, QPalette::Base));
    const double radius = DpiInfo(this).dipToLogicalX(3.0);
    painter.drawRoundedRect(rect(), radius, radius);
}

} // namespace room_widget_impl
