/*
 * Draws one tab, an optional icon and text above a bottom line, and reports when it becomes
 * active. A click goes through the watcher to setActive(), which repaints the tab and emits
 * activated(). The size hints and the painting share the same content measurement, so at its
 * preferred size the text fits; in less room it is elided.
 */
#include "impl/WhatToShareTabWidget.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/MouseClickWatcherEvent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace screen_sharing_wizard_impl {

namespace {

constexpr QSize iconSizeInDip(24, 24);
constexpr QMargins paddingsInDip(15, 9, 15, 10);
// Only the side paddings shrink, so a tab can get narrower but its padded height stays the same.
constexpr QMargins minPaddingsInDip(2, 9, 2, 10);
constexpr int iconTextGapInDip = 5;
const QColor activeColor(0x11, 0x92, 0xF2);

QMargins toLogical(const DpiInfo &dpi, const QMargins &m)
{
    return QMargins(dpi.dipToLogicalX(m.left()), dpi.dipToLogicalY(m.top()), dpi.dipToLogicalX(m.right()),
                    dpi.dipToLogicalY(m.bottom()));
}

} // namespace

WhatToShareTabWidget::WhatToShareTabWidget(const SvgIcon &icon, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    FontUtil::stepFontSize(2, this);
    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &WhatToShareTabWidget::onClicked);
}

void WhatToShareTabWidget::setActive(bool isActive)
{
    // Activating an active tab again emits nothing. Deactivation only repaints, without a signal.
    if (isActive == m_isActive)
        return;
    m_isActive = isActive;
    update();
    if (isActive)
        emit activated();
}

void WhatToShareTabWidget::onClicked(const MouseClickWatcherEvent &)
{
    setActive(true);
}

// A negative bearing means that a glyph reaches beyond its advance, so the overhang is added. With
// an advance of 50.2, a left bearing of -1.5 and a right bearing of 0.5, the width is 51.7,
// rounded up to 52.
QSize WhatToShareTabWidget::textSizeHint() const
{
    if (m_text.isEmpty())
        return QSize(0, 0);
    const QFontMetricsF metrics(font(), this);
    double width = metrics.horizontalAdvance(m_text);
    const double leftBearing = metrics.leftBearing(m_text.front());
    const double rightBearing = metrics.rightBearing(m_text.back());
    if (leftBearing < 0)
        width -= leftBearing;
    if (rightBearing < 0)
        width -= rightBearing;
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

QSize WhatToShareTabWidget::contentSize() const
{
    const DpiInfo dpi(this);
    const QSize icon = m_icon.isNull()
        ? QSize(0, 0)
        : QSize(dpi.dipToLogicalX(iconSizeInDip.width()), dpi.dipToLogicalY(iconSizeInDip.height()));
    const QSize text = textSizeHint();
    // The gap counts only between an icon and a text. At one pixel per unit, a 52 wide text gives
    // 24 + 5 + 52 = 81; sizeHint() adds 30 for the sides and minimumSizeHint() only 4.
    const int gap = !m_icon.isNull() && !m_text.isEmpty() ? dpi.dipToLogicalX(iconTextGapInDip) : 0;
    return QSize(icon.width() + gap + text.width(), std::max(icon.height(), text.height()));
}

QSize WhatToShareTabWidget::sizeHint() const
{
    return contentSize().grownBy(toLogical(DpiInfo(this), paddingsInDip));
}

QSize WhatToShareTabWidget::minimumSizeHint() const
{
    return contentSize().grownBy(toLogical(DpiInfo(this), minPaddingsInDip));
}

QColor WhatToShareTabWidget::drawColor() const
{
    return m_isActive ? activeColor : MPalette::instance(this)->text(1);
}

void WhatToShareTabWidget::paintEvent(QPaintEvent *)
{
    const DpiInfo dpi(this);
    const QColor color = drawColor();
    const int lineWidth = dpi.dipToLogicalY(m_isActive ? 2 : 1);
    // Leaves one pixel free at the left, top and right, and the line's thickness at the bottom.
    // With a height of 43 and an active line of 2, the inner height is 40, covering rows 1 to 40,
    // and the line takes rows 41 and 42.
    const QRect inner(1, 1, width() - 2, height() - 1 - lineWidth);
    const QRect padded = inner.marginsRemoved(toLogical(dpi, paddingsInDip));
    QSize content = contentSize();
    // In a narrow tab the content may use the padding, but not more than the inner area.
    content = content.boundedTo(inner.size());
    const QRect contentRect = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, content, padded);

    QPainter painter(this);
    painter.setClipRect(inner);
    painter.setPen(color);
    int textLeft = contentRect.left();
    if (!m_icon.isNull()) {
        const QSize iconSize(dpi.dipToLogicalX(iconSizeInDip.width()), dpi.dipToLogicalY(iconSizeInDip.height()));
        const double ratio = devicePixelRatioF();
        // Rendered in device pixels to stay sharp: at a ratio of 1.5, a 24 pixel side becomes 36.
        QImage image = m_icon.toImage(QSize(int(std::round(iconSize.width() * ratio)),
                                           int(std::round(iconSize.height() * ratio))));
        image = HslFilter(0, 0, 0, color).apply(image);
        // Makes the painter draw the larger image at its logical size again.
        image.setDevicePixelRatio(ratio);
        painter.drawImage(contentRect.topLeft(), image);
        textLeft += iconSize.width() + dpi.dipToLogicalX(iconTextGapInDip);
    }
    if (!m_text.isEmpty()) {
        // QRect::right() is the last column inside, hence the + 1. Without an icon, the whole
        // content width is available.
        const int room = contentRect.right() + 1 - textLeft;
        if (room > 0) {
            const QSize textSize = textSizeHint();
            const QString text = textSize.width() > room
                ? QFontMetrics(font(), this).elidedText(m_text, Qt::ElideRight, room)
                : m_text;
            const QRect textRect(textLeft, contentRect.top() + (contentRect.height() - textSize.height()) / 2, room,
                                 textSize.height());
            painter.drawText(textRect, Qt::TextDontClip, text);
        }
    }
    // The bottom line lies outside the inner area, so the clip must be widened before it is drawn.
    painter.setClipRect(rect());
    painter.setPen(QPen(m_isActive ? activeColor : MPalette::instance(this)->text(3), lineWidth, Qt::SolidLine));
    // A pen is centred on its path, so the line is placed half its width above the bottom edge:
    // with a height of 43 and a width of 2, y is 42 and the stroke covers 41 to 43.
    const double y = height() - lineWidth / 2.0;
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

} // namespace screen_sharing_wizard_impl
