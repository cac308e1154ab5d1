#pragma once

#include "impl/ScheduleBaseWidget.h"

#include <QDateTime>
#include <QList>

namespace meetings_view_impl {

class MeetingsViewModel;
class ScheduleDateColumn;

// The scrolled schedule: hour and day lines, the current-time marker and one column per
// day of the period, widened to fill the viewport when they are narrower than it.
class ScheduleGridWidget : public ScheduleBaseWidget
{
    Q_OBJECT

public:
    ScheduleGridWidget(MeetingsViewModel *model, QWidget *parent);

    const QList<ScheduleDateColumn *> &dateColumns() const { return m_dateColumns; }

    // The widths of columns with these hint widths in the available width: all as hinted
    // when they do not fill it, else the narrow ones share what the wide ones leave.
    static QList<int> distributeWidths(const QList<int> &hintWidths, int availableWidth);

protected:
    QSize calculateSizeHint() const override;
    void doLayout() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onPeriodChanged();
    void onCurrDateTimeChanged(const QDateTime &dateTime);

    MeetingsViewModel *m_model;
    QList<ScheduleDateColumn *> m_dateColumns;
};

} // namespace meetings_view_impl
