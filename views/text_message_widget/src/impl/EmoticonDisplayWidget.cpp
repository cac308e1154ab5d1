/*
 * Paints one emoticon as a square inside the contents rectangle. The setters only store a size
 * limit or an alignment and ask for a repaint; the geometry is worked out afresh in each paint
 * from those values, the rectangle and the current DPI. The picture is then rendered at the
 * device's pixel size and drawn at the aligned position.
 */
#include "impl/EmoticonDisplayWidget.h"

#include "EmoticonRenderer.h"
#include "dpi/DpiInfo.h"

#include <QPainter>

#include <cmath>

namespace text_message_widget_impl {

namespace {

constexpr int MinimumSizeInDip = 16;
constexpr int DefaultSizeInDip = 32;

} // namespace

EmoticonDisplayWidget::EmoticonDisplayWidget(const Emoticon *emoticon, QWidget *parent)
    : QWidget(parent)
    , m_emoticon(emoticon)
{
}

// Values below 16 are raised to 16 before the comparison, so setting 5 and then 10 repaints at
// most once. The size hints use fixed constants, so no layout update is needed.
void EmoticonDisplayWidget::setMaxEmoticonSizeInDip(int size)
{
    size = qMax(MinimumSizeInDip, size);
    if (size == m_maxEmoticonSizeInDip)
        return;
    m_maxEmoticonSizeInDip = size;
    update();
}

// Bits outside the horizontal and vertical masks are dropped first, so they can't cause a repaint.
void EmoticonDisplayWidget::setAlignment(Qt::Alignment alignment)
{
    alignment &= Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

QSize EmoticonDisplayWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(DefaultSizeInDip, DefaultSizeInDip));
}

QSize EmoticonDisplayWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(MinimumSizeInDip, MinimumSizeInDip));
}

void EmoticonDisplayWidget::paintEvent(QPaintEvent *)
{
    const QRect r = contentsRect();
    if (!m_emoticon || r.isEmpty())
        return;
    const QSize mx = DpiInfo(this).dipToLogical(QSize(m_maxEmoticonSizeInDip, m_maxEmoticonSizeInDip));
    const QSize mn = minimumSizeHint();
    // The limit and the rectangle cap each side, but the minimum wins over both. With a limit of
    // 32 at scale 1, a 100 x 20 rectangle gives w = 32, h = 20 and a side of 20, centred at x =
    // 40; a rectangle 10 wide still gets a side of 16.
    const int w = qMax(qMin(mx.width(), r.width()), mn.width());
    const int h = qMax(qMin(mx.height(), r.height()), mn.height());
    const int side = qMin(w, h);
    int x = r.left();
    // QRect::right() is left + width - 1, hence the + 1. The qMax pins a picture larger than the
    // rectangle to its left edge instead of a negative offset; the vertical case works alike.
    if (m_alignment & Qt::AlignRight)
        x = qMax(r.left(), r.right() + 1 - side);
    else if (m_alignment & Qt::AlignHCenter)
        x = qMax(r.left(), r.left() + (r.width() - side) / 2);
    int y = r.top();
    if (m_alignment & Qt::AlignBottom)
        y = qMax(r.top(), r.bottom() + 1 - side);
    else if (m_alignment & Qt::AlignVCenter)
        y = qMax(r.top(), r.top() + (r.height() - side) / 2);
    const qreal ratio = devicePixelRatioF();
    QImage image = EmoticonRenderer::instance()->render(m_emoticon, int(std::lround(side * ratio)));
    if (image.isNull())
        return;
    // A side of 20 at ratio 1.5 is rendered 30 pixels wide; with the ratio set on the image, it
    // still covers 20 logical units.
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QPoint(x, y), image);
}

} // namespace text_message_widget_impl
