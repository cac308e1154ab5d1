#pragma once

#include <QWidget>

namespace meetings_view_impl {

class MeetingsViewModel;

// The hour labels at the left of the schedule, scrolled with it vertically.
class ScheduleTimeLine : public QWidget
{
    Q_OBJECT

public:
    ScheduleTimeLine(MeetingsViewModel *model, QWidget *parent);

    int offset() const { return m_offset; }
    void setOffset(int offset);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MeetingsViewModel *m_model;
    int m_offset = 0;
};

} // namespace meetings_view_impl
