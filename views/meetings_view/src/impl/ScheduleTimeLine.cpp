/*
 * Labels the hours by working back from the scroll offset to the hour lines near the dirty
 * rectangle. The content begins one hour before 0:00, so line n carries hour n - 1. Changes of
 * offset or hour height only ask for a repaint.
 */
#include "impl/ScheduleTimeLine.h"

#include "impl/MeetingsViewModel.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace meetings_view_impl {

ScheduleTimeLine::ScheduleTimeLine(MeetingsViewModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    connect(model, &MeetingsViewModel::timeLineHourPixelLengthChanged, this, qOverload<>(&QWidget::update));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ScheduleTimeLine::setOffset(int offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

QSize ScheduleTimeLine::sizeHint() const
{
    const DpiInfo dpi(this);
    // The height holds the day's 24 hours plus one above and one below.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("  00:00  ")),
                 dpi.dipToLogicalY(m_model->timeLineHourPixelLengthInDip() * 26));
}

void ScheduleTimeLine::paintEvent(QPaintEvent *event)
{
    const QRect e = event->rect();
    const DpiInfo dpi(this);
    const double h = dpi.dipToLogicalY(double(m_model->timeLineHourPixelLengthInDip()));
    if (h <= 0)
        return;
    const int rightMargin = dpi.dipToLogicalX(7);
    // Starts at the hour line at or above the dirty top: with h 60, offset 130 and top 0 that is
    // 120 - 130 = -10.
    double y = std::floor((e.top() + m_offset) / h) * h - m_offset;
    const double yEnd = std::ceil(e.height() / h) * h + y;
    const double lineHeight = QFontMetricsF(font()).height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(MPalette::instance(this)->qpalette().color(QPalette::Text));
    for (; y <= yEnd; y += h) {
        // Rounding absorbs the error of repeated addition. For y = -10 above, 120 / 60 - 1 gives
        // hour 1.
        const long long k = std::llround((m_offset + y) / h) - 1;
        if (k < 0 || k > 24)
            continue;
        const QRectF label(0, y - lineHeight / 2, width() - rightMargin, lineHeight);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                         QString::number(k % 24) + QStringLiteral(":00"));
    }
}

} // namespace meetings_view_impl
