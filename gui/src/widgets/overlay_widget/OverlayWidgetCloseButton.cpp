/*
 * Places a floating button over its parent overlay and supplies the colours that show its state.
 * The constructor installs the button as an event filter on the overlay, so a resize of the
 * overlay runs adjustGeometry again.
 */
#include "widgets/overlay_widget/OverlayWidgetCloseButton.h"

#include "glyphs/Glyphs.h"

#include <QEvent>

OverlayWidgetCloseButton::OverlayWidgetCloseButton(QWidget *overlay)
    : MButton(overlay)
{
    setStyle(OverlayWidgetFloatingButtonStyle::global());
    setIcon(Glyphs::windowClose());
    if (overlay) {
        // Deletion is deferred because the button is a child of the overlay: an immediate delete
        // would destroy it while its own clicked signal is still being emitted.
        connect(this, &MButton::clicked, overlay, &QObject::deleteLater);
        overlay->installEventFilter(this);
    }
    show();
    adjustGeometry();
}

void OverlayWidgetCloseButton::adjustGeometry()
{
    QWidget *overlay = parentWidget();
    if (!overlay) {
        qCritical() << "parentWidget == nullptr";
        return;
    }
    const QSize s = minimumSizeHint();
    // Half the average side: a 48 by 48 hint gives a gap of 24.
    const int gap = (s.width() + s.height()) / 4;
    setGeometry(overlay->width() - width() - gap, gap, s.width(), s.height());
}

bool OverlayWidgetCloseButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustGeometry();
    else if (!watched->isWidgetType())
        qCritical() << "parentWidget == nullptr";
    return MButton::eventFilter(watched, event);
}

OverlayWidgetFloatingButtonStyle *OverlayWidgetFloatingButtonStyle::global()
{
    static OverlayWidgetFloatingButtonStyle style;
    return &style;
}

QColor OverlayWidgetFloatingButtonStyle::bgColor(const MButton *button) const
{
    // Alpha is 96 at rest, 128 when hovered or pressed, 160 with both.
    int alpha = 96;
    if (button->testAttribute(Qt::WA_UnderMouse))
        alpha += 32;
    if (button->isDown())
        alpha += 32;
    return QColor(0x80, 0x80, 0x80, alpha);
}

QColor OverlayWidgetFloatingButtonStyle::textColor(const MButton *button) const
{
    int alpha = 255;
    if (!button->testAttribute(Qt::WA_UnderMouse))
        alpha -= 32;
    if (!button->isDown())
        alpha -= 32;
    QColor color(Qt::white);
    color.setAlpha(alpha);
    return color;
}

QColor OverlayWidgetFloatingButtonStyle::iconColor(const MButton *button) const
{
    return textColor(button);
}
