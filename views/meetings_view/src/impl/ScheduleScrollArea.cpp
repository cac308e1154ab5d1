/*
 * Turns the viewport width into a number of days and scrolls to the current time. A resize that
 * changes the number sets a new period on the model; otherwise only the grid's layout is
 * invalidated.
 */
#include "impl/ScheduleScrollArea.h"

#include "impl/MeetingsViewModel.h"
#include "impl/ScheduleGridWidget.h"

#include "dpi/DpiInfo.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace meetings_view_impl {

ScheduleScrollArea::ScheduleScrollArea(MeetingsViewModel *model, ScheduleGridWidget *grid, QWidget *parent)
    : MScrollArea(grid, parent)
    , m_model(model)
    , m_gridWidget(grid)
{
}

int ScheduleScrollArea::daysForWidth(int width, int desiredColumnWidth)
{
    if (desiredColumnWidth <= 0)
        return 1;
    // Width 1200 with columns of 150 gives 8 - 1 = 7, and width 200 gives 0, raised to 1.
    return std::max(1, width / desiredColumnWidth - 1);
}

void ScheduleScrollArea::resizeEvent(QResizeEvent *event)
{
    const int n = daysForWidth(event->size().width(),
                               DpiInfo(this).dipToLogicalX(MeetingsViewModel::dateColumnPixelDesiredWidthInDip()));
    if (n == m_model->daysCount() || !m_model->isPeriodValid()) {
        m_gridWidget->invalidateLayout();
        return;
    }
    const QDate start = m_model->periodStart();
    m_model->setPeriod(start, start.addDays(n - 1));
}

void ScheduleScrollArea::scrollToCurrentTime()
{
    const QTime time = m_model->currDateTime().time();
    const double t = time.isValid() ? time.msecsSinceStartOfDay() / 3'600'000.0 : 0.0;
    const double h = DpiInfo(this).dipToLogicalY(double(m_model->timeLineHourPixelLengthInDip()));
    // The added hour is the one above 0:00: 10:30 at 60 per hour lies at 690.
    const int y = int(std::floor((t + 1.0) * h));
    ensureVisible(horizontalScrollBar()->value(), y, 0, viewport()->height() / 2);
}

} // namespace meetings_view_impl
