/*
 * Keeps a child overlay on top of the watched widget and paints that widget's measurements. The
 * event filter copies the widget's size at each Resize; paintEvent() then draws the outlines,
 * hands the layout to drawLayoutGeometry() and prints tagText(). The overlay lies at the widget's
 * origin, so the rectangles of the widget and its layout are drawn without conversion.
 */
#include "widgets/base/GeometryIndicator.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

GeometryIndicator::GeometryIndicator(QWidget *widget)
    : QWidget(widget)
    , m_widget(widget)
{
    // Without this the overlay would take the clicks meant for the widget below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->installEventFilter(this);
}

QString GeometryIndicator::toString(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString GeometryIndicator::toString(const QRect &rect)
{
    // QRect(10, 20, 300, 40) gives "10,20:300x40".
    return QStringLiteral("%1,%2:%3x%4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

bool GeometryIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Resize) {
        setGeometry(QRect(QPoint(0, 0), m_widget->size()));
        // Raised again so that siblings added since then lie below.
        raise();
    }
    return false;
}

QString GeometryIndicator::tagText() const
{
    const QRect rect = m_widget->rect();
    QStringList lines{
        QStringLiteral("Logic rect: ") + toString(rect),
        QStringLiteral("Dip rect: ") + toString(DpiInfo(m_widget).logicalToDip(rect)),
        QStringLiteral("Paint Events: ") + QString::number(m_paintCount),
        QStringLiteral("sizeHint: ") + toString(m_widget->sizeHint()),
        QStringLiteral("minSizeHint: ") + toString(m_widget->minimumSizeHint()),
    };
    if (QLayout *layout = m_widget->layout()) {
        lines << QStringLiteral("layout minSize: ") + toString(layout->minimumSize());
        lines << QStringLiteral("layout maxSize: ") + toString(layout->maximumSize());
    }
    return lines.join(QStringLiteral("\r\n"));
}

void GeometryIndicator::drawLayoutGeometry(QLayout *layout, QPainter *painter)
{
    if (!layout)
        return;
    // The caller's pen comes back for the text it draws afterwards.
    painter->save();
    painter->setPen(MPalette::instance(this)->isDark() ? QColor(0x00ffff) : QColor(0x008080));
    // Outlines the area inside the margins, then the direct items; a nested layout shows as one
    // box.
    painter->drawRect(layout->geometry().marginsRemoved(layout->contentsMargins()));
    for (int i = 0; i < layout->count(); ++i)
        painter->drawRect(layout->itemAt(i)->geometry());
    painter->restore();
}

void GeometryIndicator::paintEvent(QPaintEvent *)
{
    // Counted before tagText() reads it, so the first paint prints 1.
    ++m_paintCount;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.8);
    painter.setPen(MPalette::instance(this)->isDark() ? QColor(0xff00ff) : QColor(0x800080));
    painter.drawRect(rect());
    // With zero margins this would repeat the outline above.
    if (!m_widget->contentsMargins().isNull())
        painter.drawRect(m_widget->contentsRect());
    drawLayoutGeometry(m_widget->layout(), &painter);
    const QSize tag = DpiInfo(this).dipToLogicalSize(120, 120);
    PainterUtil::drawResponsiveText(QRect(QPoint(width() - tag.width(), 0), tag), Qt::AlignRight | Qt::AlignTop,
                                    tagText(), &painter);
}
