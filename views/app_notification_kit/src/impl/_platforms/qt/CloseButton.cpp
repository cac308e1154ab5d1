/*
 * Paints the button by hand: a translucent cross in the palette's text colour, over a rounded
 * background while hovered or pressed.
 */
#include "impl/_platforms/qt/CloseButton.h"

#include <QPainter>

namespace app_notification_kit_impl {

void CloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool isHovered = underMouse();
    QColor glyph = palette().color(QPalette::Text);
    glyph.setAlphaF(isHovered ? 0.85 : 0.40);
    // isDown() counts by itself, since the space key can press the button without the mouse over
    // it.
    if (isHovered || isDown()) {
        QColor fill = glyph;
        fill.setAlphaF(isDown() ? 0.16 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 3, 3, Qt::AbsoluteSize);
    }
    painter.setPen(QPen(glyph, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // Fixed coordinates: the strokes are centred only in a button of 20 by 20.
    painter.drawLine(QPointF(5, 5), QPointF(15, 15));
    painter.drawLine(QPointF(15, 5), QPointF(5, 15));
}

} // namespace app_notification_kit_impl
