#pragma once

#include "widgets/common/MScrollArea.h"

namespace meetings_view_impl {

class MeetingsViewModel;
class ScheduleGridWidget;

// Scrolls the grid; its width decides how many days the period holds.
class ScheduleScrollArea : public MScrollArea
{
    Q_OBJECT

public:
    ScheduleScrollArea(MeetingsViewModel *model, ScheduleGridWidget *grid, QWidget *parent);

    ScheduleGridWidget *gridWidget() const { return m_gridWidget; }
    // Brings the current time of day to the middle of the viewport.
    void scrollToCurrentTime();

    // The days that a viewport of this width shows: one fewer than whole desired-width
    // columns would fit, at least one.
    static int daysForWidth(int width, int desiredColumnWidth);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    MeetingsViewModel *m_model;
    ScheduleGridWidget *m_gridWidget;
};

} // namespace meetings_view_impl
