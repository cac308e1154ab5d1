/*
 * Paints one title cell for each day of the model's period. Widths come from the model, while
 * callers pass in the scroll offset and the left padding. The setters and the model's signals only
 * ask for a repaint, and paintEvent then works out the positions afresh from the period start.
 */
#include "impl/ScheduleHeader.h"

#include "impl/MeetingsClock.h"
#include "impl/MeetingsViewModel.h"
#include "impl/ScheduleColors.h"

#include "dpi/DpiInfo.h"

#include <QLocale>
#include <QPainter>
#include <QPaintEvent>

namespace meetings_view_impl {

ScheduleHeader::ScheduleHeader(MeetingsViewModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    // The repaint on a time change also moves the highlight to the new day after midnight.
    connect(model, &MeetingsViewModel::currDateTimeChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MeetingsViewModel::dateColumnPixelWidthChanged, this, qOverload<>(&QWidget::update));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ScheduleHeader::setOffset(int offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void ScheduleHeader::setLeftPadding(int padding)
{
    if (padding == m_leftPadding)
        return;
    m_leftPadding = padding;
    update();
}

QSize ScheduleHeader::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(m_model->idealScheduleSizeInDip().width(), 40));
}

void ScheduleHeader::paintEvent(QPaintEvent *event)
{
    if (!m_model->isPeriodValid())
        return;
    const QRect e = event->rect();
    const MPalette *palette = MPalette::instance(this);
    const DpiInfo dpi(this);
    const QDate today = MeetingsClock::today();
    const QLocale c = QLocale::c();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette->qpalette().color(QPalette::Text));
    // With a left padding of 10 and an offset of 150 the first day starts at x = -140.
    int x = m_leftPadding - m_offset;
    for (QDate d = m_model->periodStart(); d <= m_model->periodEnd(); d = d.addDays(1)) {
        const int w = dpi.dipToLogicalX(m_model->dateColumnPixelWidthInDip(d));
        const QRect cell(x, 0, w, height());
        // A day outside the dirty rectangle is not painted, but x must still advance past it
        // below.
        if (cell.right() >= e.left() && cell.left() <= e.right()) {
            if (d == today)
                painter.fillRect(cell, ScheduleColors::translucentAccent(palette));
            painter.drawText(cell, Qt::AlignCenter, c.toString(d, QStringLiteral("d dddd")));
        }
        x += w;
    }
    // The pen is one device pixel wide, 0.5 logical at ratio 2. Each border is drawn only when the
    // dirty rectangle reaches its edge.
    painter.setPen(QPen(palette->frame(), 1.0 / devicePixelRatioF(), Qt::SolidLine));
    if (e.top() == 0)
        painter.drawLine(QPointF(e.left(), 0), QPointF(e.left() + e.width(), 0));
    if (e.bottom() == height() - 1)
        painter.drawLine(QPointF(e.left(), height()), QPointF(e.left() + e.width(), height()));
}

} // namespace meetings_view_impl
