#pragma once

#include <QWidget>

namespace meetings_view_impl {

class MeetingsViewModel;

// The row of day titles above the schedule, scrolled with it horizontally.
class ScheduleHeader : public QWidget
{
    Q_OBJECT

public:
    ScheduleHeader(MeetingsViewModel *model, QWidget *parent);

    int offset() const { return m_offset; }
    void setOffset(int offset);
    int leftPadding() const { return m_leftPadding; }
    void setLeftPadding(int padding);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MeetingsViewModel *m_model;
    int m_leftPadding = 0;
    int m_offset = 0;
};

} // namespace meetings_view_impl
